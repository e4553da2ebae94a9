// Colour gradients: colour keys and alpha keys along 0..1, as the renderers and palettes use them.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/math.hpp"

namespace platform {

/// A colour at a time in 0..1.
struct GradientColorKey {
    Color color;
    float time = 0;
};

/// An alpha at a time in 0..1.
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

/// A colour that varies over 0..1. A renderer holds its own copy; a GradientRef is shared, as
/// the engine's gradients are objects: whoever holds it sees later changes to its keys.
class Gradient {
  public:
    Gradient() = default;
    /// A gradient of one colour (its alpha becomes the one alpha key).
    explicit Gradient(Color c) { SetKeys({{c, 0}}, {{c.a, 0}}); }

    /// Keys are kept sorted by time; an empty list means white, or alpha 1.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// The keys, sorted by time; never empty.
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    /// The colour at `time` (clamped to 0..1): colour and alpha keys blended separately.
    Color Evaluate(float time) const;

    /// Blend mixes linearly between keys; Fixed holds each key's colour up to its time.
    GradientMode mode = GradientMode::Blend;

  private:
    std::vector<GradientColorKey> colorKeys_{{Color::white(), 0}};
    std::vector<GradientAlphaKey> alphaKeys_{{1, 0}};
};

using GradientRef = std::shared_ptr<Gradient>;

/// A new shared gradient of one colour.
inline GradientRef MakeGradient(Color c) {
    return std::make_shared<Gradient>(c);
}

}  // namespace platform
