/*
 * Runs delayed calls and coroutines against the application's clock. A delayed call is a record in
 * a slot plus a queued item with its due time; near items wait in a ring of time buckets, later
 * ones in a heap, and RunDue takes out what is due and calls it in order. A routine runs until it
 * suspends, its awaiter stores a wait in its state, and Resume then files it in the queue for that
 * wait. The Resume* methods empty those queues at their points of the frame. In both halves,
 * cancelled entries stay queued until reached or swept.
 */
#include "platform/core/scheduler.hpp"

#include <algorithm>

#include "platform/core/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace platform {

namespace {
// Scaled time is summed frame by frame; a deadline reached to within this is reached.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// ---- delayed calls ----------------------------------------------------------------------

uint32_t InvokeScheduler::NewSlot() {
    // A slot comes back to this list once its queued item has been taken out, so a new call cannot
    // be confused with an old item that still names the slot.
    if (!free_.empty()) {
        uint32_t s = free_.back();
        free_.pop_back();
        return s;
    }
    if (slots_.size() >= kMaxSlots) {
        Debug::LogError("Too many delayed calls are pending (" + std::to_string(kMaxSlots) +
                        "); this one was not scheduled.");
        return kNoSlot;
    }
    slots_.emplace_back();
    // `actions_` grows in step with `slots_`, as one slot number indexes both.
    actions_.emplace_back();
    return static_cast<uint32_t>(slots_.size() - 1);
}

void InvokeScheduler::Push(double due, uint32_t slot) {
    // The sequence number sits above the slot bits in the key, so among calls due at the same time
    // the one pushed first has the smaller key. Renumbering keeps the number within its bits.
    if (seq_ >= kMaxSeq) Renumber();
    // Never before the start of the run (and never -0, whose bits would sort last).
    PushItem({Item::Bits(due > 0 ? due : 0.0), (seq_++ << kSlotBits) | slot});
    // Counted here and not in PushItem, which also puts back items that are already counted.
    ++queued_;
}

void InvokeScheduler::Renumber() {
    std::vector<Item> all;
    for (auto& bucket : ring_) {
        all.insert(all.end(), bucket.begin(), bucket.end());
        bucket.clear();
    }
    all.insert(all.end(), far_.begin(), far_.end());
    far_.clear();
    // Sorted into running order before new numbers are given, so calls due at the same time keep
    // their relative order. Both stores were emptied first, since PushItem fills them again.
    std::sort(all.begin(), all.end(), [](const Item& a, const Item& b) { return b > a; });
    seq_ = 0;
    for (Item& item : all) {
        item.key = (seq_++ << kSlotBits) | item.slot();
        PushItem(item);
    }
}

void InvokeScheduler::PushItem(Item item) {
    double bucket = item.due() * kBucketsPerSecond;  // exact: a power of two
    if (bucket < static_cast<double>(first_ + kBuckets)) {
        // Due already (before the ring's first bucket): in the first, which is looked at next.
        uint64_t index = std::max(first_, static_cast<uint64_t>(bucket));
        // The ring covers `first_` up to, but not including, `first_ + kBuckets`, so two different
        // bucket numbers in that range never share a ring place.
        ring_[index % kBuckets].push_back(item);
        return;
    }
    far_.push_back(item);
    // With `std::greater` the heap's front is its smallest item, the earliest call; TakeDue relies
    // on this.
    std::push_heap(far_.begin(), far_.end(), std::greater<>());
}

void InvokeScheduler::TakeDue(uint64_t until, std::vector<Item>& batch) {
    double bucket = std::bit_cast<double>(until) * kBucketsPerSecond;
    // The cap keeps a huge time within what uint64_t can hold, and the maximum keeps `first_` from
    // moving back. If `first_` is 10 and `last` is 13, buckets 10 to 12 are taken whole and 13 in
    // part.
    uint64_t last = std::max(first_, static_cast<uint64_t>(std::min(bucket, 0x1p62)));
    // The buckets before `last` are due whole, the one of `last` in part.
    uint64_t whole = std::min(last - first_, kBuckets);
    for (uint64_t i = 0; i < whole; ++i) {
        auto& b = ring_[(first_ + i) % kBuckets];
        batch.insert(batch.end(), b.begin(), b.end());
        b.clear();
    }
    // After a jump of a full ring or more, the loop above has already emptied every bucket.
    if (last - first_ < kBuckets) {
        auto& b = ring_[last % kBuckets];
        // Items not yet due move to the front and the due ones to the tail, which can be cut off
        // in one piece. Comparing bits works because non-negative doubles sort like their bit
        // patterns.
        auto due = std::partition(b.begin(), b.end(),
                                  [until](const Item& item) { return item.dueBits > until; });
        batch.insert(batch.end(), due, b.end());
        b.erase(due, b.end());
    }
    // Must move before the loop below, because PushItem chooses between ring and heap by `first_`.
    first_ = last;
    // The ring now reaches further: bring in the later calls it covers.
    while (!far_.empty() &&
           far_.front().due() * kBucketsPerSecond < static_cast<double>(first_ + kBuckets)) {
        std::pop_heap(far_.begin(), far_.end(), std::greater<>());
        Item item = far_.back();
        far_.pop_back();
        if (item.dueBits <= until)
            batch.push_back(item);
        else
            PushItem(item);
    }
}

void InvokeScheduler::Schedule(Behaviour* owner, std::string_view method, double delay,
                               double repeat) {
    const MethodEntry* entry = owner->GetMethodTable().Find(method);
    if (!entry) {
        Debug::LogError(std::string("Trying to Invoke method: ") + owner->className() + "." +
                        std::string(method) + " couldn't be called.");
        return;
    }
    uint32_t slot = NewSlot();
    if (slot == kNoSlot) return;
    Record& r = slots_[slot];
    r.owner = owner;
    r.method = entry;
    r.repeat = repeat;
    // RunDue holds back a call whose frame is the current one, so even a delay of 0 waits for a
    // later frame.
    r.frame = app_.time().frameCount;
    r.live = true;
    auto& list = owner->invokeSlots_;
    // Entries of finished calls pile up in the owner's list until swept. With 3 calls pending the
    // sweep comes at 14 entries, so its cost is spread over many calls.
    if (list.size() >= 2 * size_t{owner->invokesPending_} + 8) Sweep(owner);
    // The generation goes with the slot, so this entry stops matching once the call ends and the
    // slot is reused.
    list.emplace_back(slot, r.generation);
    ++owner->invokesPending_;
    Push(app_.time().time + std::max(0.0, delay), slot);
}

void InvokeScheduler::ScheduleAction(std::function<void()> action, double delay) {
    uint32_t slot = NewSlot();
    if (slot == kNoSlot) return;
    Record& r = slots_[slot];
    r.owner = nullptr;
    // A null method marks the record as an action. It is in no owner's list, so Cancel and
    // CancelAll do not reach it.
    r.method = nullptr;
    actions_[slot] = std::move(action);
    r.repeat = 0;
    r.frame = app_.time().frameCount;
    r.live = true;
    Push(app_.time().time + std::max(0.0, delay), slot);
}

bool InvokeScheduler::Current(const std::pair<uint32_t, uint32_t>& entry) const {
    const Record& r = slots_[entry.first];
    return r.live && r.generation == entry.second;
}

void InvokeScheduler::Sweep(Behaviour* owner) {
    std::erase_if(owner->invokeSlots_, [this](const auto& e) { return !Current(e); });
}

// The record stays in the heap, dead, until its time comes; only then is its slot reused.
void InvokeScheduler::Kill(uint32_t slot) {
    Record& r = slots_[slot];
    if (!r.live) return;
    r.live = false;
    // Makes the owner's stored entry for this slot stale, even after the slot is live again for
    // another call.
    ++r.generation;
    if (r.owner) --r.owner->invokesPending_;
    r.owner = nullptr;
    if (!r.method) actions_[slot] = nullptr;
}

void InvokeScheduler::Cancel(Behaviour* owner, std::string_view method) {
    // Kill leaves `invokeSlots_` itself unchanged, so the loop can run over it; the dead entries
    // are removed afterwards.
    for (const auto& e : owner->invokeSlots_)
        if (Current(e) && slots_[e.first].method->name == method) Kill(e.first);
    Sweep(owner);
}

void InvokeScheduler::CancelAll(Behaviour* owner) {
    for (const auto& e : owner->invokeSlots_)
        if (Current(e)) Kill(e.first);
    owner->invokeSlots_.clear();
}

bool InvokeScheduler::IsPending(const Behaviour* owner, std::string_view method) const {
    for (const auto& e : owner->invokeSlots_)
        if (Current(e) && slots_[e.first].method->name == method) return true;
    return false;
}

bool InvokeScheduler::IsPending(const Behaviour* owner) const {
    return owner->invokesPending_ > 0;
}

void InvokeScheduler::RunDue(double now, uint64_t frame) {
    const uint64_t until = Item::Bits(std::max(0.0, now + kTimeSlack));
    std::vector<Item> batch = std::move(batch_);  // local: a call may run a frame itself
    batch.clear();
    TakeDue(until, batch);
    // TakeDue gathers items bucket by bucket and from the heap; this sort gives the order of the
    // calls.
    std::sort(batch.begin(), batch.end(), [](const Item& a, const Item& b) { return b > a; });
    size_t held = 0;  // due, but scheduled in this very frame: kept at the front of `batch`
    for (size_t i = 0; i < batch.size(); ++i) {
        Item item = batch[i];
        Record& r = slots_[item.slot()];
        if (r.live && r.frame >= frame) {
            // `held` is never greater than `i`, so this overwrites no item that is still to be
            // read.
            batch[held++] = item;
            continue;
        }
        --queued_;
        // Checked as each item is reached, so a call cancelled by an earlier one in this batch
        // does not run. Its slot is free from here on.
        if (!r.live) {
            free_.push_back(item.slot());
            continue;
        }
        if (r.method) {
            Behaviour* owner = r.owner;
            const MethodEntry* method = r.method;
            bool repeats = r.repeat > 0;
            if (repeats) {
                r.frame = frame;
                // Counted from the due time, not from `now`, so late frames add no drift: a call
                // due at 1.0 with repeat 0.5 that runs at 1.02 is next due at 1.5. It is queued
                // before the method runs, so the method can cancel its own repetition.
                Push(item.due() + r.repeat, item.slot());
            } else {
                // Ended before the method runs, so inside it this call is no longer pending and
                // the method may schedule itself again.
                Kill(item.slot());
                free_.push_back(item.slot());
            }
            World::SafeCall(owner, method->name.data(), [&] { method->call(owner, {}); });
        } else {
            // Moved out before it runs, since the action may schedule a call that takes this very
            // slot.
            auto action = std::move(actions_[item.slot()]);
            actions_[item.slot()] = nullptr;
            r.live = false;
            free_.push_back(item.slot());
            if (action) action();
        }
    }
    // Back with their first order, so they keep their place among calls due as early.
    for (size_t i = 0; i < held; ++i)
        PushItem(batch[i]);
    batch.clear();
    // Keeps the larger buffer for the next frame; a nested run may have left one of its own.
    if (batch.capacity() > batch_.capacity()) batch_ = std::move(batch);
}

// ---- routines ---------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Coroutine::await_suspend(Routine::Handle h) const {
    RoutineWait w{RoutineWait::Kind::Routine};
    w.other = state_;
    detail::SetWait(h, std::move(w));
}

