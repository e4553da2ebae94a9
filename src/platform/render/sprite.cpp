#include "platform/render/sprite.hpp"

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
