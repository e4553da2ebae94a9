/*
 * Simulates an analytics SDK: calls are logged, events are kept in a list, and a dependency check
 * completes some frames after it starts. The check hands back a task at once; a delayed callback
 * later gives it a status or an error, which sends the waiting continuations to the task pool.
 * Service state and task state each have their own mutex, since workers may call in while the main
 * thread runs.
 */
#include "platform/services/analytics.hpp"

#include "platform/core/task_pool.hpp"

namespace platform {

// The dependency check in flight ------------------------------------------------------------

void DependencyTask::ContinueWith(std::function<void(const DependencyTask&)> continuation) {
    {
        // Testing and queuing under one lock leaves no gap: a continuation is either queued before
        // completion and picked up by Finish, or sees the completed flag and is dispatched below.
        std::lock_guard<std::mutex> guard(lock_);
        if (!completed_) {
            continuations_.push_back(std::move(continuation));
            return;
        }
    }
    // The captured pointer keeps the task alive until the worker has run. It requires the task to
    // be owned by a shared_ptr.
    auto self = shared_from_this();
    pool_.Run([self, continuation = std::move(continuation)] { continuation(*self); });
}

bool DependencyTask::IsCompleted() const {
    std::lock_guard<std::mutex> guard(lock_);
    return completed_;
}

bool DependencyTask::IsFaulted() const {
    std::lock_guard<std::mutex> guard(lock_);
    return faulted_;
}

int32_t DependencyTask::Result() const {
    std::lock_guard<std::mutex> guard(lock_);
    return status_;
}

std::string DependencyTask::error() const {
    std::lock_guard<std::mutex> guard(lock_);
    return error_;
}

void DependencyTask::SetResult(int32_t status) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The first outcome wins; a later result or error changes nothing and runs no continuation
        // again.
        if (completed_) return;
        status_ = status;
        completed_ = true;
    }
    Finish();
}

void DependencyTask::SetError(std::string message) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (completed_) return;
        error_ = std::move(message);
        faulted_ = true;
        completed_ = true;
    }
    Finish();
}

void DependencyTask::Finish() {
    std::vector<std::function<void(const DependencyTask&)>> run;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Taking the list under the lock but dispatching after it is released matters because
        // continuations call the getters, which lock the same non-recursive mutex.
        run.swap(continuations_);
    }
    auto self = shared_from_this();
    for (auto& c : run)
        pool_.Run([self, c = std::move(c)] { c(*self); });
}

// The simulated service ---------------------------------------------------------------------

void SimulatedAnalytics::Call(const char* operation, std::string detail) {
    std::lock_guard<std::mutex> guard(lock_);
    // Recorded before the possible throw, so a failing call still shows in the log. Callers must
    // not hold the lock here, and their own state stays unchanged when this throws.
    log_.Record(operation, std::move(detail));
    if (settings.raising.count(operation))
        throw AnalyticsException(std::string(operation) + " failed (simulated)");
}

std::shared_ptr<DependencyTask> SimulatedAnalytics::CheckAndFixDependenciesAsync() {
    Call("CheckAndFixDependenciesAsync");
    auto task = std::make_shared<DependencyTask>(Application::Current().tasks());
    bool fails = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The outcome is fixed when the check starts. With failures = 2, checks 0 and 1 fail and
        // the third, 2 < 2 being false, gets the status.
        fails = checks_ < settings.failures;
        ++checks_;
    }
    int32_t status = settings.status;
    PostAfterFrames(settings.latencyFrames, [task, fails, status] {
        if (fails)
            task->SetError("the dependency check could not complete (simulated)");
        else
            task->SetResult(status);
    });
    return task;
}

void SimulatedAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Call("SetAnalyticsCollectionEnabled", enabled ? "true" : "false");
    std::lock_guard<std::mutex> guard(lock_);
    collectionEnabled_ = enabled;
}

const AnalyticsApp& SimulatedAnalytics::DefaultApp() {
    Call("DefaultApp");
    std::lock_guard<std::mutex> guard(lock_);
    defaultAppCreated_ = true;
    return app_;
}

void SimulatedAnalytics::LogEvent(std::string_view name) {
    // Forwards without its own Call, so one event gives one log entry.
    LogEvent(name, {});
}

void SimulatedAnalytics::LogEvent(std::string_view name,
                                  std::vector<AnalyticsParameter> parameters) {
    Call("LogEvent", std::string(name));
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back({std::string(name), std::move(parameters), RecordFrame()});
}

bool SimulatedAnalytics::collectionEnabled() const {
    std::lock_guard<std::mutex> guard(lock_);
    return collectionEnabled_;
}

bool SimulatedAnalytics::defaultAppCreated() const {
    std::lock_guard<std::mutex> guard(lock_);
    return defaultAppCreated_;
}

int SimulatedAnalytics::Count(std::string_view name) const {
    std::lock_guard<std::mutex> guard(lock_);
    int n = 0;
    for (const auto& e : events_)
        if (e.name == name) ++n;
    return n;
}

AnalyticsService& Analytics::Service() {
    return AnalyticsState();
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
