/*
 * Keeps ad-revenue reports in memory in the order they arrive, and hands the game the current
 * run's recorder through the service interface.
 */
#include "platform/services/ad_revenue.hpp"

#include "platform/services/service_common.hpp"

namespace platform {

const char* ToString(AdRevenueMediationType type) {
    switch (type) {
        case AdRevenueMediationType::MediationNetwork:
            return "mediation network";
        case AdRevenueMediationType::SelfMediated:
            return "self-mediated";
        case AdRevenueMediationType::Other:
            return "other";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "unknown";
}

void SimulatedAdRevenue::ReportAdRevenue(const std::string& monetizationNetwork,
                                         AdRevenueMediationType mediationNetwork, double revenue,
                                         const std::string& currency,
                                         const std::map<std::string, std::string>& extra) {
    // The braces fill the report by position, so their order must follow the struct's fields.
    reports_.push_back(
        {monetizationNetwork, mediationNetwork, revenue, currency, extra, RecordFrame()});
}

AdRevenueService& AdRevenue::Service() {
    return AdRevenueState();
}

}  // namespace platform
