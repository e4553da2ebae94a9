#include "platform/render/rasterizer.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/core/game_object.hpp"
#include "platform/device/device.hpp"
#include "platform/files/files.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui.hpp"

namespace platform {

// ---- image ----------------------------------------------------------------------------------

namespace {
float FromByte(uint8_t b) {
    return static_cast<float>(b) / 255.0f;
}
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

RgbaImage::RgbaImage(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
    bytes_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    Fill(fill);
}

void RgbaImage::Fill(Color c) {
    const uint8_t px[4] = {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a)};
    for (size_t i = 0; i < bytes_.size(); i += 4)
        std::memcpy(&bytes_[i], px, 4);
}

Color RgbaImage::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = &bytes_[Offset(x, y)];
    return {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3])};
}

void RgbaImage::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &bytes_[Offset(x, y)];
    p[0] = ChannelByte(c.r);
    p[1] = ChannelByte(c.g);
    p[2] = ChannelByte(c.b);
    p[3] = ChannelByte(c.a);
}

// ---- drawing --------------------------------------------------------------------------------

namespace {

struct Point2 {
    float x = 0, y = 0;
};

// World positions to image pixels, through the camera and the image's scale.
class Projection {
  public:
    Projection(const Camera& camera, int width, int height)
        : camera_(camera),
          sx_(static_cast<float>(width) / static_cast<float>(std::max(1, camera.pixelWidth()))),
          sy_(static_cast<float>(height) / static_cast<float>(std::max(1, camera.pixelHeight()))),
          height_(height) {}

    Point2 operator()(Vector3 world) const {
        Vector3 s = camera_.WorldToScreenPoint(world);
        return {s.x * sx_, s.y * sy_};
    }
    /// Image pixels per world unit at a world point (for line widths).
    float PixelsPerUnit(Vector3 world) const {
        if (camera_.orthographic)
            return camera_.orthographicSize > 0
                       ? static_cast<float>(height_) / (2.0f * camera_.orthographicSize)
                       : 0.0f;
        Vector3 s = camera_.WorldToScreenPoint(world);
        float half = std::tan(camera_.fieldOfView * 0.5f * Mathf::Deg2Rad) * s.z;
        return half > 0 ? static_cast<float>(height_) / (2.0f * half) : 0.0f;
    }

  private:
    const Camera& camera_;
    float sx_, sy_;
    int height_;
};

struct PixelBox {
    int x0, y0, x1, y1;  // inclusive
    bool empty() const { return x1 < x0 || y1 < y0; }
};

PixelBox Clip(float minX, float minY, float maxX, float maxY, int width, int height) {
    return {std::max(0, static_cast<int>(std::floor(minX))),
            std::max(0, static_cast<int>(std::floor(minY))),
            std::min(width - 1, static_cast<int>(std::ceil(maxX))),
            std::min(height - 1, static_cast<int>(std::ceil(maxY)))};
}

// The image pixels the parallelogram o + u·ex + v·ey (u, v in 0..1) may touch.
PixelBox QuadBox(Point2 o, Point2 ex, Point2 ey, const RgbaImage& image) {
    float xs[4] = {o.x, o.x + ex.x, o.x + ey.x, o.x + ex.x + ey.x};
    float ys[4] = {o.y, o.y + ex.y, o.y + ey.y, o.y + ex.y + ey.y};
    return Clip(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4),
                *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4), image.width(),
                image.height());
}

// Blends the parallelogram o + u·ex + v·ey (u, v in 0..1, image pixels) into the image, each
// pixel coloured by `colourAt(u, v)`.
template <class ColourAt>
void FillQuad(RgbaImage& image, Point2 o, Point2 ex, Point2 ey, const ColourAt& colourAt) {
    float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-9f) return;
    PixelBox box = QuadBox(o, ex, ey, image);
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) {
            float qx = static_cast<float>(x) + 0.5f - o.x, qy = static_cast<float>(y) + 0.5f - o.y;
            float u = (qx * ey.y - qy * ey.x) / det;
            float v = (ex.x * qy - ex.y * qx) / det;
            if (u < 0 || u > 1 || v < 0 || v > 1) continue;
            image.BlendPixel(x, y, colourAt(u, v));
        }
    }
}

