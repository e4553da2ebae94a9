// A palette entry of a tool: a colour gradient, a stroke texture and an id.
#pragma once

#include <memory>

#include "platform/platform.hpp"

namespace game {

class ToolContent : public platform::Behaviour {
    PLATFORM_COMPONENT(ToolContent)

    /// The entry's colours; its colour is the colour of key 0. Shared: a fill keeps a
    /// reference to it, not a copy.
    platform::GradientRef gradientColor;
    /// Repeated along strokes of a tool with a repeated texture.
    std::shared_ptr<platform::Sprite> sprite;
    /// Strokes and stamps take the entry's colour.
    bool applyColor = true;
    /// Entries with an id of 3 or more try an interstitial when clicked.
    int id = 0;

    /// The colour of key 0 of `gradientColor`; white when the entry has no gradient.
    platform::Color color() const;
    /// The sprite of the entry's own image: what the cursor, the tool button and a stamp show.
    std::shared_ptr<platform::Sprite> imageSprite() const;

    /// Sets the animation flag "RunScale".
    void EnableSelection();
    /// Clears the animation flag "RunScale".
    void DisableSelection();
};

/// The colour of key 0 of a gradient; white for none.
platform::Color KeyColor(const platform::GradientRef& gradient);

}  // namespace game
