#include "platform/render/sprite.hpp"

#include <cmath>

namespace platform {

Texture::Texture(std::string name, int width, int height, Color fill)
    : name_(std::move(name)),
      width_(width < 1 ? 1 : width),
      height_(height < 1 ? 1 : height),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Color Texture::GetPixel(int x, int y) const {
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Texture::SetPixels(std::vector<Color> pixels) {
    if (pixels.size() != pixels_.size()) return;
    pixels_ = std::move(pixels);
}

Color Texture::Sample(float u, float v) const {
    if (wrapMode == TextureWrapMode::Repeat) {
        u -= std::floor(u);
        v -= std::floor(v);
    }
    // Pixel centres sit at half-pixel offsets.
    float x = u * static_cast<float>(width_) - 0.5f;
    float y = v * static_cast<float>(height_) - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int px, int py) {
        if (wrapMode == TextureWrapMode::Repeat) {
            px = ((px % width_) + width_) % width_;
            py = ((py % height_) + height_) % height_;
        }
        return GetPixel(px, py);
    };
    Color bottom = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    Color top = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    return bottom * (1 - fy) + top * fy;
}

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit,
               Vector2 pivot)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      pixelsPerUnit_(pixelsPerUnit),
      pivot_(pivot) {}

Vector2 Sprite::size() const {
    if (!texture_ || pixelsPerUnit_ <= 0) return {};
    return {static_cast<float>(texture_->width()) / pixelsPerUnit_,
            static_cast<float>(texture_->height()) / pixelsPerUnit_};
}

std::shared_ptr<Sprite> MakeSolidSprite(std::string name, int width, int height, Color color,
                                        float pixelsPerUnit) {
    auto tex = std::make_shared<Texture>(name, width, height, color);
    return std::make_shared<Sprite>(std::move(name), std::move(tex), pixelsPerUnit);
}

}  // namespace platform
