// The colouring screen's pictures, stamps and icons, drawn in code from simple shapes. Each
// picture is a set of parts; a part is a region (closed paths, a path inside another cutting a
// hole) that gives both its sprite and its collider.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace scenes::art {

using Path = std::vector<platform::Vector2>;

/// The colour of the book's outlines and icon edges.
inline constexpr platform::Color kInk{0.12f, 0.12f, 0.16f, 1};

/// The key of a cached sprite: its kind and its name ("pencil/Red").
inline std::string Key(const char* kind, const std::string& name) {
    return std::string(kind) + "/" + name;
}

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

/// A shape made of overlapping pieces: the union of `pieces` less the union of `cuts`.
struct Region {
    std::vector<Path> pieces;
    std::vector<Path> cuts;
    /// Inside a piece and outside every cut.
    bool Contains(platform::Vector2 p) const;
};

/// Paints regions into a texture laid over the area [min, max] at `pixelsPerUnit`.
class Painter {
  public:
    Painter(platform::Vector2 min, platform::Vector2 max, float pixelsPerUnit);
    /// Fills the region (even-odd over all paths) with `colour`, edges smoothed.
    void Fill(const std::vector<Path>& paths, platform::Color colour);
    /// Draws the outlines of every path, `width` units wide.
    void Outline(const std::vector<Path>& paths, float width, platform::Color colour);
    /// Fills the region with `colour`, edges smoothed.
    void Fill(const Region& region, platform::Color colour);
    /// Draws the region's own edge only, `width` units wide: no piece's edge inside another
    /// piece, and no cut's edge outside the pieces.
    void Outline(const Region& region, float width, platform::Color colour);
    /// The picture so far as a sprite of `name`, its pivot given in 0..1 of its size.
    std::shared_ptr<platform::Sprite> ToSprite(const std::string& name,
                                               platform::Vector2 pivot = {0.5f, 0.5f}) const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Blend(const std::vector<float>& coverage, platform::Color colour);
    /// Pixel coverage of the region that the paths enclose (even-odd).
    std::vector<float> Coverage(const std::vector<Path>& paths) const;
    /// Adds to `coverage` the stroke along each path, where `keep` accepts the nearest point
    /// of the path.
    void Stroke(const std::vector<Path>& paths, float width,
                const std::function<bool(platform::Vector2)>& keep,
                std::vector<float>& coverage) const;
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