// FillQuad of a texture tinted by `tint`. An upright quad (its edges along the image's axes)
// has u the same down each column and v the same along each row, so their texel spans are
// worked out once per column and per row: the same numbers the pixel-by-pixel way comes to,
// in a fraction of the time.
void FillTexturedQuad(RgbaImage& image, Point2 o, Point2 ex, Point2 ey, const Texture& tex,
                      Color tint) {
    float det = ex.x * ey.y - ex.y * ey.x;
    bool finite = std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(det);
    if (ex.y != 0 || ey.x != 0 || !finite || std::fabs(det) < 1e-9f) {
        FillQuad(image, o, ex, ey,
                 [&](float u, float v) { return Multiply(tex.Sample(u, v), tint); });
        return;
    }
    PixelBox box = QuadBox(o, ex, ey, image);
    if (box.empty()) return;
    // With ey.x and ex.y zero, the other pixel coordinate only adds a zero to u and v.
    const float qy0 = static_cast<float>(box.y0) + 0.5f - o.y;
    const float qx0 = static_cast<float>(box.x0) + 0.5f - o.x;
    std::vector<Texture::Span> columns;
    std::vector<int> columnX;
    for (int x = box.x0; x <= box.x1; ++x) {
        float qx = static_cast<float>(x) + 0.5f - o.x;
        float u = (qx * ey.y - qy0 * ey.x) / det;
        if (u < 0 || u > 1) continue;
        columns.push_back(tex.SpanX(u));
        columnX.push_back(x);
    }
    if (columns.empty()) return;
    for (int y = box.y0; y <= box.y1; ++y) {
        float qy = static_cast<float>(y) + 0.5f - o.y;
        float v = (ex.x * qy - ex.y * qx0) / det;
        if (v < 0 || v > 1) continue;
        const Texture::Span row = tex.SpanY(v);
        for (size_t i = 0; i < columns.size(); ++i)
            image.BlendPixel(columnX[i], y, Multiply(tex.Blend(columns[i], row), tint));
    }
}

void DrawSprite(const SpriteRenderer& r, const Projection& project, RgbaImage& image) {
    const Sprite* sprite = r.sprite.get();
    if (!sprite || !sprite->texture()) return;
    const Texture& tex = *sprite->texture();
    Vector2 size = sprite->size(), pivot = sprite->pivot();
    Vector3 local0(-pivot.x * size.x, -pivot.y * size.y, 0);
    const Transform* t = r.transform();
    Point2 o = project(t->TransformPoint(local0));
    Point2 px = project(t->TransformPoint(local0 + Vector3(size.x, 0, 0)));
    Point2 py = project(t->TransformPoint(local0 + Vector3(0, size.y, 0)));
    Color tint = r.color;
    if (r.material) tint = Multiply(tint, r.material->color);
    FillTexturedQuad(image, o, {px.x - o.x, px.y - o.y}, {py.x - o.x, py.y - o.y}, tex, tint);
}

// Per-pixel coverage of one polyline, so overlapping segments of one line blend only once. It
// covers one band of rows of the line's bounds at a time, so its buffers stay small whatever
// the line's or the image's size.
class LineCoverage {
  public:
    /// Rows of one band.
    static constexpr int kBandRows = 64;

    /// Starts a band: the pixels with x0 <= x <= x1 and y0 <= y <= y1 (at most kBandRows rows).
    void Begin(int x0, int y0, int x1, int y1) {
        x0_ = x0;
        y0_ = y0;
        width_ = x1 - x0 + 1;
        size_t n = static_cast<size_t>(width_) * static_cast<size_t>(y1 - y0 + 1);
        if (coverage_.size() < n) {
            coverage_.resize(n, 0.0f);
            colour_.resize(n);
        }
    }
    void Offer(int x, int y, float cover, Color c) {
        size_t i = static_cast<size_t>(y - y0_) * static_cast<size_t>(width_) +
                   static_cast<size_t>(x - x0_);
        if (cover <= coverage_[i]) return;
        if (coverage_[i] == 0) touched_.push_back(i);
        coverage_[i] = cover;
        colour_[i] = c;
    }
    /// Blends the band into the image and clears the buffers it used.
    void Flush(RgbaImage& image) {
        for (size_t i : touched_) {
            int x = x0_ + static_cast<int>(i % static_cast<size_t>(width_));
            int y = y0_ + static_cast<int>(i / static_cast<size_t>(width_));
            Color c = colour_[i];
            c.a *= coverage_[i];
            image.BlendPixel(x, y, c);
            coverage_[i] = 0;
        }
        touched_.clear();
    }

