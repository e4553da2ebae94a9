/*
 * Draws flat shapes in memory and turns them into soft-edged sprites. The shape functions return
 * point lists, which the painter treats as closed by joining the last point to the first. Each
 * fill or outline first works out a coverage value per pixel, then blends one colour through it
 * into a shared pixel buffer, so later calls paint over earlier ones. Once painting is done the
 * buffer is made into a sprite, and a cache by key lets the same sprite be used again.
 */
#include "scenes/game_art.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace scenes::art {

using namespace platform;

Path Circle(Vector2 centre, float radius, int segments) {
    return Ellipse(centre, radius, radius, 0, segments);
}

// Scales a unit circle by rx and ry, then turns it by `degrees` about the centre. With rx 2, ry 1
// and 90 degrees, the first point moves from (2, 0) to (0, 2).
Path Ellipse(Vector2 centre, float rx, float ry, float degrees, int segments) {
    Path p;
    float c = std::cos(degrees * Mathf::Deg2Rad), s = std::sin(degrees * Mathf::Deg2Rad);
    for (int i = 0; i < segments; ++i) {
        float a = static_cast<float>(i) * 2 * Mathf::PI / static_cast<float>(segments);
        float x = std::cos(a) * rx, y = std::sin(a) * ry;
        p.push_back(centre + Vector2(x * c - y * s, x * s + y * c));
    }
    return p;
}

// The corners go round the edge in order; swapping two neighbours would make the sides cross.
Path Box(Vector2 min, Vector2 max) {
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

// Alternates outer and inner corners, starting with an outer one straight above the centre. Five
// points give ten corners, 36 degrees apart.
Path Star(Vector2 centre, float outer, float inner, int points) {
    Path p;
    for (int i = 0; i < points * 2; ++i) {
        float a = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        p.push_back(centre + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

// The curve spans -16 to 16 in x, so dividing by 32 makes `size` the full width. It isn't centred
// in y: at size 32 the notch is 5 above `centre` and the tip 17 below.
Path Heart(Vector2 centre, float size) {
    Path p;
    for (int i = 0; i < 64; ++i) {
        float t = static_cast<float>(i) * 2 * Mathf::PI / 64;
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back(centre + Vector2(x, y) * (size / 32));
    }
    return p;
}

// Measures the points only, so a caller that outlines the shapes must add room for the stroke.
// Without any points, min stays at +infinity and max at -infinity.
void Bounds(const std::vector<Path>& paths, Vector2& min, Vector2& max) {
    min = {Mathf::Infinity, Mathf::Infinity};
    max = {-Mathf::Infinity, -Mathf::Infinity};
    for (const Path& path : paths)
        for (Vector2 v : path) {
            min = {std::min(min.x, v.x), std::min(min.y, v.y)};
            max = {std::max(max.x, v.x), std::max(max.y, v.y)};
        }
}

// Rounds up so that a partly covered last row or column still gets pixels: 2.05 units at 10 pixels
// per unit give 21. `pixels_` is sized from `width_` and `height_`, which must therefore be
// declared before it.
Painter::Painter(Vector2 min, Vector2 max, float pixelsPerUnit)
    : min_(min),
      ppu_(pixelsPerUnit),
      width_(std::max(1, static_cast<int>(std::ceil((max.x - min.x) * pixelsPerUnit)))),
      height_(std::max(1, static_cast<int>(std::ceil((max.y - min.y) * pixelsPerUnit)))),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::clear()) {}

// Lays the colour over the buffer with alpha that isn't premultiplied, hence the division by outA.
// Alpha 0.5 over alpha 0.5 gives 0.75.
void Painter::Blend(const std::vector<float>& coverage, Color colour) {
    for (size_t i = 0; i < pixels_.size(); ++i) {
        float a = Mathf::Clamp01(coverage[i]) * colour.a;
        if (a <= 0) continue;
        Color& d = pixels_[i];
        float outA = a + d.a * (1 - a);
        auto mix = [&](float s, float dc) {
            return outA > 0 ? (s * a + dc * d.a * (1 - a)) / outA : 0;
        };
        d = {mix(colour.r, d.r), mix(colour.g, d.g), mix(colour.b, d.b), outA};
    }
}

// Finds where the edges cross each sub-scanline and fills between pairs of crossings. All paths
// share one list, so a path inside another cuts a hole.
std::vector<float> Painter::Coverage(const std::vector<Path>& paths) const {
    std::vector<float> coverage(pixels_.size(), 0.0f);
    constexpr int kRows = 4;  // sub-scanlines per pixel row
    std::vector<float> xs;
    for (int y = 0; y < height_; ++y) {
        for (int s = 0; s < kRows; ++s) {
            float wy =
                min_.y + (static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kRows) / ppu_;
            xs.clear();
            for (const Path& path : paths) {
                const size_t n = path.size();
                for (size_t i = 0, j = n - 1; n >= 3 && i < n; j = i++) {
                    Vector2 a = path[i], b = path[j];
                    // Counting only one end as above makes a corner on the scanline count once,
                    // and skips level edges, which would divide by zero.
                    if ((a.y > wy) != (b.y > wy))
                        xs.push_back(a.x + (wy - a.y) * (b.x - a.x) / (b.y - a.y));
                }
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                float p0 = std::clamp((xs[k] - min_.x) * ppu_, 0.0f, static_cast<float>(width_));
                float p1 =
                    std::clamp((xs[k + 1] - min_.x) * ppu_, 0.0f, static_cast<float>(width_));
                // A span from 1.25 to 3.5 adds 0.75 to pixel 1, 1 to pixel 2 and 0.5 to pixel 3,
                // each divided by kRows.
                for (int x = static_cast<int>(p0); x < width_ && static_cast<float>(x) < p1; ++x) {
                    float cover = std::min(static_cast<float>(x + 1), p1) -
                                  std::max(static_cast<float>(x), p0);
                    coverage[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                             static_cast<size_t>(x)] += cover / kRows;
                }
            }
        }
    }
    return coverage;
}

void Painter::Fill(const std::vector<Path>& paths, Color colour) {
    Blend(Coverage(paths), colour);
}

// Raises `coverage`, which must have one entry per pixel, by each pixel's distance to each edge.
// `keep`, if set, is asked about the nearest point on the edge, in world units, so a kept stretch
// has its full width on both sides.
void Painter::Stroke(const std::vector<Path>& paths, float width,
                     const std::function<bool(Vector2)>& keep, std::vector<float>& coverage) const {
    const float half = width * ppu_ * 0.5f;
    for (const Path& path : paths) {
        const size_t n = path.size();
        for (size_t i = 0; n >= 2 && i < n; ++i) {
            Vector2 a = (path[i] - min_) * ppu_, b = (path[(i + 1) % n] - min_) * ppu_;
            int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1)));
            int x1 =
                std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1)));
            int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1)));
            int y1 =
                std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1)));
            Vector2 d = b - a;
            float len2 = d.sqrMagnitude();
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    Vector2 q(static_cast<float>(x) + 0.5f - a.x,
                              static_cast<float>(y) + 0.5f - a.y);
                    // A repeated point gives an edge of no length, drawn as a dot.
                    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(q, d) / len2) : 0;
                    float dist = (q - d * t).magnitude();
                    // Fades over one pixel: with half 2, distance 1.5 gives 1, 2 gives 0.5 and 2.5
                    // gives 0.
                    float c = Mathf::Clamp01(half - dist + 0.5f);
                    if (c <= 0 || (keep && !keep(min_ + (a + d * t) / ppu_))) continue;
                    float& cov = coverage[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                          static_cast<size_t>(x)];
                    // Taking the maximum keeps joints, where two edges overlap, from counting
                    // twice.
                    cov = std::max(cov, c);
                }
        }
    }
}

