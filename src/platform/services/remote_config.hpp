// Remote configuration with its game-services core: the core's asynchronous initialisation
// (which can fail), a fetch sent with user and app attribute records, a fetch-completed event
// and typed getters with the caller's default. The simulated backend serves what the runner or
// a test sets: any subset of keys, values of the wrong type, or a failed fetch; by default
// every key with the game's class default.
#pragma once

#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/application.hpp"
#include "platform/services/service_common.hpp"

namespace platform {

using RemoteValue = std::variant<bool, int64_t, double, std::string>;
enum class RemoteValueType { Missing, Bool, Int, Float, String };
const char* ToString(RemoteValueType type);

/// A fetched configuration. Each getter returns the caller's default when the key is absent
/// or its value is not of the getter's kind.
class RemoteConfiguration {
  public:
    void Set(std::string key, RemoteValue value) { values_[std::move(key)] = std::move(value); }
    void Remove(std::string_view key);
    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    RemoteValueType TypeOf(std::string_view key) const;

    bool GetBool(std::string_view key, bool fallback = false) const;
    /// Whole and fractional numbers.
    float GetFloat(std::string_view key, float fallback = 0) const;
    /// Whole numbers in the 32-bit range, also when written with a zero fraction.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    const std::map<std::string, RemoteValue, std::less<>>& values() const { return values_; }

    /// Bounds of a configuration file read by Parse.
    static constexpr size_t kMaxLineBytes = size_t{64} << 10;
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;
    /// Reads "TYPE KEY = VALUE" lines (TYPE: bool, int, float or string; '#' starts a comment
    /// line; a byte-order mark at the start is skipped). Returns false with the line number and
    /// reason in `error`, also for a line or a text longer than the bounds above.
    static bool Parse(std::istream& in, RemoteConfiguration& out, std::string& error);

  private:
    std::map<std::string, RemoteValue, std::less<>> values_;
};

/// Text of a value as the configuration file writes it.
std::string RemoteValueText(const RemoteValue& value);

enum class ConfigOrigin { Default, Cached, Remote };
enum class ConfigRequestStatus { None, Failed, Success, Pending };

/// What the fetch-completed event carries.
struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    ConfigRequestStatus status = ConfigRequestStatus::None;
};

/// An asynchronous service operation; completed or faulted on the main thread.
class ServiceTask {
  public:
    bool IsCompleted() const { return completed_; }
    bool IsFaulted() const { return faulted_; }
    const std::string& error() const { return error_; }
    void Complete() { completed_ = true; }
    void Fail(std::string error) {
        error_ = std::move(error);
        faulted_ = true;
        completed_ = true;
    }

  private:
    bool completed_ = false;
    bool faulted_ = false;
    std::string error_;
};

/// The game-services core that the remote configuration belongs to.
class GameServicesCore {
  public:
    virtual ~GameServicesCore() = default;
    /// Starts the core; the task completes, or faults with a message, some frames later.
    virtual std::shared_ptr<ServiceTask> InitializeAsync() = 0;
};

/// Base of the attribute records sent with a fetch.
struct RemoteAttributes {};

/// The remote-configuration service.
class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;
    ServiceEvent<ConfigResponse> FetchCompleted;
    /// Requests the configuration; FetchCompleted follows. May raise when the request cannot
    /// be sent.
    virtual void FetchConfigs(const RemoteAttributes& user, const RemoteAttributes& app) = 0;
    /// The application configuration of the last completed fetch.
    virtual const RemoteConfiguration& appConfig() const = 0;
};

/// In-process stand-in for the remote configuration and its core.
class SimulatedRemoteConfig : public RemoteConfigService, public GameServicesCore, public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::RemoteConfig;
    struct Settings {
        /// Set: the core's initialisation fails with this message.
        std::optional<std::string> coreInitError;
        /// The fetch fails: completed with status Failed, the configuration kept as it was.
        bool fetchFails = false;
        /// The fetch request itself raises.
        bool fetchRaises = false;
        /// What a fetch serves; unset: every key with the game's class default.
        std::optional<RemoteConfiguration> served;
        int latencyFrames = 3;
    };
    Settings settings;

    std::shared_ptr<ServiceTask> InitializeAsync() override;
    void FetchConfigs(const RemoteAttributes& user, const RemoteAttributes& app) override;
    const RemoteConfiguration& appConfig() const override { return config_; }

    const ServiceCallLog& log() const { return log_; }
    /// Fetches answered so far, failed ones included.
    int fetchesCompleted() const { return fetchesCompleted_; }

    /// The configuration served when none is set; the game registers its class defaults.
    static bool RegisterClassDefaults(RemoteConfiguration (*defaults)());
    static RemoteConfiguration ClassDefaults();

  private:
    ServiceCallLog log_;
    RemoteConfiguration config_;
    int fetchesCompleted_ = 0;
};

/// The remote configuration of the current run.
struct RemoteConfig {
    static RemoteConfigService& Service();
};

/// The current run's simulated remote-configuration backend, which runner options and tests set and
/// read.
inline SimulatedRemoteConfig& RemoteConfigState() {
    return Application::Current().GetModule<SimulatedRemoteConfig>();
}

/// The game-services core of the current run.
struct GameServices {
    static GameServicesCore& Core();
};

}  // namespace platform
