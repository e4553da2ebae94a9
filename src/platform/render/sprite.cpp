/*
 * Keeps pictures as rows of RGBA bytes starting at the bottom, and turns them into colours and
 * back. Writing goes through ChannelByte, reading scales by kByte. Sampling runs in two stages:
 * SpanOf picks two neighbouring texels and a weight on each axis, then Blend mixes the four texels
 * where the spans cross.
 */
#include "platform/render/sprite.hpp"

#include <cmath>

namespace platform {

namespace {
constexpr float kByte = 1.0f / 255.0f;
}  // namespace

Texture::Texture(std::string name, int width, int height, Color fill)
    : name_(std::move(name)), width_(width < 1 ? 1 : width), height_(height < 1 ? 1 : height) {
    // Sized from the clamped members, not the parameters: a request for 0 x 5 gives 1 x 5 pixels,
    // 20 bytes.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    const uint8_t px[4] = {ChannelByte(fill.r), ChannelByte(fill.g), ChannelByte(fill.b),
                           ChannelByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            pixels_[i + static_cast<size_t>(k)] = px[k];
}

Color Texture::GetPixel(int x, int y) const {
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                 4];
    return {p[0] * kByte, p[1] * kByte, p[2] * kByte, p[3] * kByte};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                 4];
    p[0] = ChannelByte(c.r);
    p[1] = ChannelByte(c.g);
    p[2] = ChannelByte(c.b);
    p[3] = ChannelByte(c.a);
}

void Texture::SetPixels(const std::vector<Color>& pixels) {
    // A list of the wrong length changes nothing at all; a 2 x 2 texture takes exactly 4 colours
    // for its 16 bytes.
    if (pixels.size() * 4 != pixels_.size()) return;
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels_[i * 4] = ChannelByte(pixels[i].r);
        pixels_[i * 4 + 1] = ChannelByte(pixels[i].g);
        pixels_[i * 4 + 2] = ChannelByte(pixels[i].b);
        pixels_[i * 4 + 3] = ChannelByte(pixels[i].a);
    }
}

Texture::Span Texture::SpanOf(float t, int size) const {
    // Keeps only the fraction, so 1.25 and -0.75 both sample at 0.25.
    if (wrapMode == TextureWrapMode::Repeat) t -= std::floor(t);
    // Pixel centres sit at half-pixel offsets.
    float x = t * static_cast<float>(size) - 0.5f;
    // Floor, not truncation, keeps the weight from going negative left of the first centre: with t
    // 0 and size 4, x is -0.5, giving texels -1 and 0 at weight 0.5.
    int x0 = static_cast<int>(std::floor(x));
    Span span{x0, x0 + 1, x - static_cast<float>(x0)};
    for (int* i : {&span.first, &span.second}) {
        // Adding the size turns C++'s negative remainder positive: -1 of 4 becomes 3, the opposite
        // edge. In Clamp mode the next line makes it 0.
        if (wrapMode == TextureWrapMode::Repeat) *i = ((*i % size) + size) % size;
        *i = Mathf::Clamp(*i, 0, size - 1);
    }
    return span;
}

Color Texture::Blend(const Span& sx, const Span& sy) const {
    auto texel = [&](int px, int py) {
        return &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(width_) +
                         static_cast<size_t>(px)) *
                        4];
    };
    const uint8_t* p00 = texel(sx.first, sy.first);
    const uint8_t* p10 = texel(sx.second, sy.first);
    const uint8_t* p01 = texel(sx.first, sy.second);
    const uint8_t* p11 = texel(sx.second, sy.second);
    // Between four clear pixels the blend below comes to clear exactly; most of an outline
    // layer is such, so it is answered at once.
    if ((p00[3] | p10[3] | p01[3] | p11[3]) == 0) return Color::clear();
    // Blended with premultiplied alpha, so a clear neighbour's colour (often black) does not
    // darken the edge of what is drawn; the result is straight alpha again.
    auto pre = [](const uint8_t* p) {
        float a = p[3] * kByte;
        return Color(p[0] * kByte * a, p[1] * kByte * a, p[2] * kByte * a, a);
    };
    const float fx = sx.weight, fy = sy.weight;
    Color bottom = pre(p00) * (1 - fx) + pre(p10) * fx;
    Color top = pre(p01) * (1 - fx) + pre(p11) * fx;
    Color c = bottom * (1 - fy) + top * fy;
    // Texels that are not all clear can still blend to zero alpha, when the visible ones have
    // weight 0, and the division below must not see that. Otherwise opaque red halfway to a clear
    // texel blends to red 0.5, alpha 0.5, and is divided back to full red at half alpha.
    if (c.a <= 0) return Color::clear();
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit,
               Vector2 pivot)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      pixelsPerUnit_(pixelsPerUnit),
      pivot_(pivot) {}

Vector2 Sprite::size() const {
    // A missing texture or a scale of zero or less is answered before the division; 200 pixels at
    // 100 per unit give 2 units.
    if (!texture_ || pixelsPerUnit_ <= 0) return {};
    return {static_cast<float>(texture_->width()) / pixelsPerUnit_,
            static_cast<float>(texture_->height()) / pixelsPerUnit_};
}

std::shared_ptr<Sprite> MakeSolidSprite(std::string name, int width, int height, Color color,
                                        float pixelsPerUnit) {
    // The texture copies the name first, because the next line moves it into the sprite.
    auto tex = std::make_shared<Texture>(name, width, height, color);
    return std::make_shared<Sprite>(std::move(name), std::move(tex), pixelsPerUnit);
}

}  // namespace platform
