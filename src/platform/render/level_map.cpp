/*
 * Draws the loaded level from above into an image: colliders as ground outlines, the navigation
 * mesh, view cones, agent paths, walkers, labels and a scale bar. Shapes() flattens and classifies
 * the colliders, Layout() fits them and the walkers into a Frame, and RenderLevelMap() paints
 * layer by layer through that Frame, so later layers cover earlier ones. World x runs right and
 * world z runs up, and pixel rows count from the bottom. The filled areas and lines come down to
 * FillPolygon, while text is set pixel by pixel.
 */
#include "platform/render/level_map.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/nav/nav_geometry.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/physics.hpp"

namespace platform {

namespace {

// ---- Colours --------------------------------------------------------------------------------

constexpr Color kBackground{0.16f, 0.17f, 0.20f};
constexpr Color kFloor{0.62f, 0.63f, 0.64f};
constexpr Color kFurniture{0.48f, 0.38f, 0.28f};
constexpr Color kWall{0.05f, 0.05f, 0.06f};
// The low alpha lets the floor beneath show through the mesh.
constexpr Color kMesh{0.20f, 0.80f, 0.95f, 0.16f};
constexpr Color kZoneFill{1.00f, 0.85f, 0.10f, 0.30f};
constexpr Color kZoneEdge{1.00f, 0.85f, 0.10f, 0.85f};
constexpr Color kDoor{0.80f, 0.45f, 0.12f};
constexpr Color kBody{0.95f, 0.65f, 0.25f};
constexpr Color kCone{1.00f, 0.20f, 0.20f, 0.28f};
constexpr Color kPath{0.30f, 0.95f, 0.40f};
constexpr Color kAgent{0.25f, 0.50f, 1.00f};
constexpr Color kChild{0.30f, 0.90f, 0.35f};
constexpr Color kText{1, 1, 1};

// Walls are what reaches this high; lower solid blocks are furniture.
constexpr float kWallTop = 2.0f;
// Static blocks whose top is this close to the lowest top are floors.
constexpr float kFloorReach = 0.3f;

// ---- A 5x7 pixel font -------------------------------------------------------------------------

struct Glyph {
    char c;
    std::array<uint8_t, 7> rows;  // top row first, bit 4 the leftmost pixel
};

// Letters are here as capitals only, and GlyphOf relies on that when it folds case. The '?' entry
// has to stay, as it stands in for characters the table lacks.
constexpr Glyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'\'', {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x00, 0x00, 0x04}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'"', {0x0A, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00}},
    {'&', {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};

// Finds the glyph by a linear search after folding a-z to capitals. A character without an entry
// is drawn as '?', so each char of a text takes up one cell; a multi-byte UTF-8 character
// therefore shows as several question marks.
const Glyph& GlyphOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kFont)
        if (g.c == c) return g;
    for (const Glyph& g : kFont)
        if (g.c == '?') return g;
    return kFont[0];
}

// ---- Drawing on an image, in pixel coordinates from the bottom-left corner --------------------

using Polygon = std::vector<Vector2>;

// Fills the polygon (even-odd), sampling each pixel at its centre, blending `c` over it.
void FillPolygon(RgbaImage& img, const Polygon& p, Color c) {
    // Points and lines have no area; Hull can return them for a flat or tiny collider.
    if (p.size() < 3) return;
    float y0 = p[0].y, y1 = p[0].y;
    for (Vector2 v : p) {
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // Rows are clamped to the image, so a shape that is partly or wholly outside costs no work on
    // rows that don't exist.
    int row0 = std::max(0, static_cast<int>(std::floor(y0)));
    int row1 = std::min(img.height() - 1, static_cast<int>(std::ceil(y1)));
    std::vector<float> xs;
    for (int row = row0; row <= row1; ++row) {
        float y = static_cast<float>(row) + 0.5f;
        xs.clear();
        for (size_t i = 0; i < p.size(); ++i) {
            Vector2 a = p[i], b = p[(i + 1) % p.size()];
            // An edge counts when exactly one of its ends is at or below the sample line. A corner
            // lying on the line is thus not counted twice by the edges passing through it, the
            // number of crossings stays even, and horizontal edges drop out, which keeps the
            // division below from having a zero divisor.
            if ((a.y <= y) == (b.y <= y)) continue;
            xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as entry and exit, so the gaps of a concave outline stay
        // unpainted.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // A pixel belongs to the span when its centre does. Crossings at 2.3 and 5.6 give
            // ceil(1.8) = 2 to floor(5.1) = 5, the pixels with centres 2.5 to 5.5.
            int from = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5f)));
            int to = std::min(img.width() - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5f)));
            for (int x = from; x <= to; ++x)
                img.BlendPixel(x, row, c);
        }
    }
}