  private:
    int x0_ = 0, y0_ = 0, width_ = 0;
    std::vector<float> coverage_;
    std::vector<Color> colour_;
    std::vector<size_t> touched_;
};

// A flat end: the half-plane through an end point, facing along the line's direction there.
// It reaches only as far as the end's round joins could bulge, so a stroke that later passes
// behind its own end is not cut there.
struct EndCut {
    Point2 at;
    Point2 inward;  // unit vector into the line
    float reach2 = 0;
    /// Antialiased coverage of a pixel centre: 1 inside, 0 beyond the cut.
    float Cover(float x, float y) const {
        float dx = x - at.x, dy = y - at.y;
        if (dx * dx + dy * dy > reach2) return 1;
        return Mathf::Clamp01(dx * inward.x + dy * inward.y + 0.5f);
    }
};

void DrawLine(const LineRenderer& r, const Projection& project, LineCoverage& cover,
              RgbaImage& image) {
    const auto& pts = r.positions();
    const int n = static_cast<int>(pts.size());
    if (n < 2) return;
    std::vector<Vector3> world(pts.begin(), pts.end());
    if (!r.useWorldSpace)
        for (auto& p : world)
            p = r.transform()->TransformPoint(p);
    // Length share of each point, for the widths, the gradient and a stretched texture.
    std::vector<float> along(static_cast<size_t>(n), 0.0f);
    float total = 0;
    for (int i = 1; i < n; ++i) {
        total +=
            Vector3::Distance(world[static_cast<size_t>(i - 1)], world[static_cast<size_t>(i)]);
        along[static_cast<size_t>(i)] = total;
    }
    std::vector<float> distance = along;
    for (auto& a : along)
        a = total > 0 ? a / total : 0.0f;
    const float ppu = project.PixelsPerUnit(world[0]);
    const Texture* tex = r.material ? r.material->mainTexture().get() : nullptr;
    Color tint = r.material ? r.material->color : Color::white();
    std::vector<Point2> screen(static_cast<size_t>(n));
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = project(world[i]);

    // Flat ends cut every segment, not only the end ones: smoothing leaves end segments shorter
    // than the half-width, so the round join of a neighbour would show past the end. The cuts
    // face along the first and the last segments that have a direction; a line with none (a
    // press held still) has no length and draws nothing.
    const bool roundEnds = r.numCapVertices > 0;
    EndCut startCut{}, endCut{};
    if (!roundEnds) {
        auto direction = [&](size_t from, size_t to, Point2& out) {
            float dx = screen[to].x - screen[from].x, dy = screen[to].y - screen[from].y;
            float len = std::sqrt(dx * dx + dy * dy);
            if (len < 1e-4f) return false;
            out = {dx / len, dy / len};
            return true;
        };
        bool found = false;
        for (size_t i = 0; i + 1 < screen.size() && !found; ++i)
            found = direction(i, i + 1, startCut.inward);
        if (!found) return;
        for (size_t i = screen.size() - 1; i > 0; --i)
            if (direction(i, i - 1, endCut.inward)) break;
        startCut.at = screen.front();
        endCut.at = screen.back();
        auto reach2 = [&](int index, float share) {
            float w = r.WidthAt(index, share) * ppu + 1.5f;  // twice the half-width, and a pixel
            return w * w;
        };
        startCut.reach2 = reach2(0, 0);
        endCut.reach2 = reach2(n - 1, 1);
    }

    // Each segment's pixel box, and the line's bounds.
    std::vector<PixelBox> boxes(static_cast<size_t>(n - 1));
    PixelBox bounds{image.width(), image.height(), -1, -1};
    for (int k = 0; k + 1 < n; ++k) {
        size_t i0 = static_cast<size_t>(k), i1 = i0 + 1;
        Point2 a = screen[i0], b = screen[i1];
        float w0 = r.WidthAt(k, along[i0]) * ppu * 0.5f;
        float w1 = r.WidthAt(k + 1, along[i1]) * ppu * 0.5f;
        float reach = std::max(w0, w1) + 1.0f;
        PixelBox& box = boxes[i0];
        box =
            Clip(std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                 std::max(a.y, b.y) + reach, image.width(), image.height());
        if (box.empty()) continue;
        bounds = {std::min(bounds.x0, box.x0), std::min(bounds.y0, box.y0),
                  std::max(bounds.x1, box.x1), std::max(bounds.y1, box.y1)};
    }
    if (bounds.empty()) return;

    for (int band = bounds.y0; band <= bounds.y1; band += LineCoverage::kBandRows) {
        const int bandEnd = std::min(bounds.y1, band + LineCoverage::kBandRows - 1);
        cover.Begin(bounds.x0, band, bounds.x1, bandEnd);
        for (int k = 0; k + 1 < n; ++k) {
            size_t i0 = static_cast<size_t>(k), i1 = i0 + 1;
            PixelBox box = boxes[i0];
            box.y0 = std::max(box.y0, band);
            box.y1 = std::min(box.y1, bandEnd);
            if (box.empty()) continue;
            Point2 a = screen[i0], b = screen[i1];
            float w0 = r.WidthAt(k, along[i0]) * ppu * 0.5f;
            float w1 = r.WidthAt(k + 1, along[i1]) * ppu * 0.5f;
            Color c0 = Multiply(r.colorGradient.Evaluate(along[i0]), tint);
            Color c1 = Multiply(r.colorGradient.Evaluate(along[i1]), tint);
            float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            float len = std::sqrt(len2);
            for (int y = box.y0; y <= box.y1; ++y) {
                for (int x = box.x0; x <= box.x1; ++x) {
                    float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    float qx = px - a.x, qy = py - a.y;
                    float raw = len2 > 0 ? (qx * dx + qy * dy) / len2 : 0.0f;
                    float t = Mathf::Clamp01(raw);
                    float ex = qx - dx * t, ey = qy - dy * t;
                    float dist = std::sqrt(ex * ex + ey * ey);
                    float half = Mathf::LerpUnclamped(w0, w1, t);
                    float c = Mathf::Clamp01(half - dist + 0.5f);
                    if (!roundEnds && c > 0) c *= startCut.Cover(px, py) * endCut.Cover(px, py);
                    if (c <= 0) continue;
                    Color col = Color::Lerp(c0, c1, t);
                    if (tex) {
                        float side = len > 0 ? (qx * dy - qy * dx) / len : 0.0f;
                        float v = half > 0 ? 0.5f + side / (2 * half) : 0.5f;
                        float u = 0;
                        float d = Mathf::LerpUnclamped(distance[i0], distance[i1], t);
                        switch (r.textureMode) {
                            case LineTextureMode::Stretch:
                                u = Mathf::LerpUnclamped(along[i0], along[i1], t);
                                break;
                            case LineTextureMode::Tile: {
                                float wu = ppu > 0 ? 2 * half / ppu : 0;
                                u = wu > 0 ? d / wu : 0;
                                break;
                            }
                            case LineTextureMode::DistributePerSegment:
                                u = (static_cast<float>(k) + t) / static_cast<float>(n - 1);
                                break;
                            case LineTextureMode::RepeatPerSegment:
                                u = static_cast<float>(k) + t;
                                break;
                        }
                        if (r.textureMode != LineTextureMode::Stretch &&
                            r.textureMode != LineTextureMode::DistributePerSegment)
                            u -= std::floor(u);
                        col = Multiply(col, tex->Sample(u, Mathf::Clamp01(v)));
                    }
                    cover.Offer(x, y, c, col);
                }
            }
        }
        cover.Flush(image);
    }
}

