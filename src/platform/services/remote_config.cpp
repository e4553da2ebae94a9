/*
 * Keeps typed configuration values, reads them from text and simulates the service that delivers
 * them. Parse and Set put values in a RemoteConfiguration, and the getters return the caller's
 * fallback instead of failing. A fetch takes its copy of the served values or the class defaults
 * when it is sent; some frames later that copy becomes the current configuration and
 * FetchCompleted is raised. The core's initialisation runs on its own through a ServiceTask, and
 * FetchConfigs does not check that it has finished. Both roles are played by one module of the
 * current run, so they share its settings and call log.
 */
#include "platform/services/remote_config.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/files/files.hpp"

namespace platform {

const char* ToString(RemoteValueType type) {
    switch (type) {
        case RemoteValueType::Missing:
            return "missing";
        case RemoteValueType::Bool:
            return "bool";
        case RemoteValueType::Int:
            return "int";
        case RemoteValueType::Float:
            return "float";
        case RemoteValueType::String:
            return "string";
    }
    return "unknown";
}

void RemoteConfiguration::Remove(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

// The case numbers are the positions of the alternatives in RemoteValue (bool, int64_t, double,
// string). Reordering the variant means changing this switch and the one in RemoteValueText.
RemoteValueType RemoteConfiguration::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return RemoteValueType::Missing;
    switch (it->second.index()) {
        case 0:
            return RemoteValueType::Bool;
        case 1:
            return RemoteValueType::Int;
        case 2:
            return RemoteValueType::Float;
        default:
            return RemoteValueType::String;
    }
}

// Nothing is converted: a key stored as int 1 gives the fallback, not true.
bool RemoteConfiguration::GetBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return fallback;
}

float RemoteConfiguration::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* d = std::get_if<double>(&it->second)) {
        // Parse refuses infinities and NaN, but Set can still store them.
        if (!std::isfinite(*d)) return fallback;
        return static_cast<float>(*d);
    }
    if (auto* i = std::get_if<int64_t>(&it->second)) return static_cast<float>(*i);
    return fallback;
}

// A stored 3.0 gives 3, while 3.5 or 3000000000 gives the fallback; nothing is rounded or clamped.
int RemoteConfiguration::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    if (auto* i = std::get_if<int64_t>(&it->second))
        return (*i < lo || *i > hi) ? fallback : static_cast<int>(*i);
    if (auto* d = std::get_if<double>(&it->second)) {
        // The range test has to come before the cast, because converting a double that does not
        // fit an int is undefined.
        if (!std::isfinite(*d) || std::floor(*d) != *d || *d < lo || *d > hi) return fallback;
        return static_cast<int>(*d);
    }
    return fallback;
}

std::string RemoteConfiguration::GetString(std::string_view key, std::string fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

std::string RemoteValueText(const RemoteValue& value) {
    switch (value.index()) {
        case 0:
            return std::get<bool>(value) ? "true" : "false";
        case 1:
            return std::to_string(std::get<int64_t>(value));
        case 2: {
            std::ostringstream s;
            // The stream's default format keeps six significant digits and drops a zero fraction,
            // so 2.0 becomes "2".
            s << std::get<double>(value);
            return s.str();
        }
        default:
            return std::get<std::string>(value);
    }
}

namespace {
std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    // A blank text has to leave here, since substr with npos as its start would throw.
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}
}  // namespace

