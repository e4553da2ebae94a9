// The analytics service: events by name, with or without ordered parameters. The simulated
// backend records every call; the runner's summary and `expect event` read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/application.hpp"

namespace platform {

/// One named parameter of an event: a text, a number or a whole number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

/// One event the game sent, as the simulated service keeps it.
struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    uint64_t frame = 0;
};

/// The analytics SDK as the game sees it.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

/// In-process stand-in that records what the game sent.
class SimulatedAnalytics : public AnalyticsService, public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Analytics;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }

    /// Every event sent, in order, whether or not collection is enabled.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    bool collectionEnabled() const { return collectionEnabled_; }
    /// Events of that name sent so far.
    int Count(std::string_view name) const;

  private:
    std::vector<AnalyticsEvent> events_;
    bool collectionEnabled_ = false;
};

/// The analytics SDK's static entry point over the current run's backend.
struct Analytics {
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);
    static void SetAnalyticsCollectionEnabled(bool enabled);
};

/// The current run's simulated analytics backend, which runner options and tests set and read.
inline SimulatedAnalytics& AnalyticsState() {
    return Application::Current().GetModule<SimulatedAnalytics>();
}

}  // namespace platform
