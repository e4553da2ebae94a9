// A dirt mark of the punishment's cleaning: each wipe fades it and counts once; the third
// takes it away.
#pragma once

#include "platform/platform.hpp"

namespace game {

class FootstepMark : public platform::Behaviour {
    PLATFORM_COMPONENT(FootstepMark)

    /// The mark's own sprite renderer, taken at creation.
    platform::Ref<platform::SpriteRenderer> sr;
    /// How much of the mark is wiped away.
    float fadeAmount = 0;

    void Awake() override;
    /// Fades the mark by 0.4, counts the wipe, and removes a mark that is (nearly) gone.
    void Wipe();
};

}  // namespace game
