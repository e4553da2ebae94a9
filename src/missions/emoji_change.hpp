// Gives the emoji effect's shared material a random emoji each time it is enabled.
#pragma once

#include <memory>
#include <vector>

#include "platform/platform.hpp"

namespace game {

class EmojiChange : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(EmojiChange)

    std::vector<std::shared_ptr<platform::Texture>> emojis;
    /// The material the particles draw with; shared, so every user shows the new emoji.
    platform::MaterialRef emojiParticle;

    /// Sets the material's main texture to an entry of emojis, uniformly at random; an empty
    /// list or no material is logged and changes nothing.
    void OnEnable() override;
};

}  // namespace game
