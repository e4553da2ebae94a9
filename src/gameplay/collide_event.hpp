// A physical object that makes a noise when it hits something hard enough: it plays its sound
// where it is and calls the mother there through its EnemyCall.
#pragma once

#include "platform/platform.hpp"

namespace game {

class CollideEvent : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(CollideEvent)

    /// Played once where the object hits.
    platform::AudioClipRef collideSound;

    /// Relative speeds at or below this many metres per second are silent.
    static constexpr float kNoiseSpeed = 2.0f;

    /// A hit faster than kNoiseSpeed plays the sound and calls the mother.
    void OnCollisionEnter(const platform::Collision& collision) override;

  private:
    bool warnedNoCall_ = false;
};

}  // namespace game
