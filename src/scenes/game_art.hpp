// The colouring screen's pictures, stamps and icons, drawn in code from simple shapes. Each
// picture is a set of parts; a part is a region (closed paths, a path inside another cutting a
// hole) that gives both its sprite and its collider.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace scenes::art {

using Path = std::vector<platform::Vector2>;

/// A closed circle of `segments` points.
Path Circle(platform::Vector2 centre, float radius, int segments = 48);
/// An ellipse turned by `degrees`.
Path Ellipse(platform::Vector2 centre, float rx, float ry, float degrees = 0, int segments = 48);
/// The axis-aligned rectangle from `min` to `max`.
Path Box(platform::Vector2 min, platform::Vector2 max);
/// A star of `points` tips.
Path Star(platform::Vector2 centre, float outer, float inner, int points = 5);
/// A heart about `size` units across.
Path Heart(platform::Vector2 centre, float size);

/// Bounds of a set of paths.
void Bounds(const std::vector<Path>& paths, platform::Vector2& min, platform::Vector2& max);

/// Paints regions into a texture laid over the area [min, max] at `pixelsPerUnit`.
class Painter {
  public:
    Painter(platform::Vector2 min, platform::Vector2 max, float pixelsPerUnit);
    /// Fills the region (even-odd over all paths) with `colour`, edges smoothed.
    void Fill(const std::vector<Path>& paths, platform::Color colour);
    /// Draws the outlines of every path, `width` units wide.
    void Outline(const std::vector<Path>& paths, float width, platform::Color colour);
    /// The picture so far as a sprite of `name`, its pivot given in 0..1 of its size.
    std::shared_ptr<platform::Sprite> ToSprite(const std::string& name,
                                               platform::Vector2 pivot = {0.5f, 0.5f}) const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Blend(const std::vector<float>& coverage, platform::Color colour);
    platform::Vector2 min_;
    float ppu_;
    int width_, height_;
    std::vector<platform::Color> pixels_;
};

/// A sprite made once per process by `make` and shared afterwards (pictures are read-only
/// scene data).
std::shared_ptr<platform::Sprite> Cached(
    const std::string& key, const std::function<std::shared_ptr<platform::Sprite>()>& make);

}  // namespace scenes::art
