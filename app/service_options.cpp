// The runner's options for the simulated outside services, and its end-of-session block of
// what the game asked of them.
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/services/ad_network.hpp"
#include "platform/services/ad_revenue.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/mediation.hpp"
#include "platform/services/remote_config.hpp"
#include "runner.hpp"

namespace runner {

using namespace platform;

namespace {

// In US dollars. At a million micro-units a dollar, this bound becomes 1e12 in SetUpServices.
constexpr double kMaxRevenue = 1e6;

// Leaves `out` untouched when the word is unknown, so SetUpServices can pass an absent option
// through it and keep the default fill.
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
    // A folder is ruled out first because on some systems an ifstream opens one without complaint
    // and fails only when read. With `ec` the test does not throw; a path that cannot be examined
    // goes on to the open below, which reports it.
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

// True only if the number runs to the very end of the text: "0.5" reaches the end of the stream,
// while "0.5 " stops at the space and is refused. `out` may be overwritten even on failure, so
// callers use it only after true.
bool ToNumber(const std::string& v, double& out) {
    std::istringstream s(v);
    s >> out;
    return !v.empty() && !s.fail() && s.eof();
}

/// "ok", "fail:N" (N failed checks, then available) or "status:S" (a check ending with S).
bool ParseAnalyticsCheck(const std::string& v, SimulatedAnalytics::Settings& out) {
    // Takes a whole int and nothing else: "3x" leaves `ptr` before the end, and a value too large
    // for an int sets `ec`.
    auto number = [](const std::string& text, int& n) {
        auto res = std::from_chars(text.data(), text.data() + text.size(), n);
        return !text.empty() && res.ec == std::errc() && res.ptr == text.data() + text.size();
    };
    // Both numbered forms share `n`, but `out` is written only once a form has fully matched.
    // "fail:3" gives three failures; "fail:1001" parses, misses the range, does not start with
    // "status:" either, and so returns false with `out` as it was.
    int n = 0;
    if (v == "ok") {
        out.failures = 0;
        out.status = DependencyStatus::Available;
    } else if (v.rfind("fail:", 0) == 0 && number(v.substr(5), n) && n >= 0 && n <= 1000) {
        out.failures = n;
        out.status = DependencyStatus::Available;
    } else if (v.rfind("status:", 0) == 0 && number(v.substr(7), n)) {
        out.failures = 0;
        out.status = n;
    } else {
        return false;
    }
    return true;
}

// An option that was not given reads as empty text. ParseFill, ToNumber and ParseAnalyticsCheck
// all refuse empty text, which is how SetUpServices leaves the matching settings at their
// defaults.
std::string Get(const Options& o, const char* name) {
    auto it = o.extra.find(name);
    return it == o.extra.end() ? std::string() : it->second;
}

// Copies the options into the simulated services' shared state, the same state that PrintServices
// and ExpectCalls read later. Values that spell out normal behaviour, such as "watch" for rewarded
// or "ok" for ad-display, need no branch here because they change nothing.
void SetUpServices(Runner& r) {
    const Options& o = r.options();
    if (o.adTestPanel) r.app().settings().Set("AdTestPanel", "on");
    SimulatedMediation& mediation = MediationState();
    SimulatedAdNetwork& second = AdNetworkState();
    SimulatedRemoteConfig& remote = RemoteConfigState();
    AdRevenueState();

    // One option drives both ad networks, so a session cannot have one filling and the other empty
    // by this route.
    AdFill fill = AdFill::Fill;
    if (ParseFill(Get(o, "ads"), fill)) {
        mediation.settings.fill = fill;
        second.settings.fill = fill;
    }
    if (Get(o, "rewarded") == "close") mediation.settings.ending = AdEnding::ClosedEarly;
    if (Get(o, "ad-display") == "fail") mediation.settings.displayFails = true;
    double revenue = 0;
    // The same amount goes to mediation in dollars and to the second network in whole micro-units.
    // Adding 0.5 before the cast rounds to the nearest unit, which works because accepted amounts
    // are not negative: 0.0125 becomes 12500.5 and is cut to 12500.
    if (ToNumber(Get(o, "ad-revenue"), revenue)) {
        mediation.settings.revenuePerImpression = revenue;
        second.settings.paidMicros = static_cast<int64_t>(revenue * 1e6 + 0.5);
    }
    double latency = 0;
    // The casts drop any fraction, but CheckServiceOption accepts whole numbers from 1 to 600
    // only, so a checked value passes through unchanged. Remote configuration waits as long as the
    // ads do.
    if (ToNumber(Get(o, "ad-latency"), latency)) {
        mediation.settings.latencyFrames = static_cast<int>(latency);
        second.settings.latencyFrames = static_cast<int>(latency);
        remote.settings.latencyFrames = static_cast<int>(latency);
    }
    // "fail" and "defaults" are reserved words here, so a file of either name has to be given with
    // a folder, as in "./fail". "defaults" behaves like leaving the option out.
    std::string file = Get(o, "remote");
    if (file == "fail") {
        remote.settings.fetchFails = true;
    } else if (!file.empty() && file != "defaults") {
        RemoteConfiguration served;
        std::string error;
        // The file is parsed into a local first, so a failure leaves the served configuration
        // alone. It only prints a line, and the set-up carries on.
        if (ReadRemoteFile(file, served, error))
            remote.settings.served = std::move(served);
        else
            r.out() << "game: " << error << "\n";
    }
    // The result can be ignored: a refused text has changed nothing in the settings.
    ParseAnalyticsCheck(Get(o, "analytics-check"), AnalyticsState().settings);
    if (Get(o, "remote-core") == "fail")
        remote.settings.coreInitError = "the game-services core could not start (simulated)";
}

/// "Name ×3, Other ×1" for the calls matching `keep`, in the order first made.
template <class Keep>
std::string Counted(const ServiceCallLog& log, Keep keep) {
    // The map counts but sorts by name, so this vector remembers the order of first appearance.
    // Calls Load, Show, Load give "Load x2, Show x1".
    std::vector<std::string> order;
    std::map<std::string, int> counts;
    for (const auto& c : log.calls()) {
        if (!keep(c)) continue;
        std::string name = c.operation;
        // Readiness becomes part of the name, so one operation answered "ready" twice and "not
        // ready" once is listed as two entries with their own counts.
        if (c.detail == "ready" || c.detail == "not ready") name += " (" + c.detail + ")";
        if (!counts.count(name)) order.push_back(name);
        ++counts[name];
    }
    std::string out;
    for (const auto& n : order)
        out += (out.empty() ? "" : ", ") + n + " x" + std::to_string(counts[n]);
    return out.empty() ? "none" : out;
}

// Matches by case-sensitive parts of the operation's name, so a new operation containing "Load",
// "Create" or "Initialize" is counted without a change here. Fetching is matched by its exact
// name.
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
        // A fresh stream formats the amount with default settings, whatever precision or flags
        // `out` carries.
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

// Checks one option before SetUpServices applies it. `error` must be empty on entry, since the
// result is simply whether it still is. A name not listed here passes.
bool CheckServiceOption(const std::string& name, const std::string& value, std::string& error) {
    // These only receive the parsed values, which are then dropped; SetUpServices parses the texts
    // again.
    AdFill fill;
    double number = 0;
    SimulatedAnalytics::Settings analytics;
    // Each condition joins a name with a bad value, so a good value falls through the whole chain
    // without an error. The range tests for latency come before its cast to int, which keeps the
    // cast within bounds.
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
    } else if (name == "analytics-check" && !ParseAnalyticsCheck(value, analytics)) {
        error = "--analytics-check needs ok, fail:N (N from 0 to 1000) or status:S";
    } else if (name == "remote-core" && value != "ok" && value != "fail") {
        error = "--remote-core needs ok or fail";
    } else if (name == "remote" && value != "fail" && value != "defaults") {
        // Reads the whole file now so that a bad one is reported as an option error; the result is
        // discarded.
        RemoteConfiguration parsed;
        ReadRemoteFile(value, parsed, error);
    }
    return error.empty();
}

// The count must match exactly, so 0 asserts that an operation was not called. Reading a fourth
// word into `extra` is what exposes surplus arguments, and a missing count stays empty and fails
// to parse.
int ExpectCalls(Runner& r, const std::string& args) {
    std::istringstream in(args);
    std::string service, operation, count, extra;
    in >> service >> operation >> count >> extra;
    int expected = -1;
    auto res = std::from_chars(count.data(), count.data() + count.size(), expected);
    if (operation.empty() || !extra.empty() || res.ec != std::errc() ||
        res.ptr != count.data() + count.size() || expected < 0)
        return r.UsageError(
            "expect calls needs mediation, adnetwork or analytics, an operation "
            "and a whole number");
    const ServiceCallLog* log = nullptr;
    if (service == "mediation")
        log = &MediationState().log();
    else if (service == "adnetwork")
        log = &AdNetworkState().log();
    else if (service == "analytics")
        log = &AnalyticsState().log();
    else
        return r.UsageError("expect calls knows mediation, adnetwork and analytics, not \"" +
                            service + "\"");
    // `log` is set by now, as an unknown service has already returned. On a mismatch the failure
    // lists every call in that log, so a misspelt operation is easy to spot.
    int made = log->Count(operation);
    if (made == expected) return kRan;
    return r.Fail(std::to_string(expected) + " calls of " + service + " " + operation,
                  std::to_string(made) +
                      "; calls made: " + Counted(*log, [](const ServiceCall&) { return true; }));
}

void AddServiceOptions(Runner& runner) {
    runner.AddRunSetup(SetUpServices);
    runner.AddSummary(PrintServices);
}

}  // namespace runner
