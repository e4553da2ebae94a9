// Timed routines as C++20 coroutines:
//   platform::Routine LoadScene() { co_await WaitForSeconds(8);
//   SceneManager::LoadScene("MainMenu"); }
// started with StartCoroutine(LoadScene()).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

class Behaviour;
struct RoutineState;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind {
        NextFrame,
        ScaledTime,
        RealTime,
        EndOfFrame,
        FixedUpdate,
        Condition,
        Routine
    };
    explicit RoutineWait(Kind k = Kind::NextFrame) : kind(k) {}
    Kind kind;
    double until = 0;                     // ScaledTime / RealTime deadline
    uint64_t frame = 0;                   // frame in which the wait began
    std::function<bool()> done;           // Condition
    std::shared_ptr<RoutineState> other;  // Routine
};

/// The coroutine type of a routine. Move-only; StartCoroutine takes it over.
class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over; the caller now owns it.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

/// The scheduler's record of one started routine.
struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineWait wait;
    uint64_t id = 0;
    bool running = false;   // its code is on the stack right now
    bool finished = false;  // returned, failed or stopped
    bool stopRequested = false;
};

/// Handle to a started routine (the engine's Coroutine). Empty when the start failed.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->finished; }
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    // Awaiting a routine waits until it ends.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
void SetWait(Routine::Handle h, RoutineWait wait);
double ScaledNow();
double RealNow();
}  // namespace detail

/// Resumes in the next frame (the engine's `yield return null`).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait(RoutineWait::Kind::NextFrame));
    }
    void await_resume() const noexcept {}
};

/// Resumes once `seconds` of scaled time have passed; stands still at time scale 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w{RoutineWait::Kind::ScaledTime};
        w.until = detail::ScaledNow() + seconds;
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

/// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w{RoutineWait::Kind::RealTime};
        w.until = detail::RealNow() + seconds;
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

/// Resumes at the end of the current frame, after LateUpdate.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait(RoutineWait::Kind::EndOfFrame));
    }
    void await_resume() const noexcept {}
};

/// Resumes after the next fixed step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait(RoutineWait::Kind::FixedUpdate));
    }
    void await_resume() const noexcept {}
};

/// Resumes in the first later frame in which `condition` holds (checked after Update).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w{RoutineWait::Kind::Condition};
        w.done = condition;
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

/// Resumes in the first later frame in which `condition` no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineWait w{RoutineWait::Kind::Condition};
        w.done = [c = condition] { return !c(); };
        detail::SetWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
