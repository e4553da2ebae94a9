// The runner's options for the simulated outside services, and its end-of-session block of
// what the game asked of them.
#include <fstream>
#include <map>
#include <sstream>

#include "platform/services/ad_network.hpp"
#include "platform/services/ad_revenue.hpp"
#include "platform/services/mediation.hpp"
#include "platform/services/remote_config.hpp"
#include "runner.hpp"

namespace runner {

using namespace platform;

namespace {

constexpr double kMaxRevenue = 1e6;

bool ParseFill(const std::string& v, AdFill& out) {
    if (v == "fill")
        out = AdFill::Fill;
    else if (v == "empty")
        out = AdFill::Empty;
    else if (v == "fail")
        out = AdFill::Fail;
    else
        return false;
    return true;
}

bool ReadRemoteFile(const std::string& path, RemoteConfiguration& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "--remote: " + path + " is a folder, not a configuration file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "--remote: cannot read " + path;
        return false;
    }
    std::string why;
    if (!RemoteConfiguration::Parse(in, out, why)) {
        error = "--remote " + path + ", " + why;
        return false;
    }
    return true;
}

bool ToNumber(const std::string& v, double& out) {
    std::istringstream s(v);
    s >> out;
    return !v.empty() && !s.fail() && s.eof();
}

std::string Get(const Options& o, const char* name) {
    auto it = o.extra.find(name);
    return it == o.extra.end() ? std::string() : it->second;
}

void SetUpServices(Runner& r) {
    const Options& o = r.options();
    SimulatedMediation& mediation = MediationState();
    SimulatedAdNetwork& second = AdNetworkState();
    SimulatedRemoteConfig& remote = RemoteConfigState();
    AdRevenueState();

    AdFill fill = AdFill::Fill;
    if (ParseFill(Get(o, "ads"), fill)) {
        mediation.settings.fill = fill;
        second.settings.fill = fill;
    }
    if (Get(o, "rewarded") == "close") mediation.settings.ending = AdEnding::ClosedEarly;
    if (Get(o, "ad-display") == "fail") mediation.settings.displayFails = true;
    double revenue = 0;
    if (ToNumber(Get(o, "ad-revenue"), revenue)) {
        mediation.settings.revenuePerImpression = revenue;
        second.settings.paidMicros = static_cast<int64_t>(revenue * 1e6 + 0.5);
    }
    double latency = 0;
    if (ToNumber(Get(o, "ad-latency"), latency)) {
        mediation.settings.latencyFrames = static_cast<int>(latency);
        second.settings.latencyFrames = static_cast<int>(latency);
        remote.settings.latencyFrames = static_cast<int>(latency);
    }
    std::string file = Get(o, "remote");
    if (file == "fail") {
        remote.settings.fetchFails = true;
    } else if (!file.empty() && file != "defaults") {
        RemoteConfiguration served;
        std::string error;
        if (ReadRemoteFile(file, served, error))
            remote.settings.served = std::move(served);
        else
            r.out() << "game: " << error << "\n";
    }
    if (Get(o, "remote-core") == "fail")
        remote.settings.coreInitError = "the game-services core could not start (simulated)";
}

/// "Name ×3, Other ×1" for the calls matching `keep`, in the order first made.
template <class Keep>
std::string Counted(const ServiceCallLog& log, Keep keep) {
    std::vector<std::string> order;
    std::map<std::string, int> counts;
    for (const auto& c : log.calls()) {
        if (!keep(c)) continue;
        std::string name = c.operation;
        if (c.detail == "ready" || c.detail == "not ready") name += " (" + c.detail + ")";
        if (!counts.count(name)) order.push_back(name);
        ++counts[name];
    }
    std::string out;
    for (const auto& n : order)
        out += (out.empty() ? "" : ", ") + n + " x" + std::to_string(counts[n]);
    return out.empty() ? "none" : out;
}

bool IsRequest(const ServiceCall& c) {
    const std::string& op = c.operation;
    return op.find("Load") != std::string::npos || op.find("Create") != std::string::npos ||
           op.find("Initialize") != std::string::npos || op == "FetchConfigs";
}

bool IsShow(const ServiceCall& c) {
    const std::string& op = c.operation;
    return op.find("Show") != std::string::npos;
}

void PrintServices(Runner& r) {
    std::ostream& out = r.out();
    const SimulatedMediation& mediation = MediationState();
    const SimulatedAdNetwork& second = AdNetworkState();
    const SimulatedRemoteConfig& remote = RemoteConfigState();
    out << "== ad requests\n";
    out << "  mediation: " << Counted(mediation.log(), IsRequest) << "\n";
    out << "  second network: " << Counted(second.log(), IsRequest) << "\n";
    out << "  remote configuration: " << Counted(remote.log(), IsRequest) << ", "
        << remote.fetchesCompleted() << " answered\n";
    out << "== ads shown\n";
    out << "  mediation: " << Counted(mediation.log(), IsShow) << "\n";
    out << "  second network: " << Counted(second.log(), IsShow) << "\n";
    out << "  paid impressions: mediation " << mediation.impressions() << ", second network "
        << second.impressions() << "\n";
    out << "== rewards granted\n";
    out << "  " << mediation.rewards() << "\n";
    out << "== revenue reports\n";
    for (const auto& rep : AdRevenueState().reports()) {
        std::ostringstream value;
        value << rep.revenue;
        out << "  " << rep.monetizationNetwork << " (" << ToString(rep.mediationNetwork) << ") "
            << value.str() << " " << rep.currency;
        for (const auto& [k, v] : rep.extra)
            if (k != "ad_unit") out << " " << k << "=" << v;  // unit ids stay out of the output
        out << "\n";
    }
}

}  // namespace

bool CheckServiceOption(const std::string& name, const std::string& value, std::string& error) {
    AdFill fill;
    double number = 0;
    if (name == "ads" && !ParseFill(value, fill)) {
        error = "--ads needs fill, empty or fail";
    } else if (name == "rewarded" && value != "watch" && value != "close") {
        error = "--rewarded needs watch or close";
    } else if (name == "ad-display" && value != "ok" && value != "fail") {
        error = "--ad-display needs ok or fail";
    } else if (name == "ad-revenue" &&
               (!ToNumber(value, number) || number < 0 || number > kMaxRevenue)) {
        // Bounded so that the second network's micro-units always fit their 64 bits.
        error = "--ad-revenue needs a number of US dollars from 0 to 1000000";
    } else if (name == "ad-latency" && (!ToNumber(value, number) || number < 1 || number > 600 ||
                                        number != static_cast<int>(number))) {
        error = "--ad-latency needs a whole number of frames from 1 to 600";
    } else if (name == "remote-core" && value != "ok" && value != "fail") {
        error = "--remote-core needs ok or fail";
    } else if (name == "remote" && value != "fail" && value != "defaults") {
        RemoteConfiguration parsed;
        ReadRemoteFile(value, parsed, error);
    }
    return error.empty();
}

void AddServiceOptions(Runner& runner) {
    runner.AddRunSetup(SetUpServices);
    runner.AddSummary(PrintServices);
}

}  // namespace runner