namespace detail {
void SetWait(Routine::Handle h, RoutineWait wait) {
    RoutineState* s = h.promise().state;
    // A coroutine that was not started by the scheduler has no state to record the wait in.
    if (!s) return;
    wait.frame = Application::Current().time().frameCount;
    // Just stores the wait; Resume files the routine once control is back from the coroutine.
    s->wait = std::move(wait);
}
double ScaledNow() {
    return Application::Current().time().time;
}
double RealNow() {
    return Application::Current().time().unscaledTime;
}
void StartNamedRoutine(Behaviour* owner, Routine&& routine) {
    owner->StartCoroutine(std::move(routine));
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    std::vector<StatePtr> left;
    for (auto* list : {&polled_, &endOfFrame_, &afterFixed_})
        left.insert(left.end(), list->begin(), list->end());
    for (auto* timers : {&scaledTimers_, &realTimers_})
        for (Timer& t : *timers)
            left.push_back(t.state);
    for (auto& s : left)
        if (!s->finished) {
            // Without an owner, Finish leaves the owner's routine list alone.
            s->owner = nullptr;
            Finish(*s);
        }
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    // Taken over at once, so the Routine object is empty whatever happens to it afterwards.
    Routine::Handle handle = routine.Release();
    GameObject* go = owner->gameObject();
    if (!go || !go->activeInHierarchy()) {
        if (handle) handle.destroy();
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (go ? go->name() : std::string("?")) + "' is inactive!");
        return {};
    }
    if (!handle) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = owner;
    state->id = nextId_++;
    // Needed before the first Resume, because SetWait finds the state through the promise.
    state->handle.promise().state = state.get();
    ++live_;
    owner->routines_.push_back(state);
    // Runs the body at once up to its first wait, so the returned handle may already be finished.
    // The routine is in the owner's list by now, so a StopAll from inside the body finds it.
    Resume(state);
    return Coroutine(state);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.finished && !s.handle) return;
    if (!s.finished) --live_;
    // Set before the frame is destroyed, so a Stop made by a destructor in that frame returns at
    // once.
    s.finished = true;
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    // Dropped from its queue when that queue next reaches it.
    if (Behaviour* owner = s.owner) {
        auto& list = owner->routines_;
        std::erase_if(list, [&](const std::shared_ptr<RoutineState>& p) { return p.get() == &s; });
        s.owner = nullptr;
    }
}

