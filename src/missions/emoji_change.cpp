/*
 * Picks a texture at random on each enable and writes it into a material.
 */
#include "missions/emoji_change.hpp"

namespace game {

using namespace platform;

void EmojiChange::OnEnable() {
    if (emojis.empty() || !emojiParticle) {
        Debug::LogWarning("EmojiChange on '" + name() + "' has " +
                          (emojis.empty() ? "no emojis" : "no material") + "; ignored.");
        return;
    }
    // The upper bound is exclusive for integers, so four emojis give 0 to 3.
    int pick = Random::Range(0, static_cast<int>(emojis.size()));
    emojiParticle->SetMainTexture(emojis[static_cast<size_t>(pick)]);
}

}  // namespace game
