// A fillable part of a picture: a sprite with a 2D collider that fades to its target colour.
#pragma once

#include "platform/platform.hpp"

namespace game {

class ShapePart : public platform::Behaviour {
    PLATFORM_COMPONENT(ShapePart)

    /// The part's drawing order as designed, taken the first time the part is set up.
    int initialSortingOrder = 0;
    /// Draws the part; the part's own renderer unless the scene sets another.
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    /// The colour the sprite fades to.
    platform::Color targetColor = platform::Color::white();
    /// Fade speed per second, shared by every part.
    static float colorLerpSpeed;

    /// Takes the renderer and the designed order (once), then the colour and order stored for
    /// the part in the current picture's drawing state.
    void Start() override;
    /// Fades the sprite towards targetColor by colorLerpSpeed × the smoothed frame time.
    void Update() override;

    /// Takes the renderer and the designed drawing order, once per part; cleaning calls it for
    /// parts that were never shown, so their designed order is known before it is restored.
    void Initialize();
    bool initialized() const { return initialized_; }
    /// The sprite's drawing order goes back to initialSortingOrder.
    void ApplyInitialSortingOrder();
    void SetColor(platform::Color color) { targetColor = color; }
    void ApplyInitialColor() { targetColor = platform::Color::white(); }

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();

  private:
    bool initialized_ = false;
};

}  // namespace game