// Approximates the circle by a polygon of 24 corners lying on it, so that FillPolygon can do the
// clipping and blending.
void FillCircle(RgbaImage& img, Vector2 centre, float radius, Color c) {
    Polygon p;
    constexpr int kSides = 24;
    for (int i = 0; i < kSides; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / kSides;
        p.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    FillPolygon(img, p, c);
}

// Draws a rectangle around the segment, with flat ends exactly at a and b. Half the width lies on
// either side.
void Line(RgbaImage& img, Vector2 a, Vector2 b, float width, Color c) {
    Vector2 d = b - a;
    float len = d.magnitude();
    // A segment this short has no reliable direction, and the division by len below needs one that
    // isn't zero.
    if (len < 1e-4f) return;
    Vector2 n(-d.y / len * width * 0.5f, d.x / len * width * 0.5f);
    FillPolygon(img, {a + n, b + n, b - n, a - n}, c);
}

// Closes the outline by joining the last corner to the first. Each side is blended on its own, so
// a translucent colour comes out stronger where sides meet.
void Outline(RgbaImage& img, const Polygon& p, float width, Color c) {
    for (size_t i = 0; i < p.size(); ++i)
        Line(img, p[i], p[(i + 1) % p.size()], width, c);
}

// Writes `text` with its bottom-left corner at (x, y), `scale` pixels per font pixel.
void Text(RgbaImage& img, int x, int y, const std::string& text, Color c, int scale = 1) {
    for (char ch : text) {
        const Glyph& g = GlyphOf(ch);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                // Column 0 tests bit 4, the leftmost pixel. Rows are stored top first while image
                // y grows upwards, hence 6 - row below: row 0 lands six font pixels above the
                // baseline y.
                if (!(g.rows[static_cast<size_t>(row)] & (0x10 >> col))) continue;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        img.BlendPixel(x + col * scale + sx, y + (6 - row) * scale + sy, c);
            }
        // Five columns of glyph and one of space.
        x += 6 * scale;
    }
}

// Outlined text stays readable over any colour of the map.
void Label(RgbaImage& img, int x, int y, const std::string& text, int scale = 1) {
    // Eight dark copies, each shifted by one pixel, form the outline. The shift stays one pixel at
    // larger scales, and the text itself must come last to lie on top.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) Text(img, x + dx, y + dy, text, Color(0, 0, 0, 0.8f), scale);
    Text(img, x, y, text, kText, scale);
}

// ---- The scene ------------------------------------------------------------------------------

// The convex hull of points on the ground (monotone chain), counter-clockwise.
Polygon Hull(std::vector<Vector2> pts) {
    // Sorting by x, then y, is what lets the two passes below build the lower and the upper chain
    // in one sweep each.
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        // Positive when o, a, b turn left, zero when they lie on one line.
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Room for both chains before the shared end points are dropped; k is the number of corners in
    // use.
    Polygon hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Popping on zero as well as on a right turn removes duplicates and points in the middle
        // of a side. Points that all lie on one line end up as two corners, which FillPolygon
        // ignores.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    // The way back starts at the second last point, as the last one already ends the lower chain.
    // The bound t stops the pops from eating into that chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    // The upper chain ends on the starting point again, so the last corner is a repeat.
    hull.resize(k - 1);
    return hull;
}

// How a collider is drawn, as decided in Shapes(): triggers are zones, navigation-static blocks
// are walls, furniture or floors by height, other colliders without a rigidbody are doors, and the
// rest are bodies.
enum class Kind { Floor, Furniture, Wall, Zone, Door, Body };

// One collider seen from above. The outline is a convex hull, so hollows and holes of the collider
// are filled in; `top` is the world height of its highest vertex and sets the drawing order.
struct Shape {
    Kind kind;
    Polygon ground;  // in metres, x and z
    float top = 0;
    std::string name;
};

// The mapping from world metres to image pixels. Pixel() drops the height and adds the margin:
// with minX = -6, ppm = 10 and margin = 24, x = -1 lands at 24 + 5 * 10 = 74. The title strip
// needs no offset, because y grows upwards and the strip is at the top.
struct Frame {
    float minX = 0, minZ = 0, ppm = 10;
    int margin = 24, title = 28;
    int width = 0, height = 0;
    Vector2 Pixel(Vector3 w) const {
        return {static_cast<float>(margin) + (w.x - minX) * ppm,
                static_cast<float>(margin) + (w.z - minZ) * ppm};
    }
    // The outline's second coordinate is world z, so it goes into the z slot here.
    Polygon Pixels(const Polygon& ground) const {
        Polygon out;
        for (Vector2 g : ground)
            out.push_back(Pixel({g.x, 0, g.y}));
        return out;
    }
};