// Entries go into the caller's object as lines are read, and it is not cleared first. A later line
// with the same key replaces the earlier value, and after a failure the entries of the lines
// before it remain.
bool RemoteConfiguration::Parse(std::istream& in, RemoteConfiguration& out, std::string& error) {
    LineReader lines(in, kMaxLineBytes, kMaxFileBytes);
    std::string text;
    while (lines.Next(text)) {
        const int line = lines.lineNumber();
        std::string body = Trim(text);
        if (body.empty() || body[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(line) + ": " + why;
            return false;
        };
        // Only the first '=' splits the line, so "string url = a=b" stores "a=b".
        size_t eq = body.find('=');
        if (eq == std::string::npos) return fail("expected TYPE KEY = VALUE");
        std::string head = Trim(body.substr(0, eq));
        std::string value = Trim(body.substr(eq + 1));
        size_t sp = head.find_first_of(" \t");
        if (sp == std::string::npos) return fail("expected TYPE KEY = VALUE");
        std::string type = head.substr(0, sp);
        std::string key = Trim(head.substr(sp + 1));
        // "int max lives = 3" ends up with the key "max lives" and is refused.
        if (key.empty() || key.find_first_of(" \t") != std::string::npos)
            return fail("a key is one word");
        if (type == "bool") {
            if (value != "true" && value != "false") return fail("bool needs true or false");
            out.Set(key, value == "true");
        } else if (type == "int") {
            int64_t v = 0;
            auto r = std::from_chars(value.data(), value.data() + value.size(), v);
            // The end pointer must reach the end of the text, which refuses "12abc"; a number
            // beyond 64 bits sets the error code. 3000000000 passes here, though GetInt will later
            // answer with its fallback.
            if (r.ec != std::errc() || r.ptr != value.data() + value.size() || value.empty())
                return fail("int needs a whole number");
            out.Set(key, v);
        } else if (type == "float") {
            double v = 0;
            std::istringstream s(value);
            s >> v;
            // Reading must have used up the text, so "1.5x" fails. "2" is accepted and stored as a
            // double, which GetInt can still return as 2.
            if (value.empty() || s.fail() || !s.eof() || !std::isfinite(v))
                return fail("float needs a number");
            out.Set(key, v);
        } else if (type == "string") {
            out.Set(key, value);
        } else {
            return fail("unknown type \"" + type + "\" (bool, int, float or string)");
        }
    }
    // The loop also ends when the reader stops on an error, so this check tells that apart from
    // the normal end of the text.
    if (!lines.error().empty()) {
        error = lines.error();
        return false;
    }
    return true;
}

// The simulated service -----------------------------------------------------------------------

namespace {
// Shared by the whole process, not kept per run. The null constant is in place before any dynamic
// initialisation, so a registration made from another static initialiser is not overwritten.
RemoteConfiguration (*g_classDefaults)() = nullptr;
}

bool SimulatedRemoteConfig::RegisterClassDefaults(RemoteConfiguration (*defaults)()) {
    g_classDefaults = defaults;
    return true;
}

RemoteConfiguration SimulatedRemoteConfig::ClassDefaults() {
    return g_classDefaults ? g_classDefaults() : RemoteConfiguration{};
}

std::shared_ptr<ServiceTask> SimulatedRemoteConfig::InitializeAsync() {
    log_.Record("InitializeAsync");
    auto task = std::make_shared<ServiceTask>();
    // Copied now, so changing the setting while the task is pending does not alter its outcome.
    // The posted work also holds the task, keeping it alive if the caller drops it.
    std::optional<std::string> error = settings.coreInitError;
    PostAfterFrames(settings.latencyFrames, [task, error] {
        if (error)
            task->Fail(*error);
        else
            task->Complete();
    });
    return task;
}

void SimulatedRemoteConfig::FetchConfigs(const RemoteAttributes&, const RemoteAttributes&) {
    log_.Record("FetchConfigs");
    // Raised after the call is logged but before anything is posted: no FetchCompleted follows and
    // the count stays as it was.
    if (settings.fetchRaises)
        throw std::runtime_error("the remote configuration request could not be sent");
    // What the fetch gets is decided when it is sent: the network, the outcome, the keys.
    bool failed = settings.fetchFails ||
                  Application::internetReachability() == NetworkReachability::NotReachable;
    RemoteConfiguration served = settings.served ? *settings.served : ClassDefaults();
    PostAfterFrames(settings.latencyFrames, [this, failed, served = std::move(served)] {
        ++fetchesCompleted_;
        ConfigResponse response;
        if (failed) {
            response = {ConfigOrigin::Cached, ConfigRequestStatus::Failed};
        } else {
            // Stored before the event is raised, so a handler that reads appConfig sees the new
            // values. A failed fetch leaves the previous ones.
            config_ = served;
            response = {ConfigOrigin::Remote, ConfigRequestStatus::Success};
        }
        FetchCompleted.Invoke(response);
    });
}

RemoteConfigService& RemoteConfig::Service() {
    return RemoteConfigState();
}

GameServicesCore& GameServices::Core() {
    return RemoteConfigState();
}

}  // namespace platform
