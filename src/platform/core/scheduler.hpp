// Delayed calls by name and timed routines of the run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/routine.hpp"

namespace platform {

class Application;
class Behaviour;
struct MethodEntry;

/// Delayed calls in scaled time, fired in due order after Update. A call never fires in the
/// frame that scheduled it. Calls survive deactivation; they end by cancel or destruction.
class InvokeScheduler {
  public:
    explicit InvokeScheduler(Application& app) : app_(app) {}

    /// Schedules `method` of `owner`; an unknown name logs and schedules nothing.
    void Schedule(Behaviour* owner, std::string_view method, double delay, double repeat);
    /// Schedules a plain action with no owner (timed destroys).
    void ScheduleAction(std::function<void()> action, double delay);
    /// Drops the owner's pending calls of `method`, or all of them.
    void Cancel(Behaviour* owner, std::string_view method);
    void CancelAll(Behaviour* owner);
    /// Whether the owner has a pending call of `method`, or any.
    bool IsPending(const Behaviour* owner, std::string_view method) const;
    bool IsPending(const Behaviour* owner) const;
    /// Fires every call due at `now`, in time order, then in the order scheduled.
    void RunDue(double now, uint64_t frame);
    /// Scheduled calls not yet fired or dropped (cancelled ones until their time comes).
    size_t pending() const { return heap_.size(); }

  private:
    struct Record {
        Behaviour* owner = nullptr;
        const MethodEntry* method = nullptr;
        std::function<void()> action;
        double repeat = 0;
        uint64_t frame = 0;
        uint32_t ownerPos = 0;
        bool live = false;
    };
    struct Item {
        double due;
        uint64_t seq;
        uint32_t slot;
        bool operator>(const Item& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    uint32_t NewSlot();
    void Push(double due, uint32_t slot);
    void Kill(uint32_t slot);
    void DetachFromOwner(uint32_t slot);

    Application& app_;
    std::vector<Record> slots_;
    std::vector<uint32_t> free_;
    std::vector<Item> heap_;
    uint64_t seq_ = 0;
};

/// Suspended routines, resumed after Update (or after LateUpdate, or after a fixed step).
class RoutineScheduler {
  public:
    explicit RoutineScheduler(Application& app) : app_(app) {}
    ~RoutineScheduler();

    // The work behind Behaviour::StartCoroutine, StopCoroutine and StopAllCoroutines.
    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(Behaviour* owner);
    /// Resumes the routines whose wait is over at this point of the frame: after Update,
    /// at the end of the frame, after a fixed step.
    void ResumeDue();
    void ResumeEndOfFrame();
    void ResumeAfterFixedStep();
    /// Routines started and not yet finished.
    size_t running() const;

  private:
    enum class Phase { Frame, EndOfFrame, Fixed };
    void ResumeWhere(Phase phase);
    bool Ready(RoutineState& s, Phase phase);
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(RoutineState& s);

    Application& app_;
    std::vector<std::shared_ptr<RoutineState>> active_;
    uint64_t nextId_ = 1;
};

}  // namespace platform
