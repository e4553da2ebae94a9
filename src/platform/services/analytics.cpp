#include "platform/services/analytics.hpp"

#include "platform/services/service_common.hpp"

namespace platform {

void SimulatedAnalytics::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void SimulatedAnalytics::LogEvent(std::string_view name,
                                  std::vector<AnalyticsParameter> parameters) {
    events_.push_back({std::string(name), std::move(parameters), RecordFrame()});
}

int SimulatedAnalytics::Count(std::string_view name) const {
    int n = 0;
    for (const auto& e : events_)
        if (e.name == name) ++n;
    return n;
}

void Analytics::LogEvent(std::string_view name) {
    AnalyticsState().LogEvent(name);
}
void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    AnalyticsState().LogEvent(name, std::move(parameters));
}
void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    AnalyticsState().SetAnalyticsCollectionEnabled(enabled);
}

}  // namespace platform
