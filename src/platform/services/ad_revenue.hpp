// The ad-revenue service: one report per paid impression. The simulated backend records them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/application.hpp"

namespace platform {

/// How the impression was mediated, in the revenue service's terms.
enum class AdRevenueMediationType { MediationNetwork, SelfMediated, Other };
const char* ToString(AdRevenueMediationType type);

/// One report the game made, as the simulated service keeps it.
struct AdRevenueReport {
    std::string monetizationNetwork;
    AdRevenueMediationType mediationNetwork = AdRevenueMediationType::MediationNetwork;
    double revenue = 0;
    std::string currency;
    std::map<std::string, std::string> extra;
    uint64_t frame = 0;
};

/// The ad-revenue SDK as the game sees it.
class AdRevenueService {
  public:
    virtual ~AdRevenueService() = default;
    virtual void ReportAdRevenue(const std::string& monetizationNetwork,
                                 AdRevenueMediationType mediationNetwork, double revenue,
                                 const std::string& currency,
                                 const std::map<std::string, std::string>& extra) = 0;
};

/// In-process stand-in that records every report.
class SimulatedAdRevenue : public AdRevenueService, public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::AdRevenue;
    void ReportAdRevenue(const std::string& monetizationNetwork,
                         AdRevenueMediationType mediationNetwork, double revenue,
                         const std::string& currency,
                         const std::map<std::string, std::string>& extra) override;
    /// Every report, in order.
    const std::vector<AdRevenueReport>& reports() const { return reports_; }

  private:
    std::vector<AdRevenueReport> reports_;
};

/// The ad-revenue SDK of the current run.
struct AdRevenue {
    static AdRevenueService& Service();
};

/// The current run's simulated ad-revenue backend, which runner options and tests set and read.
inline SimulatedAdRevenue& AdRevenueState() {
    return Application::Current().GetModule<SimulatedAdRevenue>();
}

}  // namespace platform
