// Delayed calls by name and timed routines of the run.
#pragma once

#include <bit>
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
    size_t pending() const { return queued_; }

  private:
    struct Record {
        Behaviour* owner = nullptr;
        const MethodEntry* method = nullptr;  // null for a plain action (in actions_)
        double repeat = 0;
        uint64_t frame = 0;
        uint32_t generation = 0;  // rises each time the call ends, so old owner entries tell
        bool live = false;
    };
    // 16 bytes, so a large queue's heap steps touch few cache lines: the order scheduled in
    // the high bits of `key`, the slot in the low ones. The due time is kept as the bits of a
    // double that is never negative, which order as the times do; comparing them as integers
    // without a branch spares the heap's steps the mispredicted jumps of comparing doubles.
    static constexpr int kSlotBits = 24;
    static constexpr uint64_t kMaxSlots = uint64_t{1} << kSlotBits;
    static constexpr uint64_t kMaxSeq = uint64_t{1} << (64 - kSlotBits);
    struct Item {
        uint64_t dueBits;
        uint64_t key;
        static uint64_t Bits(double due) { return std::bit_cast<uint64_t>(due); }
        double due() const { return std::bit_cast<double>(dueBits); }
        uint32_t slot() const { return static_cast<uint32_t>(key & (kMaxSlots - 1)); }
        bool operator>(const Item& o) const {
            return (dueBits > o.dueBits) | ((dueBits == o.dueBits) & (key > o.key));
        }
    };
    // Calls due within the next kBuckets / kBucketsPerSecond seconds of scaled time wait in a
    // ring of buckets by due time, unsorted: scheduling one is an append, and only the few
    // due in a frame are sorted, when they fire. Calls due later wait in a min-heap and move
    // into the ring as time comes near them.
    static constexpr double kBucketsPerSecond = 64;
    static constexpr uint64_t kBuckets = 512;  // 8 s ahead
    /// A free slot, or kNoSlot (with an error line) when kMaxSlots calls are pending.
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    uint32_t NewSlot();
    void Push(double due, uint32_t slot);
    void PushItem(Item item);
    /// Moves the queued calls due by `until` (the bits of a time) to `batch`, unsorted.
    void TakeDue(uint64_t until, std::vector<Item>& batch);
    /// Numbers the queued calls afresh from 0, in the same order, when the count runs out.
    void Renumber();
    void Kill(uint32_t slot);
    /// Whether an entry of the owner's list still names a pending call.
    bool Current(const std::pair<uint32_t, uint32_t>& entry) const;
    /// Drops the owner's entries of ended calls.
    void Sweep(Behaviour* owner);

    Application& app_;
    std::vector<Record> slots_;
    std::vector<std::function<void()>> actions_;  // beside slots_, used by plain actions only
    std::vector<uint32_t> free_;
    std::vector<std::vector<Item>> ring_ = std::vector<std::vector<Item>>(kBuckets);
    uint64_t first_ = 0;       // the bucket of the ring's first slot, counted from time 0
    std::vector<Item> far_;    // beyond the ring: a min-heap by due time, then by order
    std::vector<Item> batch_;  // kept between frames for its capacity
    size_t queued_ = 0;
    uint64_t seq_ = 0;
};

/// Suspended routines, resumed after Update (or after LateUpdate, or after a fixed step).
/// Routines waiting on time sit in queues keyed by their wake time and cost nothing until due;
/// only those waiting for the next frame, a condition or another routine are looked at every
/// frame. Routines due at one point of the frame resume in the order they were started.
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
    size_t running() const { return live_; }

  private:
    using StatePtr = std::shared_ptr<RoutineState>;
    struct Timer {
        double until;
        uint64_t id;
        StatePtr state;
        bool operator>(const Timer& o) const {
            return until != o.until ? until > o.until : id > o.id;
        }
    };
    /// Puts a suspended routine where its wait will be looked at.
    void File(const StatePtr& s);
    void PushTimer(std::vector<Timer>& timers, const StatePtr& s);
    /// Moves the routines of `timers` whose time has come (and whose wait began before this
    /// frame) to `due`.
    void PopDue(std::vector<Timer>& timers, double now, std::vector<StatePtr>& due);
    /// Resumes the batch in start order; `poll` ones first check their wait and go back to
    /// `polled_` when it is not over.
    void ResumeBatch(std::vector<StatePtr>& batch, bool poll);
    bool Ready(RoutineState& s);
    void Resume(const StatePtr& s);
    void Finish(RoutineState& s);

    Application& app_;
    std::vector<Timer> scaledTimers_, realTimers_;  // min-heaps by wake time, then start order
    std::vector<StatePtr> polled_;                  // next frame, a condition, another routine
    std::vector<StatePtr> endOfFrame_, afterFixed_;
    std::vector<StatePtr> batch_;  // reused by each resume point
    uint64_t nextId_ = 1;
    size_t live_ = 0;
};

}  // namespace platform
