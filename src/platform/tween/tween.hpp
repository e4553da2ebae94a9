// The tweening package: moves, scales and turns a transform from one local value to another
// over a duration, with loops, in scaled time. Values change linearly; positions are never
// snapped to whole units.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/application.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// How a looping tween repeats: from its start again, back and forth, or onwards from where
/// the last pass ended.
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

/// How a rotation tween turns: the short way round (never beyond 360 degrees per axis), or
/// straight from the start angles to the end angles, however far apart.
enum class RotateMode { Fast = 0, FastBeyond360 = 1 };

struct TweenRecord;

/// A handle to one tween; copies share it. An empty handle is never active.
class Tween {
  public:
    Tween() = default;
    /// True until the tween ends, is killed or loses its target.
    bool IsActive() const;
    /// Ends the tween where it is, without jumping to its end value.
    void Kill();
    /// Repeats the tween: `loops` passes in all (0 and 1 give one pass), -1 for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    explicit operator bool() const { return record_ != nullptr; }

  private:
    friend class TweenModule;
    explicit Tween(std::shared_ptr<TweenRecord> r) : record_(std::move(r)) {}
    std::shared_ptr<TweenRecord> record_;
};

/// Starting tweens. Each starts from the target's value now and first moves in this frame's
/// tween step; a duration of 0 or less (or not a number) jumps to the end value there.
namespace Tweening {
/// The local position to `to`.
Tween LocalMove(Transform* target, Vector3 to, float duration);
/// The local scale to `to`.
Tween LocalScale(Transform* target, Vector3 to, float duration);
/// The local Euler angles to `toEuler` (degrees).
Tween LocalRotate(Transform* target, Vector3 toEuler, float duration,
                  RotateMode mode = RotateMode::Fast);
}  // namespace Tweening

/// The run's tweens, advanced once per frame, after Update and before LateUpdate, by the
/// frame's scaled time.
class TweenModule : public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Tweens;
    void PreLateUpdate() override;
    /// Moves every active tween on by `dt` seconds, in the order started; ended ones are
    /// dropped.
    void Advance(float dt);
    /// Tweens still active.
    size_t activeCount() const;
    Tween Add(std::shared_ptr<TweenRecord> record);

  private:
    std::vector<std::shared_ptr<TweenRecord>> tweens_;
};

/// The current run's tweens.
inline TweenModule& TweenState() {
    return Application::Current().GetModule<TweenModule>();
}

}  // namespace platform
