// The press animation of one key or toy of the piano board: a move, scale or turn from a start
// value to an end value, with the note particles, a cat picture and the star burst.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class TweenAnimator : public platform::Behaviour {
    PLATFORM_COMPONENT(TweenAnimator)

    enum class AnimationType { Move = 0, Scale = 1, Rotate = 2 };

    AnimationType animationType = AnimationType::Move;
    /// Start position, scale or angles (degrees), applied at once on a press.
    platform::Vector3 fromValue;
    /// End value of the tween.
    platform::Vector3 toValue;
    /// Seconds of one pass.
    float duration = 1;
    bool useLoop = false;
    platform::LoopType loopType = platform::LoopType::Yoyo;
    /// Passes when useLoop is set; -1 for ever.
    int loopCount = -1;
    /// The tween of the last press.
    platform::Tween currentTween;
    /// Play the note particles on a press.
    bool Musiceffect = false;
    /// Each carries a ParticleColorChanger.
    std::vector<platform::Ref<platform::ParticleSystem>> musicParticles;
    /// Show a cat picture on a press.
    bool CatEffect = false;
    /// Which picture of CatPngEffect.CatPng.
    int catPng = 0;
    /// The star burst, taken from the piano controller when the scene starts.
    platform::Ref<platform::GameObject> particleEffect;

    void Start() override;
    /// Kills the running tween where it is, jumps to fromValue and tweens to toValue, then
    /// the effects: note particles, cat picture, the star burst at the touch point.
    void PlayAnimation();
};

}  // namespace game
