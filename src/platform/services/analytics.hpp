// The analytics service: a dependency check that completes on a worker thread, the collection
// switch, the default application object, and events by name, with or without ordered
// parameters. The simulated backend records every call (the runner's summary, `expect event`
// and `expect calls analytics` read it) and answers the check as the runner or a test chose;
// any of its operations can be made to raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/application.hpp"
#include "platform/services/service_common.hpp"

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

/// What an operation of the analytics service raises when it fails.
class AnalyticsException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The dependency check's status codes: 0 means available, every other value unavailable.
struct DependencyStatus {
    static constexpr int32_t Available = 0;
    static constexpr int32_t UnavailableDisabled = 1;
    static constexpr int32_t UnavailableInvalid = 2;
    static constexpr int32_t UnavailableMissing = 3;
    static constexpr int32_t UnavailablePermission = 4;
    static constexpr int32_t UnavailableUpdaterequired = 5;
    static constexpr int32_t UnavailableUpdating = 6;
    static constexpr int32_t UnavailableOther = 7;
};

class TaskPool;

/// The dependency check in flight: it completes with a status code or faults with an error.
/// Continuations run on a worker of the run's task pool, never on the main thread.
class DependencyTask : public std::enable_shared_from_this<DependencyTask> {
  public:
    explicit DependencyTask(TaskPool& pool) : pool_(pool) {}

    /// Runs `continuation` on a worker once the check completes (at once, on a worker, when
    /// it already has).
    void ContinueWith(std::function<void(const DependencyTask&)> continuation);
    bool IsCompleted() const;
    bool IsFaulted() const;
    /// The status; meaningful once completed without an error.
    int32_t Result() const;
    /// The error's message; meaningful once faulted.
    std::string error() const;

    // The backend's side.
    void SetResult(int32_t status);
    void SetError(std::string message);

  private:
    void Finish();
    TaskPool& pool_;
    mutable std::mutex lock_;
    bool completed_ = false;
    bool faulted_ = false;
    int32_t status_ = DependencyStatus::UnavailableOther;
    std::string error_;
    std::vector<std::function<void(const DependencyTask&)>> continuations_;
};

/// The service's application object; the first request creates it.
struct AnalyticsApp {
    std::string Name = "[DEFAULT]";
};

/// The analytics SDK as the game sees it. The check, the collection switch and the default
/// application are safe from a worker thread; events are sent from the main thread.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    /// Starts the check; it completes some frames later.
    virtual std::shared_ptr<DependencyTask> CheckAndFixDependenciesAsync() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual const AnalyticsApp& DefaultApp() = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
};

/// In-process stand-in that records what the game sent.
class SimulatedAnalytics : public AnalyticsService, public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Analytics;

    struct Settings {
        /// The status a check ends with once the failures below are spent.
        int32_t status = DependencyStatus::Available;
        /// The first this many checks end with an error instead.
        int failures = 0;
        /// Frames between the check's start and its completion.
        int latencyFrames = 2;
        /// Operations (the interface's names) that raise an AnalyticsException when called.
        std::set<std::string, std::less<>> raising;
    };
    /// Set before the game calls; not changed while a worker may call.
    Settings settings;

    std::shared_ptr<DependencyTask> CheckAndFixDependenciesAsync() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    const AnalyticsApp& DefaultApp() override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;

    // What happened; read between frames, when no worker runs.
    /// Every event sent, in order, whether or not collection is enabled.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    /// Every call, in order; operation names are the interface's.
    const ServiceCallLog& log() const { return log_; }
    bool collectionEnabled() const;
    bool defaultAppCreated() const;
    /// Events of that name sent so far.
    int Count(std::string_view name) const;

  private:
    /// Records the call, then raises when the settings say this operation fails.
    void Call(const char* operation, std::string detail = {});

    mutable std::mutex lock_;
    ServiceCallLog log_;
    std::vector<AnalyticsEvent> events_;
    bool collectionEnabled_ = false;
    bool defaultAppCreated_ = false;
    AnalyticsApp app_;
    int checks_ = 0;
};

/// The analytics SDK's static entry point over the current run's backend.
struct Analytics {
    /// The current run's service.
    static AnalyticsService& Service();
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);
    static void SetAnalyticsCollectionEnabled(bool enabled);
};

/// The current run's simulated analytics backend, which runner options and tests set and read.
inline SimulatedAnalytics& AnalyticsState() {
    return Application::Current().GetModule<SimulatedAnalytics>();
}

}  // namespace platform
