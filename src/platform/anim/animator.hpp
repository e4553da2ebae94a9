// The state-machine animator: parameters, states that play a clip (its length, loop and
// animation events), transitions on those parameters, and the inverse-kinematics pass that
// lets behaviours aim the head. Poses are not simulated; state time, events and look-at
// weights are.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation.hpp"
#include "platform/core/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// A test of one parameter. If and IfNot read a bool or a trigger (If holds while either is
/// set); Greater and Less a float (an int when no float of that name is set); Equals and
/// NotEqual an int.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0;
};

/// A way from one state to another, taken when all its conditions hold (and, with an exit
/// time, once the state has played that fraction of its clip). Triggers it tests are used up.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

/// A state of the machine: the clip it plays (length, loop, events), its speed and its ways
/// out. A clip that does not loop goes on to `next` when it ends, or holds its last frame.
struct AnimatorControllerState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
    std::string next;
};

/// The machine, shared by every animator that plays it.
class AnimatorController {
  public:
    /// Adds a state, or replaces the one of that name; the first state added is the default.
    AnimatorControllerState& AddState(std::string name, float length, bool loop);
    /// Adds a transition from state `from` (which must exist) to `to`.
    AnimatorStateTransition& AddTransition(std::string_view from, std::string to,
                                           std::vector<AnimatorCondition> conditions = {});
    /// Adds a transition taken from whichever state plays (never into the state playing).
    AnimatorStateTransition& AddAnyStateTransition(std::string to,
                                                   std::vector<AnimatorCondition> conditions);
    const AnimatorControllerState* Find(std::string_view name) const;
    AnimatorControllerState* Find(std::string_view name);

    std::string defaultState;
    std::vector<AnimatorControllerState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

/// What the animator plays on a layer now.
struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    /// Time in the clip as a fraction of its length; the whole part counts the loops played.
    float normalizedTime = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

/// The look-at an IK pass set: weights 0 when the pass set none.
struct AnimatorLookAt {
    float weight = 0, bodyWeight = 0, headWeight = 0, eyesWeight = 0, clampWeight = 0;
    Vector3 position;
};

/// Runs its controller's states after Update (and the agents' moves), in scaled time: the
/// transitions, the clip time and its events, then the IK pass that calls OnAnimatorIK on the
/// object's behaviours. Without a controller it only keeps parameters; one name may be both
/// a bool and a trigger.
class Animator : public Behaviour {
  public:
    const char* className() const override { return "Animator"; }
    void ListFields(FieldList& out) const override;
    void OnEnable() override;
    void OnDisable() override;

    /// The machine it plays; the default state starts at the next animator update.
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    float speed = 1.0f;

    /// Parameters read back as set; one never set reads false, 0 or unset.
    void SetBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
    bool GetBool(std::string_view name) const;
    /// Sets a trigger until a transition uses it up or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
    bool IsTriggerSet(std::string_view name) const {
        return triggers_.count(std::string(name)) > 0;
    }
    /// How many times the trigger was set in the run.
    int TriggerCount(std::string_view name) const;
    void SetInteger(std::string_view name, int v) { ints_[std::string(name)] = v; }
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name) const;

    /// Jumps to a state by name, at `normalizedTime` of its clip. With a controller that has
    /// no such state it logs a warning and plays on.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    /// The state playing ("" before the first update of a controller).
    const std::string& currentState() const { return state_; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    /// Inside OnAnimatorIK only: the look-at's weights and where it looks.
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1,
                         float eyesWeight = 0, float clampWeight = 0.5f);
    void SetLookAtPosition(Vector3 position);
    /// What the last IK pass set.
    const AnimatorLookAt& lookAt() const { return lookAt_; }

    /// One animator update of `dt` scaled seconds: transitions, clip time and events.
    void Advance(float dt);
    /// The IK pass: OnAnimatorIK(0) on every enabled behaviour of the object.
    void RunIKPass();

  private:
    bool Holds(const AnimatorCondition& c) const;
    /// The first transition whose conditions hold now, from any state, then from `state`.
    const AnimatorStateTransition* DueTransition(const AnimatorControllerState& state) const;
    void Enter(const std::string& state, float normalizedTime);
    /// Fires the events the clip passes going from `from` to `to` seconds (wrapping when it
    /// loops); `from` itself is included on a state's first pass. False when an event moved
    /// the machine to another state.
    bool FireEvents(const AnimatorControllerState& state, float from, float to);

    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> triggerCounts_;
    std::string state_;
    float time_ = 0;      // seconds into the state's clip (into this loop of it)
    int loops_ = 0;       // loops of the clip played in the state
    bool fresh_ = false;  // the state has not played a step yet
    int entries_ = 0;     // counts state changes, so events can tell one moved it
    bool inIKPass_ = false;
    AnimatorLookAt lookAt_;
};

/// The run's animators, updated after the navigation agents move and before LateUpdate.
class AnimatorModule : public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Animator;
    void PreLateUpdate() override;
    /// Every enabled animator: its update, then its IK pass.
    void Animate(float dt);
    void Add(Animator* animator);
    void Remove(Animator* animator);

  private:
    RefList<Animator> animators_;
};

/// The current run's animators.
AnimatorModule& AnimatorState();

}  // namespace platform