// A character walks (an agent or a character controller) and is drawn as one, not as a shape.
bool IsCharacter(const GameObject* g) {
    return g->GetComponent<NavMeshAgent>() || g->GetComponent<CharacterController>();
}

// Collects the enabled colliders that aren't characters, in two passes: the first assigns kinds
// and finds the lowest static top, the second turns the static blocks near that height into
// floors. The result is sorted by height for painting.
std::vector<Shape> Shapes() {
    std::vector<Shape> out;
    float lowestTop = Mathf::Infinity;
    for (Collider* c : FindObjectsOfType<Collider>()) {
        if (!c->enabled() || IsCharacter(c->gameObject())) continue;
        nav::TriangleSoup soup;
        nav::AddColliderTriangles(*c, soup);
        // Later code reads the first corner of an outline, so a collider without triangles must
        // not get in.
        if (soup.vertexCount() == 0) continue;
        std::vector<Vector2> pts;
        for (int i = 0; i < soup.vertexCount(); ++i)
            pts.push_back({soup.Vertex(i).x, soup.Vertex(i).z});
        // Body is what remains when no test below applies: a solid, non-static collider with a
        // rigidbody.
        Shape s{Kind::Body, Hull(std::move(pts)), soup.max.y, c->name()};
        // The trigger test comes first, so a static trigger is still a zone and has no say in what
        // counts as the lowest floor.
        if (c->isTrigger)
            s.kind = Kind::Zone;
        else if (c->gameObject()->navigationStatic())
            s.kind = soup.max.y >= kWallTop ? Kind::Wall : Kind::Furniture;
        else if (!c->attachedRigidbody())
            s.kind = Kind::Door;
        if (s.kind == Kind::Wall || s.kind == Kind::Furniture)
            lowestTop = std::min(lowestTop, s.top);
        out.push_back(std::move(s));
    }
    // This has to wait until every collider has been seen. Static tops of 0, 0.1, 0.8 and 3 give
    // two floors, one piece of furniture and one wall. Walls are tested too, since a level whose
    // ground lies above kWallTop has its floors classed as walls at first.
    for (Shape& s : out)
        if ((s.kind == Kind::Furniture || s.kind == Kind::Wall) && s.top <= lowestTop + kFloorReach)
            s.kind = Kind::Floor;
    // Lower things first, so a table top covers the chair beside it.
    std::stable_sort(out.begin(), out.end(),
                     [](const Shape& a, const Shape& b) { return a.top < b.top; });
    return out;
}