void Painter::Outline(const std::vector<Path>& paths, float width, Color colour) {
    std::vector<float> coverage(pixels_.size(), 0.0f);
    Stroke(paths, width, nullptr, coverage);
    Blend(coverage, colour);
}

namespace {
// Counts the edges crossed to the right of p; an odd number means inside. Paths of fewer than
// three points contain nothing.
bool Inside(const Path& path, Vector2 p) {
    bool in = false;
    const size_t n = path.size();
    for (size_t i = 0, j = n - 1; n >= 3 && i < n; j = i++) {
        Vector2 a = path[i], b = path[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

// Inside any path of `paths` but the one at `skip`.
bool InsideAny(const std::vector<Path>& paths, Vector2 p, const Path* skip = nullptr) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const Path& path) { return &path != skip && Inside(path, p); });
}
}  // namespace

bool Region::Contains(Vector2 p) const {
    return InsideAny(pieces, p) && !InsideAny(cuts, p);
}

// Passing all pieces to Coverage at once would turn their overlaps into holes.
void Painter::Fill(const Region& region, Color colour) {
    // Each piece alone, so overlaps count once; the cuts take their share away.
    std::vector<float> coverage(pixels_.size(), 0.0f), cut(pixels_.size(), 0.0f);
    for (const Path& piece : region.pieces) {
        std::vector<float> one = Coverage({piece});
        for (size_t i = 0; i < coverage.size(); ++i)
            coverage[i] = std::max(coverage[i], one[i]);
    }
    for (const Path& hole : region.cuts) {
        std::vector<float> one = Coverage({hole});
        for (size_t i = 0; i < cut.size(); ++i)
            cut[i] = std::max(cut[i], one[i]);
    }
    // Pieces covering 0.8 and 0.5 of a pixel count as 0.8; a cut of 0.25 leaves 0.6.
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = Mathf::Clamp01(coverage[i]) * (1 - Mathf::Clamp01(cut[i]));
    Blend(coverage, colour);
}

// Draws only the border of the combined shape: piece edges outside the other pieces and the cuts,
// and cut edges inside a piece but outside the other cuts. The path being drawn is skipped by
// address, so the loops must use references into `region`, not copies.
void Painter::Outline(const Region& region, float width, Color colour) {
    std::vector<float> coverage(pixels_.size(), 0.0f);
    for (const Path& piece : region.pieces)
        Stroke(
            {piece}, width,
            [&](Vector2 q) {
                return !InsideAny(region.pieces, q, &piece) && !InsideAny(region.cuts, q);
            },
            coverage);
    for (const Path& hole : region.cuts)
        Stroke(
            {hole}, width,
            [&](Vector2 q) {
                return InsideAny(region.pieces, q) && !InsideAny(region.cuts, q, &hole);
            },
            coverage);
    Blend(coverage, colour);
}

std::shared_ptr<Sprite> Painter::ToSprite(const std::string& name, Vector2 pivot) const {
    auto tex = std::make_shared<Texture>(name, width_, height_, Color::clear());
    tex->SetPixels(pixels_);
    return std::make_shared<Sprite>(name, std::move(tex), ppu_, pivot);
}

// Calls `make` only while the key has no sprite; a null result is tried again next time. The key
// must cover everything that changes the picture, since a later call with the same key gets the
// first sprite.
std::shared_ptr<Sprite> Cached(const std::string& key,
                               const std::function<std::shared_ptr<Sprite>()>& make) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    auto& s = cache[key];
    if (!s) s = make();
    return s;
}

}  // namespace scenes::art