// Every visible sprite and polyline on the layers of `layerMask`, in ascending sorting order.
void DrawWorld(const Camera& camera, RgbaImage& image, int layerMask) {
    Projection project(camera, image.width(), image.height());
    std::vector<Renderer*> drawn;
    VisitSceneObjects(false, [&](GameObject* g) {
        if ((layerMask & LayerBit(g->layer())) == 0) return true;
        for (Renderer* r : g->GetComponents<Renderer>())
            if (r->visible()) drawn.push_back(r);
        return true;
    });
    std::stable_sort(drawn.begin(), drawn.end(), [](const Renderer* a, const Renderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    LineCoverage cover;
    for (Renderer* r : drawn) {
        if (auto* s = dynamic_cast<SpriteRenderer*>(r))
            DrawSprite(*s, project, image);
        else if (auto* l = dynamic_cast<LineRenderer*>(r))
            DrawLine(*l, project, cover, image);
    }
}

// A camera's own drawing: its clear, then the layers of its culling mask.
void DrawCamera(const Camera& camera, RgbaImage& image) {
    if (camera.clearFlags == CameraClearFlags::Skybox ||
        camera.clearFlags == CameraClearFlags::SolidColor)
        image.Fill(
            camera.backgroundColor);  // in place: a second screen-sized image is no small thing
    DrawWorld(camera, image, camera.cullingMask);
}

// The interface over what the cameras drew: the images and raw images of the root canvases in
// ascending sorting order, each canvas in hierarchy order (later objects over earlier ones).
class InterfacePass {
  public:
    explicit InterfacePass(RgbaImage& image)
        : image_(image),
          sx_(static_cast<float>(image.width()) / static_cast<float>(std::max(1, Screen::width()))),
          sy_(static_cast<float>(image.height()) /
              static_cast<float>(std::max(1, Screen::height()))) {}

    void Run() {
        std::vector<Canvas*> canvases;
        for (Canvas* c : FindObjectsOfType<Canvas>())
            if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
        std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder < b->sortingOrder;
        });
        for (Canvas* canvas : canvases)
            canvas->gameObject()->VisitTree(false, [&](const GameObject* g) {
                if (const RectTransform* rt = g->GetComponent<RectTransform>())
                    for (Graphic* graphic : g->GetComponents<Graphic>())
                        if (graphic->isActiveAndEnabled()) Draw(*graphic, *rt);
                return true;
            });
    }

  private:
    void Draw(const Graphic& graphic, const RectTransform& rt) {
        const Texture* tex = nullptr;
        if (auto* image = dynamic_cast<const Image*>(&graphic)) {
            if (image->sprite) tex = image->sprite->texture().get();
        } else if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
            tex = raw->texture.get();
            if (tex) RenderCameraFor(raw->texture);
        } else {
            return;  // texts are not drawn
        }
        Color tint = graphic.color;
        if (tint.a <= 0) return;
        // The rectangle's corners on screen, turned about its pivot by the object's rotation.
        Rect r = rt.rect();
        Vector2 pivot = rt.LocalToScreen({0, 0});
        float turn = rt.transform()->rotation().eulerAngles().z * Mathf::Deg2Rad;
        float cs = std::cos(turn), sn = std::sin(turn);
        auto corner = [&](float lx, float ly) {
            Vector2 p = rt.LocalToScreen({lx, ly}) - pivot;
            return Point2{(pivot.x + p.x * cs - p.y * sn) * sx_,
                          (pivot.y + p.x * sn + p.y * cs) * sy_};
        };
        Point2 o = corner(r.x, r.y), px = corner(r.x + r.width, r.y),
               py = corner(r.x, r.y + r.height);
        Point2 ex{px.x - o.x, px.y - o.y}, ey{py.x - o.x, py.y - o.y};
        if (tex)
            FillTexturedQuad(image_, o, ex, ey, *tex, tint);
        else
            FillQuad(image_, o, ex, ey, [&](float, float) { return tint; });
    }

    // A raw image that shows a camera's target texture shows what that camera sees now.
    void RenderCameraFor(const std::shared_ptr<Texture>& texture) {
        if (!rendered_.insert(texture.get()).second) return;
        for (Camera* camera : FindObjectsOfType<Camera>())
            if (camera->isActiveAndEnabled() && camera->targetTexture == texture) {
                RenderToTexture(*camera);
                return;
            }
    }

    RgbaImage& image_;
    float sx_, sy_;
    std::set<const Texture*> rendered_;
};

}  // namespace