// Chooses scale and size so that the outlines, agents and character controllers fit.
// LevelMapPixel() and RenderLevelMap() both go through here, which is why their coordinates agree.
Frame Layout(const std::vector<Shape>& shapes, const std::vector<NavMeshAgent*>& agents,
             const LevelMapOptions& o) {
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
    auto grow = [&](Vector2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    for (const Shape& s : shapes)
        for (Vector2 p : s.ground)
            grow(p);
    for (NavMeshAgent* a : agents) {
        Vector3 p = a->transform()->position();
        grow({p.x, p.z});
    }
    for (CharacterController* c : FindObjectsOfType<CharacterController>()) {
        Vector3 p = c->transform()->position();
        grow({p.x, p.z});
    }
    // Nothing grew the bounds, so they are still infinite; a 10 m square takes their place.
    if (lo.x > hi.x) lo = {-5, -5}, hi = {5, 5};
    // Room around the edges for labels.
    lo = lo - Vector2(1, 1);
    hi = hi + Vector2(1, 1);
    Frame f;
    // At least 2 because of the padding above, so a single point doesn't divide by zero.
    float side = std::max(hi.x - lo.x, hi.y - lo.y);
    // Rounded down to whole pixels per metre before the limits apply: maxSide 1000 over 30 m gives
    // 33. The lower limit can push the picture beyond maxSide, and the margins and title come on
    // top in any case. The minimum must not exceed the maximum, as std::clamp requires.
    f.ppm = std::clamp(std::floor(static_cast<float>(o.maxSide) / side), o.minPixelsPerMetre,
                       o.maxPixelsPerMetre);
    f.minX = lo.x;
    f.minZ = lo.y;
    f.width = static_cast<int>(std::ceil((hi.x - lo.x) * f.ppm)) + 2 * f.margin;
    f.height = static_cast<int>(std::ceil((hi.y - lo.y) * f.ppm)) + 2 * f.margin + f.title;
    // A narrow level gets its extra width on the right, because minX stays at the left margin.
    f.width = std::max(f.width, 320);
    return f;
}

Color ColourOf(Kind k) {
    switch (k) {
        case Kind::Floor:
            return kFloor;
        case Kind::Furniture:
            return kFurniture;
        case Kind::Wall:
            return kWall;
        case Kind::Zone:
            return kZoneFill;
        case Kind::Door:
            return kDoor;
        case Kind::Body:
            return kBody;
    }
    // Reached only by a value outside the enumeration, as each kind returns above.
    return kFloor;
}

// Paints the part of a disc that lies between minAngle and maxAngle off the forward direction, on
// both sides, flattened onto the ground. Walls don't cut the cone short.
void DrawCone(RgbaImage& img, const Frame& f, const ViewCone& cone) {
    Vector3 fwd(cone.forward.x, 0, cone.forward.z);
    // A cone looking straight up or down has no heading on the map.
    if (fwd.sqrMagnitude() < 1e-8f || cone.distance <= 0) return;
    fwd = fwd.normalized();
    // Measured from +z towards +x: facing +z is 0 degrees, facing +x is 90. The sine for x and
    // cosine for y below follow the same convention.
    float heading = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
    // Each side spans at most half a turn, so 180 on both sides makes a full circle.
    float lo = std::clamp(cone.minAngle, 0.0f, 180.0f),
          hi = std::clamp(cone.maxAngle, 0.0f, 180.0f);
    if (hi <= lo) return;
    Vector2 at = f.Pixel(cone.origin);
    float r = cone.distance * f.ppm;
    // The angles from forward on either side: one wedge each, or one across forward.
    auto wedge = [&](float from, float to) {
        Polygon p{at};
        // About one corner per 5 degrees along the arc: a 60 degree wedge gets 12 steps. The
        // minimum of 2 keeps a very thin wedge a proper polygon.
        int steps = std::max(2, static_cast<int>((to - from) / 5));
        for (int i = 0; i <= steps; ++i) {
            float a =
                (heading + from + (to - from) * static_cast<float>(i) / steps) * Mathf::Deg2Rad;
            p.push_back({at.x + std::sin(a) * r, at.y + std::cos(a) * r});
        }
        FillPolygon(img, p, kCone);
    };
    // With no gap around forward, one polygon spans both sides. Otherwise angles of 30 to 60 give
    // one wedge from +30 to +60 and another from -60 to -30.
    if (lo <= 0) {
        wedge(-hi, hi);
    } else {
        wedge(lo, hi);
        wedge(-hi, -lo);
    }
}

void DrawWalker(RgbaImage& img, const Frame& f, const Transform* t, float radius, Color c,
                const std::string& name) {
    Vector2 at = f.Pixel(t->position());
    // At least 3 pixels, so a walker stays visible on a coarse map.
    float r = std::max(3.0f, radius * f.ppm);
    // One pixel larger than the disc painted over it, which leaves a dark rim.
    FillCircle(img, at, r + 1, Color(0, 0, 0, 0.8f));
    FillCircle(img, at, r, c);
    Vector3 fwd = t->forward();
    fwd.y = 0;
    // Facing straight up or down gives no direction on the map, so the pointer is left out.
    if (fwd.sqrMagnitude() > 1e-8f) {
        fwd = fwd.normalized();
        // Starts at the centre and ends 1.2 radii beyond the disc's edge.
        Line(img, at, at + Vector2(fwd.x, fwd.z) * (r * 2.2f), 2, kText);
    }
    Label(img, static_cast<int>(at.x + r + 3), static_cast<int>(at.y + r), name);
}

}  // namespace

// Works the layout out afresh on each call. The result matches a rendered map only for the same
// options and an unchanged scene, since a collider or walker that moves the bounds shifts the
// whole mapping. The y it returns counts from the bottom.
Vector2 LevelMapPixel(Vector3 world, const LevelMapOptions& options) {
    return Layout(Shapes(), NavigationState().Agents(), options).Pixel(world);
}

