/*
 * Moves a transform's position, scale or rotation linearly from a start to an end value, with
 * repeats. Start makes a record shared by the returned handle and the module's list; Advance steps
 * the listed records and then drops those whose active flag is cleared. The handle writes to the
 * same record, so a kill or a new loop count takes effect at the next step.
 */
#include "platform/tween/tween.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"

namespace platform {

/// One tween's settings and progress.
struct TweenRecord {
    enum class Property { LocalPosition, LocalScale, LocalRotation };
    Ref<Transform> target;
    Property property = Property::LocalPosition;
    Vector3 from, to;  // Euler angles for a rotation
    float duration = 0;
    int loops = 1;  // passes in all; -1 for ever
    LoopType loopType = LoopType::Restart;
    double pass = 0;    // passes completed
    float elapsed = 0;  // seconds into the current pass
    // Once cleared it is not set again: Step clears it at the end or when the target is gone, Kill
    // on request, and Start for a null target.
    bool active = true;

    // The value `t` (0..1) into pass number `pass`.
    Vector3 ValueAt(double passIndex, float t) const {
        Vector3 delta = to - from;
        switch (loopType) {
            case LoopType::Yoyo:
                // Odd passes run backwards: from 0 to 10, pass 1 at t 0.25 gives 7.5.
                if (std::fmod(passIndex, 2.0) >= 1.0) return to - delta * t;
                break;
            case LoopType::Incremental:
                // Completed passes add up: from 0 to 10, pass 2 at t 0.5 gives 25.
                return from + delta * (static_cast<float>(passIndex) + t);
            case LoopType::Restart:
                break;
        }
        return from + delta * t;
    }

    void Apply(Transform* tr, Vector3 v) const {
        switch (property) {
            case Property::LocalPosition:
                tr->SetLocalPosition(v);
                break;
            case Property::LocalScale:
                tr->SetLocalScale(v);
                break;
            case Property::LocalRotation:
                tr->SetLocalEulerAngles(v);
                break;
        }
    }

    // Steps the tween; false once it has ended.
    bool Step(float dt) {
        Transform* tr = target.get();
        if (!active || !tr) return active = false;
        int total = loops < 0 ? -1 : std::max(loops, 1);
        // Written as a negation so that a NaN duration also ends here, before anything is divided
        // by it. An endless tween has no last pass, so it takes the end of pass 0.
        if (!(duration > 0)) {
            Apply(tr, ValueAt(total < 0 ? 0 : total - 1, 1));
            return active = false;
        }
        elapsed += dt;
        if (elapsed >= duration) {
            // A long frame may finish several passes: with duration 0.5 and elapsed 1.2, two
            // passes are counted and about 0.2 seconds carry over into the next, so no time is
            // lost.
            double whole = std::floor(static_cast<double>(elapsed) / duration);
            pass += whole;
            elapsed = static_cast<float>(elapsed - whole * duration);
            // Rounding can leave a remainder just below zero, which would put the value before the
            // start of the pass.
            if (elapsed < 0) elapsed = 0;
        }
        if (total >= 0 && pass >= total) {
            // Lands exactly on the end of the last pass, whatever the overshoot. With 2 passes the
            // index is 1, so a yoyo finishes back at its start value.
            Apply(tr, ValueAt(total - 1, 1));
            return active = false;
        }
        Apply(tr, ValueAt(pass, elapsed / duration));
        return true;
    }
};

bool Tween::IsActive() const {
    // The target is checked too, because the flag stays set until the next step notices that the
    // target has gone.
    return record_ && record_->active && record_->target;
}

void Tween::Kill() {
    // Only marks the record; the module keeps it in its list until the next Advance.
    if (record_) record_->active = false;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (record_) {
        record_->loops = loops < 0 ? -1 : loops;
        record_->loopType = type;
    }
    return *this;
}

void TweenModule::PreLateUpdate() {
    Advance(Time::deltaTime());
}

void TweenModule::Advance(float dt) {
    // Tweens started by a tween's own step wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // The copied pointer keeps the record alive even if the step adds a tween and the vector
        // reallocates.
        std::shared_ptr<TweenRecord> r = tweens_[i];
        r->Step(dt);
    }
    // Erasing waits until the loop is over, so the indices above stay valid.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenRecord>& r) { return !r->active; });
}

size_t TweenModule::activeCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& r) { return r->active && r->target; }));
}

Tween TweenModule::Add(std::shared_ptr<TweenRecord> record) {
    tweens_.push_back(record);
    return Tween(std::move(record));
}

namespace Tweening {

namespace {
Tween Start(Transform* target, TweenRecord::Property property, Vector3 from, Vector3 to,
            float duration) {
    auto r = std::make_shared<TweenRecord>();
    r->target = target;
    r->property = property;
    r->from = from;
    r->to = to;
    r->duration = duration;
    // The caller still gets a handle with a record, so chained calls work; the next Advance drops
    // it.
    if (!target) r->active = false;
    return TweenState().Add(std::move(r));
}
}  // namespace

Tween LocalMove(Transform* target, Vector3 to, float duration) {
    return Start(target, TweenRecord::Property::LocalPosition,
                 target ? target->localPosition() : Vector3(), to, duration);
}

Tween LocalScale(Transform* target, Vector3 to, float duration) {
    return Start(target, TweenRecord::Property::LocalScale,
                 target ? target->localScale() : Vector3(), to, duration);
}

Tween LocalRotate(Transform* target, Vector3 toEuler, float duration, RotateMode mode) {
    Vector3 from = target ? target->localEulerAngles() : Vector3();
    // From 350 to 10 degrees, the end becomes 370, so the linear change covers 20 degrees instead
    // of 340 backwards. The other mode keeps the end angles as given.
    if (mode == RotateMode::Fast) {
        // The short way round on each axis.
        for (int axis = 0; axis < 3; ++axis)
            toEuler[axis] = from[axis] + Mathf::DeltaAngle(from[axis], toEuler[axis]);
    }
    return Start(target, TweenRecord::Property::LocalRotation, from, toEuler, duration);
}

}  // namespace Tweening

}  // namespace platform
