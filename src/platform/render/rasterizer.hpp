// A small software rasterizer: draws what a camera sees (sprites and polylines, in sorting
// order) and what the screen shows (the cameras, then the interface) into an RGBA image, and
// reads and writes such images as PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/math.hpp"
#include "platform/render/sprite.hpp"

namespace platform {

class Camera;

/// 8-bit RGBA pixels, stored row by row from the top (as PNG files keep them).
class RgbaImage {
  public:
    RgbaImage() = default;
    RgbaImage(int width, int height, Color fill = Color::clear());
    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixel at (x, y) counted from the bottom-left corner, as screen pixels are;
    /// clear outside the image.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    /// Sets every pixel to `c`.
    void Fill(Color c);
    /// Blends `c` over the pixel with `c`'s alpha. Inline: it runs for every pixel drawn.
    void BlendPixel(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        float a = Mathf::Clamp01(c.a);
        if (a <= 0) return;
        uint8_t* p = &bytes_[Offset(x, y)];
        if (a == 1) {
            // Opaque: what lay under adds exactly nothing.
            p[0] = ChannelByte(c.r);
            p[1] = ChannelByte(c.g);
            p[2] = ChannelByte(c.b);
            p[3] = 255;
            return;
        }
        auto from = [](uint8_t b) { return static_cast<float>(b) / 255.0f; };
        float dr = from(p[0]), dg = from(p[1]), db = from(p[2]), da = from(p[3]);
        p[0] = ChannelByte(c.r * a + dr * (1 - a));
        p[1] = ChannelByte(c.g * a + dg * (1 - a));
        p[2] = ChannelByte(c.b * a + db * (1 - a));
        p[3] = ChannelByte(a + da * (1 - a));
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

  private:
    size_t Offset(int x, int y) const {
        size_t row = static_cast<size_t>(height_ - 1 - y);
        return (row * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    }
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> bytes_;
};

/// What `camera` frames, at `width` x `height` pixels (its screen's or target's size when 0):
/// its background colour, then every visible sprite and polyline of the loaded and kept scenes
/// on any layer, in ascending sorting order (scene order within one order).
RgbaImage RenderCamera(const Camera& camera, int width = 0, int height = 0);

/// What the screen shows, at `width` x `height` pixels (the screen's size when 0): every
/// enabled camera without a target texture in ascending depth, each clearing by its clear
/// flags and drawing the layers of its culling mask, then the interface: the images and raw
/// images (not the texts) of the root canvases by sorting order, at their screen rectangles.
/// A raw image showing a camera's target texture shows what that camera sees at that moment.
RgbaImage RenderScreen(int width = 0, int height = 0);

/// Draws what `camera` sees, by its clear flags and culling mask, into its target texture;
/// nothing without one.
void RenderToTexture(const Camera& camera);

/// How every PNG is written: no filter and zlib's fastest level, as screenshot tools
/// write, which takes a fraction of the time of the best compression for a somewhat larger file.
inline constexpr int kPngFilter = 0x08;  // PNG_FILTER_NONE
inline constexpr int kPngCompressionLevel = 1;

/// The image as the bytes of a PNG file, or nothing (with `error` set) when it cannot be
/// encoded.
std::optional<std::string> EncodePng(const RgbaImage& image, std::string* error = nullptr);
/// Writes the image as a PNG file through the atomic file write; false with `error` set when
/// it fails.
bool WritePng(const std::filesystem::path& path, const RgbaImage& image,
              std::string* error = nullptr);
/// Largest width or height ReadPng takes; a file claiming more is refused unread.
inline constexpr int kMaxPngSide = 8192;
/// Reads a PNG file as RGBA; nothing when the file is missing, not a readable PNG, or wider or
/// higher than kMaxPngSide.
std::optional<RgbaImage> ReadPng(const std::filesystem::path& path);

}  // namespace platform