RgbaImage RenderCamera(const Camera& camera, int width, int height) {
    if (width <= 0) width = camera.pixelWidth();
    if (height <= 0) height = camera.pixelHeight();
    RgbaImage image(width, height, camera.backgroundColor);
    if (width <= 0 || height <= 0) return image;
    DrawWorld(camera, image, ~0);
    return image;
}

void RenderToTexture(const Camera& camera) {
    Texture* tex = camera.targetTexture.get();
    if (!tex) return;
    RgbaImage image(tex->width(), tex->height());
    DrawCamera(camera, image);
    // Image rows run from the top, texture rows from the bottom.
    const size_t row = static_cast<size_t>(tex->width()) * 4;
    for (int y = 0; y < tex->height(); ++y)
        std::memcpy(&tex->data()[static_cast<size_t>(y) * row],
                    &image.bytes()[static_cast<size_t>(tex->height() - 1 - y) * row], row);
}

RgbaImage RenderScreen(int width, int height) {
    if (width <= 0) width = Screen::width();
    if (height <= 0) height = Screen::height();
    RgbaImage image(width, height, Color::black());
    if (width <= 0 || height <= 0) return image;
    std::vector<Camera*> cameras;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && !c->targetTexture) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras)
        DrawCamera(*c, image);
    InterfacePass(image).Run();
    return image;
}

