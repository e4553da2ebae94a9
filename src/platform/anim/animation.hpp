// Clip animation: play, cross-fade, per-clip speed, animation events, keyed local poses of the
// animated object and its children. The state-machine animator is in animator.hpp.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.hpp"

namespace platform {

/// An operation called by name on the animated object when the clip passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string function;
    CallArg arg;
};

/// A key of the animated object's own active flag: the clip switches it when it passes `time`.
struct ActiveKey {
    float time = 0;
    bool active = false;
};

/// A value that a curve takes at `time`.
template <class T>
struct CurveKey {
    float time = 0;
    T value;
};

/// Keys of the local pose of one object: the animated object itself when `path` is empty, else
/// the child that `path` names as Transform::Find reads it ("Hinge/Leaf"). Between two keys a
/// position or scale is interpolated linearly and a rotation by slerp; before the first key and
/// after the last the nearest key holds. An empty key list leaves that part of the pose alone.
/// Keys are kept in time order.
struct TransformCurve {
    std::string path;
    std::vector<CurveKey<Vector3>> position;
    std::vector<CurveKey<Quaternion>> rotation;
    std::vector<CurveKey<Vector3>> scale;
};

/// A clip: its length, whether it loops, and what happens at its times.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<ActiveKey> activeKeys;
    /// Local poses the clip drives while it plays; a clip that ends without looping leaves them
    /// at their pose of its last moment.
    std::vector<TransformCurve> curves;
};

/// Per-clip playback state, as the engine's animation state.
struct AnimationState {
    std::string name;
    float length = 0;
    float speed = 1.0f;
    float time = 0;
    bool loop = false;
};

/// Plays one clip at a time in scaled time, firing its events and keys as it passes them and
/// posing the objects its curves name after each advance; a clip that ends without looping
/// stops on its last pose. Colliders on posed objects move with them.
class Animation : public Behaviour {
  public:
    const char* className() const override { return "Animation"; }
    void ListFields(FieldList& out) const override;
    void Start() override;
    void Update() override;

    /// Adds a clip, or replaces the one of that name.
    void AddClip(AnimationClip clip);
    /// Plays `name` from its start, replacing the clip that plays; false when unknown.
    bool Play(std::string_view name);
    /// Plays the default clip; false when there is none.
    bool Play();
    /// Fades to `name`: it starts from its beginning unless it already plays, in which case it
    /// goes on. The fade time is recorded but poses are not blended.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    /// Ends the clip that plays, where it is.
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return !playing_.empty(); }
    /// The clip's state, or null when the animation has no such clip.
    AnimationState* operator[](std::string_view name);
    /// The clip that plays ("" for none), and the fade time last asked for.
    const std::string& playing() const { return playing_; }
    float lastFadeLength() const { return lastFade_; }

    std::string defaultClip;
    bool playAutomatically = false;

  private:
    /// Poses the clip's curves at clip time `t`.
    void Sample(const AnimationClip& clip, float t);

    std::map<std::string, AnimationClip, std::less<>> clips_;
    std::map<std::string, AnimationState, std::less<>> states_;
    std::string playing_;
    float lastFade_ = 0;
};

}  // namespace platform
