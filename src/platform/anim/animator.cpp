/*
 * Drives a state machine over clip times and fires clip events and look-at callbacks. The module
 * keeps the enabled animators and, once per frame, advances each one and then runs its IK pass.
 * Advance takes at most one due transition, moves the clock, fires the events passed and then
 * wraps, holds or follows the state's successor. Enter is the single way into a state, and its
 * entry counter tells the event code when a handler has changed the state in the middle of a step.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/debug.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace platform {

namespace {

// A frame longer than this many loops of a clip fires the events of this many passes only.
constexpr int kMaximumPassesPerUpdate = 100;

}  // namespace

// ---- Controller -----------------------------------------------------------------------------

AnimatorControllerState& AnimatorController::AddState(std::string name, float length, bool loop) {
    // The first state added becomes the default, the one Advance enters when the current name is
    // not found.
    if (defaultState.empty()) defaultState = name;
    AnimatorControllerState* s = Find(name);
    // A known name is reset in place, which also drops the transitions it had.
    if (!s) s = &states.emplace_back();
    *s = AnimatorControllerState{};
    // Copied here because the next line moves the name away.
    s->name = name;
    s->clip.name = std::move(name);
    s->clip.length = length;
    s->clip.loop = loop;
    return *s;
}

AnimatorStateTransition& AnimatorController::AddTransition(
    std::string_view from, std::string to, std::vector<AnimatorCondition> conditions) {
    AnimatorControllerState* s = Find(from);
    // Only the source must exist already. The destination is looked up when the transition is
    // taken, so states may refer to ones added later.
    if (!s) throw std::invalid_argument("AddTransition: no state '" + std::string(from) + "'");
    auto& t = s->transitions.emplace_back();
    t.destination = std::move(to);
    t.conditions = std::move(conditions);
    // Returned so that the caller can go on to set such things as the exit time.
    return t;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(
    std::string to, std::vector<AnimatorCondition> conditions) {
    auto& t = anyStateTransitions.emplace_back();
    t.destination = std::move(to);
    t.conditions = std::move(conditions);
    return t;
}

const AnimatorControllerState* AnimatorController::Find(std::string_view name) const {
    for (const AnimatorControllerState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

AnimatorControllerState* AnimatorController::Find(std::string_view name) {
    for (AnimatorControllerState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// ---- Parameters -----------------------------------------------------------------------------

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    // A parameter that was never set reads as false, and the numeric getters below give 0.
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
    triggers_[std::string(name)] = true;
    // The count is separate from the flag: two calls before a transition leave one set trigger but
    // a count of 2.
    ++triggerCounts_[std::string(name)];
}

int Animator::TriggerCount(std::string_view name) const {
    auto it = triggerCounts_.find(std::string(name));
    return it == triggerCounts_.end() ? 0 : it->second;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(std::string(name));
    return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it == floats_.end() ? 0 : it->second;
}

// ---- States ---------------------------------------------------------------------------------

void Animator::OnEnable() {
    AnimatorState().Add(this);
}

void Animator::OnDisable() {
    AnimatorState().Remove(this);
}

void Animator::Enter(const std::string& state, float normalizedTime) {
    const AnimatorControllerState* s =
        runtimeAnimatorController ? runtimeAnimatorController->Find(state) : nullptr;
    // Kept even if no controller knows the name; the clock then starts at 0.
    state_ = state;
    // A normalized time of 0.5 in a 4 s clip starts at 2 s; negative values start at 0.
    time_ = s ? std::max(0.0f, normalizedTime) * s->clip.length : 0;
    loops_ = 0;
    // Makes the first step include events lying exactly on its start time, which later steps leave
    // out.
    fresh_ = true;
    // Counts entries because a handler may re-enter the same state, which comparing names would
    // miss.
    ++entries_;
}

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    // Without a controller any name is accepted and merely recorded.
    if (runtimeAnimatorController && !runtimeAnimatorController->Find(state)) {
        Debug::LogWarning("Animator.Play: State could not be found: '" + std::string(state) +
                          "' on '" + name() + "'");
        return;
    }
    Enter(std::string(state), normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    info.name = state_;
    const AnimatorControllerState* s =
        runtimeAnimatorController ? runtimeAnimatorController->Find(state_) : nullptr;
    if (!s) return info;
    info.length = s->clip.length;
    info.loop = s->clip.loop;
    // Whole loops plus the fraction of the current one: 2 loops and 0.5 s into a 2 s clip give
    // 2.25. A clip without length counts as finished, at 1.
    info.normalizedTime =
        s->clip.length > 0 ? static_cast<float>(loops_) + time_ / s->clip.length : 1.0f;
    return info;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    // A float parameter wins over an integer of the same name; if neither is set the value is 0.
    auto number = [&] {
        auto f = floats_.find(c.parameter);
        if (f != floats_.end()) return f->second;
        return static_cast<float>(GetInteger(c.parameter));
    };
    switch (c.mode) {
        case AnimatorCondition::Mode::If:
            // Bools and triggers share this mode, so either one under the name satisfies it.
            return GetBool(c.parameter) || IsTriggerSet(c.parameter);
        case AnimatorCondition::Mode::IfNot:
            // Looks at the bool alone; a set trigger of that name has no influence.
            return !GetBool(c.parameter);
        case AnimatorCondition::Mode::Greater:
            return number() > c.threshold;
        case AnimatorCondition::Mode::Less:
            return number() < c.threshold;
        case AnimatorCondition::Mode::Equals:
            // Compares integers only, with the threshold cut to a whole number: 2.9 is compared as
            // 2.
            return GetInteger(c.parameter) == static_cast<int>(c.threshold);
        case AnimatorCondition::Mode::NotEqual:
            return GetInteger(c.parameter) != static_cast<int>(c.threshold);
    }
    return false;
}

const AnimatorStateTransition* Animator::DueTransition(const AnimatorControllerState& state) const {
    // Computed as in GetCurrentAnimatorStateInfo, so exit times are measured on the value callers
    // see.
    float normalized =
        state.clip.length > 0 ? static_cast<float>(loops_) + time_ / state.clip.length : 1.0f;
    auto due = [&](const AnimatorStateTransition& t) {
        // An exit time of 0.75 on a 2 s clip opens at 1.5 s. Since loops are counted in, it stays
        // open through all later passes.
        if (t.hasExitTime && normalized < t.exitTime) return false;
        // An empty condition list holds, so such a transition waits for its exit time alone, or is
        // due at once without one.
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [&](const AnimatorCondition& c) { return Holds(c); });
    };
    // Any-state transitions go before the state's own, and within each list the first due one
    // wins. Skipping those that lead to the current state keeps a lasting condition from
    // restarting it every frame.
    for (const AnimatorStateTransition& t : runtimeAnimatorController->anyStateTransitions)
        if (t.destination != state_ && due(t)) return &t;
    for (const AnimatorStateTransition& t : state.transitions)
        if (due(t)) return &t;
    return nullptr;
}

bool Animator::FireEvents(const AnimatorControllerState& state, float from, float to) {
    const AnimationClip& clip = state.clip;
    if (clip.events.empty()) return true;
    // Compared after each event to notice that its handler entered a state.
    const int entry = entries_;
    // Fires the events in (a, b] of the clip, or [a, b] when `fromStart`.
    auto pass = [&](float a, float b, bool fromStart) {
        for (const AnimationEvent& e : clip.events) {
            if (e.time < a || (e.time == a && !fromStart) || e.time > b) continue;
            gameObject()->SendMessage(e.function, e.arg);
            // Once a handler has switched state or disabled the animator, the remaining events
            // belong to a step that no longer applies.
            if (entries_ != entry || !isActiveAndEnabled()) return false;
        }
        return true;
    };
    const float length = clip.length;
    // The end is cut to the clip's length: a step from 0.9 to 1.2 in a 1 s clip fires (0.9, 1].
    // While the clip is held at its end the range is (1, 1], so its last event is not repeated.
    if (!clip.loop || length <= 0) return pass(from, std::min(to, std::max(length, 0.0f)), fresh_);
    // A looping clip: one pass per loop the step covers, each from the clip's start.
    int first = static_cast<int>(std::floor(from / length));
    int last = static_cast<int>(std::floor(to / length));
    // Bounds the work of one call: a 1 s step over a 0.001 s clip would otherwise take about a
    // thousand passes.
    last = std::min(last, first + kMaximumPassesPerUpdate - 1);
    for (int k = first; k <= last; ++k) {
        float base = static_cast<float>(k) * length;
        float a = std::max(from - base, 0.0f), b = std::min(to - base, length);
        // Later passes include their start. A step ending exactly on the loop boundary has thus
        // already fired the event at 0, and the next step leaves it out.
        bool fromStart = k == first ? fresh_ : true;
        // The end of one loop is the start of the next: an event at 0 fires on the next pass.
        if (b >= length && k < last) b = std::nextafter(length, 0.0f);
        if (!pass(a, b, fromStart)) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    // Held for the update: an event may replace the animator's controller.
    std::shared_ptr<const AnimatorController> controller = runtimeAnimatorController;
    if (!controller) return;
    const AnimatorControllerState* state = controller->Find(state_);
    // Happens on the first update and after a controller change that lacks the current state; the
    // default is then entered from its start.
    if (!state) {
        state = controller->Find(controller->defaultState);
        if (!state) return;
        Enter(state->name, 0);
    }
    if (const AnimatorStateTransition* t = DueTransition(*state)) {
        // Spends the triggers that allowed this transition, so that one SetTrigger does not carry
        // the machine through a second one.
        for (const AnimatorCondition& c : t->conditions)
            if (c.mode == AnimatorCondition::Mode::If) ResetTrigger(c.parameter);
        if (const AnimatorControllerState* next = controller->Find(t->destination)) {
            // Enter sets the clock to 0, so the rest of this update already advances the new
            // state.
            Enter(next->name, 0);
            state = next;
        }
    }
    float from = time_;
    // Negative speeds stop the clock instead of turning it back, so the event range never runs
    // backwards.
    time_ += std::max(0.0f, dt * speed * state->speed);
    bool stayed = FireEvents(*state, from, time_);
    // After a handler called Play, the clock and the fresh mark belong to the new state. Going on
    // would wrap its time with the old clip's length and lose its start events.
    if (!stayed) return;
    fresh_ = false;
    if (state->clip.loop && state->clip.length > 0 && time_ >= state->clip.length) {
        // Kept within one loop, so a state played for hours keeps its precision.
        float loops = std::floor(time_ / state->clip.length);
        loops_ += static_cast<int>(loops);
        time_ -= loops * state->clip.length;
    } else if (!state->clip.loop && time_ >= state->clip.length) {
        // The successor starts at 0 and the overshoot is dropped. Without one the clock rests at
        // the length, where normalized time is 1 and exit times up to 1 stay open.
        if (const AnimatorControllerState* next = controller->Find(state->next);
            next && !state->next.empty())
            Enter(next->name, 0);
        else
            time_ = state->clip.length;
    }
}

void Animator::ListFields(FieldList& out) const {
    out.Add("state", state_);
    out.Add("normalizedTime", GetCurrentAnimatorStateInfo(0).normalizedTime);
    out.Add("speed", speed);
    for (const auto& [name, v] : floats_)
        out.Add(name, v);
    for (const auto& [name, v] : ints_)
        out.Add(name, v);
    for (const auto& [name, v] : bools_)
        out.Add(name, v);
    for (const auto& [name, v] : triggers_)
        out.Add(name, std::string("trigger set"));
    if (lookAt_.weight > 0) out.Add("lookAt", lookAt_.position);
}

// ---- IK pass --------------------------------------------------------------------------------

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    // Outside the pass the values would be lost, as RunIKPass resets the look-at before its
    // callbacks.
    if (!inIKPass_) {
        Debug::LogWarning("Animator.SetLookAtWeight on '" + name() +
                          "' is only taken inside OnAnimatorIK");
        return;
    }
    lookAt_.weight = std::clamp(weight, 0.0f, 1.0f);
    lookAt_.bodyWeight = std::clamp(bodyWeight, 0.0f, 1.0f);
    lookAt_.headWeight = std::clamp(headWeight, 0.0f, 1.0f);
    lookAt_.eyesWeight = std::clamp(eyesWeight, 0.0f, 1.0f);
    lookAt_.clampWeight = std::clamp(clampWeight, 0.0f, 1.0f);
}

void Animator::SetLookAtPosition(Vector3 position) {
    if (!inIKPass_) {
        Debug::LogWarning("Animator.SetLookAtPosition on '" + name() +
                          "' is only taken inside OnAnimatorIK");
        return;
    }
    lookAt_.position = position;
}

void Animator::RunIKPass() {
    if (!runtimeAnimatorController) return;
    // Each pass starts from no look-at; a behaviour that sets none leaves the head alone.
    lookAt_ = AnimatorLookAt{};
    // Collected before the calls, since a callback may add or remove components while the list is
    // being walked.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : gameObject()->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b != this) targets.emplace_back(b);
    inIKPass_ = true;
    // Each reference is checked again just before its call, because an earlier callback may have
    // destroyed or disabled that behaviour.
    for (const Ref<Behaviour>& ref : targets)
        if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled())
            World::SafeCall(b, "OnAnimatorIK", [b] { b->OnAnimatorIK(0); });
    inIKPass_ = false;
}

// ---- Module ---------------------------------------------------------------------------------

void AnimatorModule::PreLateUpdate() {
    Animate(Time::deltaTime());
}

void AnimatorModule::Animate(float dt) {
    if (dt <= 0) return;  // time scale 0 holds every animator where it is
    // Copied: an event may enable or disable animators.
    std::vector<Ref<Animator>> now = animators_.items();
    for (const Ref<Animator>& ref : now) {
        Animator* a = ref.get();
        // An event of an animator earlier in the list may have removed or disabled this one.
        if (!a || !a->isActiveAndEnabled()) continue;
        World::SafeCall(a, "Animator update", [a, dt] { a->Advance(dt); });
        // Runs after Advance, so the callbacks see this frame's state; checked again because the
        // animator's own events can disable it.
        if (a->isActiveAndEnabled()) a->RunIKPass();
    }
}

void AnimatorModule::Add(Animator* animator) {
    animators_.Add(animator);
}

void AnimatorModule::Remove(Animator* animator) {
    animators_.Remove(animator);
}

AnimatorModule& AnimatorState() {
    return Application::Current().GetModule<AnimatorModule>();
}

}  // namespace platform
