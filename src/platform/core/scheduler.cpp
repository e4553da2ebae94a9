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
    if (!free_.empty()) {
        uint32_t s = free_.back();
        free_.pop_back();
        return s;
    }
    slots_.emplace_back();
    return static_cast<uint32_t>(slots_.size() - 1);
}

void InvokeScheduler::Push(double due, uint32_t slot) {
    heap_.push_back({due, seq_++, slot});
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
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
    Record& r = slots_[slot];
    r.owner = owner;
    r.method = entry;
    r.action = nullptr;
    r.repeat = repeat;
    r.frame = app_.time().frameCount;
    r.live = true;
    r.ownerPos = static_cast<uint32_t>(owner->invokeSlots_.size());
    owner->invokeSlots_.push_back(slot);
    Push(app_.time().time + std::max(0.0, delay), slot);
}

void InvokeScheduler::ScheduleAction(std::function<void()> action, double delay) {
    uint32_t slot = NewSlot();
    Record& r = slots_[slot];
    r.owner = nullptr;
    r.method = nullptr;
    r.action = std::move(action);
    r.repeat = 0;
    r.frame = app_.time().frameCount;
    r.live = true;
    Push(app_.time().time + std::max(0.0, delay), slot);
}

void InvokeScheduler::DetachFromOwner(uint32_t slot) {
    Record& r = slots_[slot];
    if (!r.owner) return;
    auto& list = r.owner->invokeSlots_;
    uint32_t pos = r.ownerPos;
    uint32_t last = list.back();
    list[pos] = last;
    slots_[last].ownerPos = pos;
    list.pop_back();
    r.owner = nullptr;
}

void InvokeScheduler::Kill(uint32_t slot) {
    DetachFromOwner(slot);
    Record& r = slots_[slot];
    r.live = false;
    r.action = nullptr;
}

void InvokeScheduler::Cancel(Behaviour* owner, std::string_view method) {
    auto& list = owner->invokeSlots_;
    for (size_t i = list.size(); i-- > 0;) {
        uint32_t slot = list[i];
        if (slots_[slot].method->name == method) Kill(slot);
    }
}

void InvokeScheduler::CancelAll(Behaviour* owner) {
    while (!owner->invokeSlots_.empty())
        Kill(owner->invokeSlots_.back());
}

bool InvokeScheduler::IsPending(const Behaviour* owner, std::string_view method) const {
    for (uint32_t slot : owner->invokeSlots_)
        if (slots_[slot].method->name == method) return true;
    return false;
}

bool InvokeScheduler::IsPending(const Behaviour* owner) const {
    return !owner->invokeSlots_.empty();
}

void InvokeScheduler::RunDue(double now, uint64_t frame) {
    std::vector<Item> later;  // due, but scheduled in this very frame
    while (!heap_.empty() && heap_.front().due <= now + kTimeSlack) {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
        Item item = heap_.back();
        heap_.pop_back();
        Record& r = slots_[item.slot];
        if (!r.live) {
            free_.push_back(item.slot);
            continue;
        }
        if (r.frame >= frame) {
            later.push_back(item);
            continue;
        }
        if (r.method) {
            Behaviour* owner = r.owner;
            const MethodEntry* method = r.method;
            bool repeats = r.repeat > 0;
            if (repeats) {
                r.frame = frame;
                Push(item.due + r.repeat, item.slot);
            } else {
                DetachFromOwner(item.slot);
                r.live = false;
                free_.push_back(item.slot);
            }
            World::SafeCall(owner, method->name.data(), [&] { method->call(owner, {}); });
        } else {
            auto action = std::move(r.action);
            r.live = false;
            free_.push_back(item.slot);
            if (action) action();
        }
    }
    for (const Item& item : later) {
        heap_.push_back(item);
        std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
    }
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
    if (!s) return;
    wait.frame = Application::Current().time().frameCount;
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
    for (auto& s : active_)
        if (!s->finished) {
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
    state->handle.promise().state = state.get();
    active_.push_back(state);
    owner->routines_.push_back(state);
    Resume(state);
    return Coroutine(state);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.finished && !s.handle) return;
    s.finished = true;
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    if (Behaviour* owner = s.owner) {
        auto& list = owner->routines_;
        std::erase_if(list, [&](const std::shared_ptr<RoutineState>& p) { return p.get() == &s; });
        s.owner = nullptr;
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& keep) {
    RoutineState& s = *keep;
    s.running = true;
    s.handle.resume();
    s.running = false;
    auto& promise = s.handle.promise();
    if (promise.error) {
        World::ReportError(s.owner, "routine", promise.error);
        promise.error = nullptr;
        Finish(s);
        return;
    }
    if (s.handle.done() || s.stopRequested) Finish(s);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    if (state->running) {
        state->stopRequested = true;
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    auto list = owner->routines_;  // Finish edits the owner's list
    for (auto& s : list)
        Stop(s);
}

bool RoutineScheduler::Ready(RoutineState& s, Phase phase) {
    const TimeState& t = app_.time();
    const RoutineWait& w = s.wait;
    switch (w.kind) {
        case RoutineWait::Kind::EndOfFrame:
            return phase == Phase::EndOfFrame;
        case RoutineWait::Kind::FixedUpdate:
            return phase == Phase::Fixed;
        default:
            break;
    }
    if (phase != Phase::Frame || t.frameCount <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledTime:
            return t.time + kTimeSlack >= w.until;
        case RoutineWait::Kind::RealTime:
            return t.unscaledTime + kTimeSlack >= w.until;
        case RoutineWait::Kind::Routine:
            return !w.other || w.other->finished;
        case RoutineWait::Kind::Condition: {
            bool done = false;
            World::SafeCall(s.owner, "routine condition", [&] { done = w.done && w.done(); });
            return done;
        }
        default:
            return false;
    }
}

void RoutineScheduler::ResumeWhere(Phase phase) {
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> s = active_[i];
        if (s->finished || s->running) continue;
        if (Ready(*s, phase) && !s->finished) Resume(s);
    }
    std::erase_if(active_, [](const std::shared_ptr<RoutineState>& p) { return p->finished; });
}

void RoutineScheduler::ResumeDue() {
    ResumeWhere(Phase::Frame);
}
void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere(Phase::EndOfFrame);
}
void RoutineScheduler::ResumeAfterFixedStep() {
    ResumeWhere(Phase::Fixed);
}

size_t RoutineScheduler::running() const {
    return static_cast<size_t>(
        std::count_if(active_.begin(), active_.end(), [](auto& s) { return !s->finished; }));
}

}  // namespace platform