RgbaImage RenderLevelMap(const LevelMapOptions& options) {
    std::vector<Shape> shapes = Shapes();
    std::vector<NavMeshAgent*> agents = NavigationState().Agents();
    Frame f = Layout(shapes, agents, options);
    RgbaImage img(f.width, f.height, kBackground);

    // The ground, then the mesh on it, then what stands on the ground, highest last.
    for (const Shape& s : shapes)
        if (s.kind == Kind::Floor) FillPolygon(img, f.Pixels(s.ground), kFloor);
    NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();
    // Three indices make one triangle; the bound leaves out an incomplete group at the end.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Polygon tri;
        for (size_t k = 0; k < 3; ++k)
            tri.push_back(f.Pixel(mesh.vertices[static_cast<size_t>(mesh.indices[i + k])]));
        FillPolygon(img, tri, kMesh);
    }
    for (const Shape& s : shapes)
        if (s.kind == Kind::Furniture || s.kind == Kind::Wall)
            FillPolygon(img, f.Pixels(s.ground), ColourOf(s.kind));
    for (const Shape& s : shapes)
        if (s.kind == Kind::Zone) {
            Polygon p = f.Pixels(s.ground);
            FillPolygon(img, p, kZoneFill);
            Outline(img, p, 1, kZoneEdge);
            // Named in its top-left corner.
            float left = p[0].x, top = p[0].y;
            for (Vector2 v : p) {
                left = std::min(left, v.x);
                top = std::max(top, v.y);
            }
            // The corner is that of the outline's bounding box. Text is placed by its bottom edge
            // and is 7 pixels high, so 10 below the top leaves it about 3 pixels inside.
            Label(img, static_cast<int>(left) + 3, static_cast<int>(top) - 10, s.name);
        }
    // After the zones, so a door or body inside one isn't tinted by its fill.
    for (const Shape& s : shapes)
        if (s.kind == Kind::Door || s.kind == Kind::Body)
            FillPolygon(img, f.Pixels(s.ground), ColourOf(s.kind));

    // What the behaviours see, where the agents go, and the walkers themselves.
    for (Behaviour* b : FindObjectsOfType<Behaviour>())
        if (auto* source = dynamic_cast<const ViewConeSource*>(b);
            source && b->isActiveAndEnabled()) {
            ViewCone cone;
            // A source that returns false has no cone to draw at the moment.
            if (source->GetViewCone(cone)) DrawCone(img, f, cone);
        }
    for (NavMeshAgent* a : agents) {
        std::vector<Vector3> corners = a->pathCorners();
        for (size_t i = 1; i < corners.size(); ++i)
            Line(img, f.Pixel(corners[i - 1]), f.Pixel(corners[i]), 2, kPath);
        // A cross marks where the path ends; an agent without a path gets neither line nor cross.
        if (!corners.empty()) {
            Vector2 end = f.Pixel(corners.back());
            Line(img, end - Vector2(4, 4), end + Vector2(4, 4), 2, kPath);
            Line(img, end - Vector2(4, -4), end + Vector2(4, -4), 2, kPath);
        }
    }
    // After all the paths, so no line crosses a marker. Agents get a fixed radius of 0.3 m,
    // controllers their own; an object handled by both loops shows the controller's colour on top.
    for (NavMeshAgent* a : agents)
        DrawWalker(img, f, a->transform(), 0.3f, kAgent, a->name());
    for (CharacterController* c : FindObjectsOfType<CharacterController>())
        if (c->enabled()) DrawWalker(img, f, c->transform(), c->radius, kChild, c->name());

    // The scene's name along the top, and a scale bar of a round length in the corner.
    Label(img, f.margin, f.height - f.title + 4, SceneManager::GetActiveScene().name(), 2);
    // The lengths rise, so the last one that fits in 160 pixels wins. At 33 pixels per metre, 2 m
    // takes 66 and 5 m would take 165, so the bar stands for 2 m. If even 1 m is too long, it
    // stays 1 m.
    float metres = 1;
    for (float m : {1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 50.0f})
        if (m * f.ppm <= 160) metres = m;
    // Low enough to lie in the bottom margin, below the mapped ground.
    int barX = f.margin, barY = 8;
    int barLength = static_cast<int>(metres * f.ppm);
    Line(img, {static_cast<float>(barX), static_cast<float>(barY)},
         {static_cast<float>(barX + barLength), static_cast<float>(barY)}, 3, kText);
    for (int end : {barX, barX + barLength})
        Line(img, {static_cast<float>(end), static_cast<float>(barY - 4)},
             {static_cast<float>(end), static_cast<float>(barY + 4)}, 2, kText);
    Label(img, barX + barLength + 6, barY - 3, FloatToString(metres) + " m");
    return img;
}

}  // namespace platform