void RoutineScheduler::PushTimer(std::vector<Timer>& timers, const StatePtr& s) {
    // Stopped routines stay in a queue until their time comes; at time scale 0 that may be
    // never, so the queue is swept once they outnumber the live ones.
    if (timers.size() > 2 * live_ + 64) {
        std::erase_if(timers, [](const Timer& t) { return t.state->finished; });
        std::make_heap(timers.begin(), timers.end(), std::greater<>());
    }
    timers.push_back({s->wait.until, s->id, s});
    std::push_heap(timers.begin(), timers.end(), std::greater<>());
}

void RoutineScheduler::File(const StatePtr& s) {
    switch (s->wait.kind) {
        case RoutineWait::Kind::ScaledTime:
            PushTimer(scaledTimers_, s);
            break;
        case RoutineWait::Kind::RealTime:
            PushTimer(realTimers_, s);
            break;
        case RoutineWait::Kind::EndOfFrame:
            endOfFrame_.push_back(s);
            break;
        case RoutineWait::Kind::FixedUpdate:
            afterFixed_.push_back(s);
            break;
        // Waits for the next frame, a condition or another routine have no known time and are
        // checked by Ready.
        default:
            polled_.push_back(s);
            break;
    }
}

void RoutineScheduler::Resume(const StatePtr& keep) {
    RoutineState& s = *keep;
    s.running = true;
    s.handle.resume();
    s.running = false;
    // The coroutine suspends at its end too, so its promise can still be read here until Finish
    // destroys the frame.
    auto& promise = s.handle.promise();
    if (promise.error) {
        LogFailure(World::CallSite(s.owner, "routine"), promise.error);
        promise.error = nullptr;
        Finish(s);
        return;
    }
    if (s.handle.done() || s.stopRequested)
        Finish(s);
    else if (!s.finished)
        File(keep);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    if (state->running) {
        // A running coroutine's frame must not be destroyed, so the stop takes effect in Resume
        // when the routine next suspends or ends.
        state->stopRequested = true;
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (owner->routines_.empty()) return;
    auto list = owner->routines_;  // Finish edits the owner's list
    for (auto& s : list)
        Stop(s);
}

bool RoutineScheduler::Ready(RoutineState& s) {
    const RoutineWait& w = s.wait;
    // The wait must have begun in an earlier frame, even if its condition already holds.
    if (app_.time().frameCount <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::Routine:
            return !w.other || w.other->finished;
        case RoutineWait::Kind::Condition: {
            bool done = false;
            // `done` starts false, so an empty condition never counts as met.
            World::SafeCall(s.owner, "routine condition", [&] { done = w.done && w.done(); });
            return done;
        }
        default:
            return true;  // the next frame
    }
}

void RoutineScheduler::PopDue(std::vector<Timer>& timers, double now, std::vector<StatePtr>& due) {
    const uint64_t frame = app_.time().frameCount;
    // A wait of 0 seconds is due at once but must last until a later frame. Putting it back inside
    // the loop would pop it again without end.
    std::vector<Timer> held;  // due, but the wait began in this very frame
    while (!timers.empty() && timers.front().until <= now + kTimeSlack) {
        std::pop_heap(timers.begin(), timers.end(), std::greater<>());
        Timer t = std::move(timers.back());
        timers.pop_back();
        if (t.state->finished) continue;
        if (t.state->wait.frame >= frame)
            held.push_back(std::move(t));
        else
            due.push_back(std::move(t.state));
    }
    for (Timer& t : held) {
        timers.push_back(std::move(t));
        std::push_heap(timers.begin(), timers.end(), std::greater<>());
    }
}

void RoutineScheduler::ResumeBatch(std::vector<StatePtr>& batch, bool poll) {
    // Ids rise in starting order, so routines from different queues resume oldest first. A routine
    // that waits for an older one in this batch can go on in the same frame; one that waits for a
    // younger one goes on a frame later.
    std::sort(batch.begin(), batch.end(),
              [](const StatePtr& a, const StatePtr& b) { return a->id < b->id; });
    for (auto& s : batch) {
        if (s->finished) continue;
        if (!poll || Ready(*s)) {
            // Checked again because the condition called by Ready may have stopped this routine.
            if (!s->finished) Resume(s);
        } else {
            polled_.push_back(s);
        }
    }
    batch.clear();
}

void RoutineScheduler::ResumeDue() {
    const TimeState& t = app_.time();
    std::vector<StatePtr> batch;
    batch.swap(batch_);
    PopDue(scaledTimers_, t.time, batch);
    PopDue(realTimers_, t.unscaledTime, batch);
    batch.insert(batch.end(), polled_.begin(), polled_.end());
    // Emptied before anything resumes, so routines that wait again are filed for the next frame
    // and not lost.
    polled_.clear();
    ResumeBatch(batch, true);
    batch_.swap(batch);
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (endOfFrame_.empty()) return;
    std::vector<StatePtr> batch;
    // After the swap, a routine that waits for the end of frame again lands in the emptied queue
    // and is resumed by the next call, not this one.
    batch.swap(endOfFrame_);
    ResumeBatch(batch, false);
}

void RoutineScheduler::ResumeAfterFixedStep() {
    if (afterFixed_.empty()) return;
    std::vector<StatePtr> batch;
    batch.swap(afterFixed_);
    // No frame check here, so a wait begun earlier in the same frame can end with this step.
    ResumeBatch(batch, false);
}

}  // namespace platform