// ---- PNG ------------------------------------------------------------------------------------

static_assert(kPngFilter == PNG_FILTER_NONE);

namespace {
struct PngOutput {
    std::string data;
    std::string error;
};

void AppendPng(png_structp png, png_bytep bytes, png_size_t size) {
    static_cast<PngOutput*>(png_get_io_ptr(png))->data.append(reinterpret_cast<char*>(bytes), size);
}

[[noreturn]] void PngFailed(png_structp png, png_const_charp message) {
    static_cast<PngOutput*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// libpng returns here by a long jump on failure, so nothing in this frame has a destructor.
bool EncodeInto(PngOutput& out, const RgbaImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, PngFailed, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, AppendPng, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kPngFilter);
    png_set_compression_level(png, kPngCompressionLevel);
    png_write_info(png, info);
    const size_t row = static_cast<size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.bytes().data() + static_cast<size_t>(y) * row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

std::optional<std::string> EncodePng(const RgbaImage& image, std::string* error) {
    if (image.width() <= 0 || image.height() <= 0) {
        if (error) *error = "the image is empty";
        return std::nullopt;
    }
    PngOutput out;
    // A fast setting compresses an interface picture to about a tenth of its pixels.
    out.data.reserve(image.bytes().size() / 8);
    if (!EncodeInto(out, image)) {
        if (error)
            *error = "the PNG encoder failed: " + (out.error.empty() ? "no memory" : out.error);
        return std::nullopt;
    }
    return std::move(out.data);
}

bool WritePng(const std::filesystem::path& path, const RgbaImage& image, std::string* error) {
    std::optional<std::string> data = EncodePng(image, error);
    return data && WriteFileAtomic(path, *data, error);
}

std::optional<RgbaImage> ReadPng(const std::filesystem::path& path) {
    std::optional<std::string> data = ReadWholeFile(path);
    if (!data || data->size() < 8 ||
        png_sig_cmp(reinterpret_cast<png_const_bytep>(data->data()), 0, 8) != 0)
        return std::nullopt;
    png_image decoded;
    std::memset(&decoded, 0, sizeof decoded);
    decoded.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&decoded, data->data(), data->size()))
        return std::nullopt;
    // The header's size is the file's claim: refuse what no picture of ours comes near before
    // making room for it.
    if (decoded.width > static_cast<png_uint_32>(kMaxPngSide) ||
        decoded.height > static_cast<png_uint_32>(kMaxPngSide)) {
        png_image_free(&decoded);
        return std::nullopt;
    }
    decoded.format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(decoded.width), static_cast<int>(decoded.height));
    if (!png_image_finish_read(&decoded, nullptr, image.bytes().data(), 0, nullptr)) {
        png_image_free(&decoded);
        return std::nullopt;
    }
    return image;
}

}  // namespace platform
