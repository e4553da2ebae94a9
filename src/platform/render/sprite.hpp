// Images the renderers and widgets show. Pictures are scene data built in code, so a texture is
// a small grid of 8-bit RGBA pixels and a sprite shows all of one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.hpp"

namespace platform {

/// A colour channel as a byte: clamped to 0..1, then rounded to the nearest of 0..255 (halves
/// up). Inline, as it runs for every pixel drawn: adding the half in double precision is exact,
/// so this rounds as lround does, without its call.
inline uint8_t ChannelByte(float v) {
    float x = Mathf::Clamp01(v) * 255.0f;
    if (!(x > 0)) return 0;  // and not a number
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(x) + 0.5));
}

enum class TextureWrapMode { Clamp, Repeat };

/// A grid of 8-bit RGBA pixels, at least 1 x 1.
class Texture {
  public:
    Texture(std::string name, int width, int height, Color fill = Color::white());
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixel at (x, y) from the bottom-left corner, clamped to the edges.
    Color GetPixel(int x, int y) const;
    /// Ignored outside the texture; channels are clamped to 0..1.
    void SetPixel(int x, int y, Color c);
    /// Every pixel at once, row by row from the bottom; ignored unless it has width x height.
    void SetPixels(const std::vector<Color>& pixels);
    /// The raw pixels: 4 bytes (RGBA) each, row by row from the bottom.
    const std::vector<uint8_t>& data() const { return pixels_; }
    std::vector<uint8_t>& data() { return pixels_; }
    /// The colour at texture coordinates (u, v) in 0..1 from the bottom-left corner, blended
    /// between the four nearest pixels by their alpha (a clear pixel adds no colour); outside
    /// 0..1 by `wrapMode`.
    Color Sample(float u, float v) const { return Blend(SpanX(u), SpanY(v)); }

    /// The two texel columns (or rows) a coordinate falls between, wrapped or clamped to the
    /// texture, and the weight of the second. Sample is Blend of the spans of u and v; a picture
    /// drawn upright has one span per screen column and one per row, worked out once.
    struct Span {
        int first, second;
        float weight;
    };
    Span SpanX(float u) const { return SpanOf(u, width_); }
    Span SpanY(float v) const { return SpanOf(v, height_); }
    Color Blend(const Span& x, const Span& y) const;

    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  private:
    Span SpanOf(float t, int size) const;

    std::string name_;
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

/// A picture to draw: all of one texture, with its scale and pivot.
class Sprite {
  public:
    /// A sprite showing all of `texture`, `pixelsPerUnit` texels to one world unit.
    Sprite(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f,
           Vector2 pivot = {0.5f, 0.5f});
    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 pivot() const { return pivot_; }
    /// Size in world units.
    Vector2 size() const;

  private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    float pixelsPerUnit_;
    Vector2 pivot_;
};

/// A plain sprite of one colour, for scene data that needs no real picture.
std::shared_ptr<Sprite> MakeSolidSprite(std::string name, int width, int height, Color color,
                                        float pixelsPerUnit = 100.0f);

}  // namespace platform
