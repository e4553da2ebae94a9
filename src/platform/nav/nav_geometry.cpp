/*
 * Turns the solid colliders of navigation-static objects into world-space triangles and answers
 * how high the ground is under a point. StaticColliders picks the colliders, AddColliderTriangles
 * chooses a builder by shape, and the builders hand their faces to TriangleSoup::AddFacing, which
 * settles the winding. GroundIndex::Build relies on that winding to keep upward faces, then files
 * them in a grid over x and z so that HeightBelow has to search only one cell. The index copies
 * the corners it needs, so the soup need not outlive it, but geometry added later is not seen
 * until the next Build.
 */
#include "platform/nav/nav_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/character_controller.hpp"
#include "platform/physics/physics.hpp"

namespace platform::nav {

namespace {

// Curved shapes are cut into this many slices around and stacks from pole to pole; the bake's
// cells are finer than the facets' error at the radii of level furniture.
constexpr int kSlices = 12;
// Must be even: AddRounded gives each end of the core half of the stacks, here 0 to 4 and 4 to 8,
// and both halves have to meet at the equator.
constexpr int kStacks = 8;

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A sphere passes the same point twice, so the length is zero and the division below must not
    // be reached.
    if (len2 <= 0) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Two unit vectors at right angles to `axis` and to each other.
void Perpendiculars(Vector3 axis, Vector3& u, Vector3& v) {
    // Parallel vectors have a zero cross product, so an axis within about 26 degrees of vertical
    // is crossed with right instead of up.
    Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
    u = Vector3::Cross(axis, helper).normalized();
    v = Vector3::Cross(axis, u).normalized();
}

// A capsule (a sphere when the core has no length) as rings from the top pole to the bottom
// one; the equator is taken twice, once for each end of the core, so the band between them is
// the cylinder.
void AddRounded(Vector3 a, Vector3 b, float radius, TriangleSoup& out) {
    Vector3 axis = (b - a).normalized();
    if (axis.sqrMagnitude() == 0) axis = Vector3::up();
    Vector3 u, v;
    Perpendiculars(axis, u, v);
    std::vector<std::array<Vector3, kSlices>> rings;
    for (int end = 0; end < 2; ++end) {
        Vector3 centre = end == 0 ? b : a;
        for (int k = 0; k <= kStacks / 2; ++k) {
            int stack = end == 0 ? k : k + kStacks / 2;
            float theta = Mathf::PI * static_cast<float>(stack) / kStacks;
            std::array<Vector3, kSlices> ring;
            for (int s = 0; s < kSlices; ++s) {
                float phi = 2 * Mathf::PI * static_cast<float>(s) / kSlices;
                Vector3 radial = u * std::cos(phi) + v * std::sin(phi);
                ring[static_cast<size_t>(s)] = centre + axis * (std::cos(theta) * radius) +
                                               radial * (std::sin(theta) * radius);
            }
            rings.push_back(ring);
        }
    }
    // Ten rings make nine bands. In a sphere the two equator rings coincide, so the middle band
    // has no area and GroundIndex::Build leaves it out.
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (size_t s = 0; s < kSlices; ++s) {
            size_t n = (s + 1) % kSlices;
            Vector3 p0 = rings[r][s], p1 = rings[r][n], p2 = rings[r + 1][s], p3 = rings[r + 1][n];
            Vector3 quadCentre = (p0 + p1 + p2 + p3) * 0.25f;
            Vector3 inside = ClosestOnSegment(a, b, quadCentre);
            // The pole rings collapse to a point; their degenerate halves add nothing.
            if ((p1 - p0).sqrMagnitude() > 1e-12f) out.AddFacing(p0, p1, p2, inside);
            if ((p3 - p2).sqrMagnitude() > 1e-12f) out.AddFacing(p1, p3, p2, inside);
        }
}

void AddBox(const BoxCollider& box, TriangleSoup& out) {
    const Transform* t = box.transform();
    Vector3 h = box.size * 0.5f;
    std::array<Vector3, 8> corner;
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 (binary 101)
    // is +x, -y, +z. TransformPoint applies the scale, so the half size stays unscaled here.
    for (int i = 0; i < 8; ++i) {
        Vector3 local(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        corner[static_cast<size_t>(i)] = t->TransformPoint(box.center + local);
    }
    Vector3 inside = t->TransformPoint(box.center);
    // Each face by its four corners in order around it.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        auto at = [&](int k) { return corner[static_cast<size_t>(f[k])]; };
        // The face is split along one diagonal. The corner order only has to go around the face,
        // since AddFacing picks the direction, also under a mirroring scale.
        out.AddFacing(at(0), at(1), at(2), inside);
        out.AddFacing(at(0), at(2), at(3), inside);
    }
}

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

int TriangleSoup::AddVertex(Vector3 v) {
    vertices.push_back(v.x);
    vertices.push_back(v.y);
    vertices.push_back(v.z);
    min = Vector3::Min(min, v);
    max = Vector3::Max(max, v);
    return vertexCount() - 1;
}

void TriangleSoup::AddFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
    Vector3 normal = Vector3::Cross(b - a, c - a);
    // The normal must point the same way as the line from the inner point to the triangle's
    // centre; swapping two corners reverses it. With a (0,1,0), b (1,1,0), c (0,1,1) and the
    // origin inside, the normal is (0,-1,0) and the dot product -1, so b and c swap and the face
    // looks up.
    if (Vector3::Dot(normal, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
    int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
    triangles.insert(triangles.end(), {ia, ib, ic});
}

void AddColliderTriangles(const Collider& collider, TriangleSoup& out) {
    const Transform* t = collider.transform();
    Vector3 s = t->lossyScale();
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        AddBox(*box, out);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // Uneven scale does not make an ellipsoid; the largest factor wins: radius 0.5 at scale
        // (1, -3, 2) gives 1.5.
        float r = sphere->radius * std::max(MaxAbs(s.x, s.y), std::fabs(s.z));
        Vector3 c = t->TransformPoint(sphere->center);
        AddRounded(c, c, r, out);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        int axis = std::clamp(capsule->direction, 0, 2);
        Vector3 local;
        local[axis] = 1;
        float along = std::fabs(s[axis]);
        float across = MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float r = capsule->radius * across;
        // The height includes both caps, so one radius comes off each half: height 2 and radius
        // 0.5 at scale (1, 2, 1) along y give 2 - 0.5 = 1.5. A capsule shorter than its diameter
        // ends at 0 and becomes a sphere.
        float halfCore = std::max(0.0f, capsule->height * along * 0.5f - r);
        Vector3 c = t->TransformPoint(capsule->center);
        Vector3 dir = t->rotation() * local;
        AddRounded(c - dir * halfCore, c + dir * halfCore, r, out);
    }
}

std::vector<Collider*> StaticColliders(const Scene& scene) {
    std::vector<Collider*> out;
    for (const auto& owned : scene.objects()) {
        GameObject* g = owned.get();
        if (!g->navigationStatic() || g->destroyRequested()) continue;
        // Activity is read from the own flags up the tree: while a scene is being built its
        // objects are not live yet, and the bake may run before they are.
        bool active = true;
        for (const Transform* p = g->transform(); p && active; p = p->parent())
            active = p->gameObject()->activeSelf();
        if (!active) continue;
        for (Collider* c : g->GetComponents<Collider>()) {
            // A CharacterController is found as a Collider too, so it is excluded by type to keep
            // characters out of the level's geometry.
            if (!c->enabled() || c->isTrigger || dynamic_cast<CharacterController*>(c)) continue;
            out.push_back(c);
        }
    }
    return out;
}

void GroundIndex::Build(const TriangleSoup& soup, float cellSize) {
    triangles_.clear();
    cells_.clear();
    cell_ = cellSize > 0 ? cellSize : 1.0f;
    for (int i = 0; i < soup.triangleCount(); ++i) {
        size_t k = static_cast<size_t>(i) * 3;
        Triangle t{};
        t.a = soup.Vertex(soup.triangles[k]);
        t.b = soup.Vertex(soup.triangles[k + 1]);
        t.c = soup.Vertex(soup.triangles[k + 2]);
        // Only faces that look up can be stood on.
        if (Vector3::Cross(t.b - t.a, t.c - t.a).y <= 1e-9f) continue;
        // Twice the signed area of the triangle seen from above; the edge terms are divided by it
        // once here, so a query needs no division.
        float d = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
        if (std::fabs(d) < 1e-12f) continue;
        t.e0 = (t.b.z - t.c.z) / d;
        t.e1 = (t.c.x - t.b.x) / d;
        t.e2 = (t.c.z - t.a.z) / d;
        t.e3 = (t.a.x - t.c.x) / d;
        t.lowest = std::min({t.a.y, t.b.y, t.c.y});
        triangles_.push_back(t);
    }
    if (triangles_.empty()) return;
    minX_ = soup.min.x;
    minZ_ = soup.min.z;
    // The extra column takes points lying exactly on the far edge: a width of 4 with cells of 1
    // gives 5 columns, and x = 4 falls in column 4.
    columns_ = std::max(1, static_cast<int>(std::ceil((soup.max.x - minX_) / cell_)) + 1);
    rows_ = std::max(1, static_cast<int>(std::ceil((soup.max.z - minZ_) / cell_)) + 1);
    cells_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const Triangle& t = triangles_[i];
        float x0 = std::min({t.a.x, t.b.x, t.c.x}), x1 = std::max({t.a.x, t.b.x, t.c.x});
        float z0 = std::min({t.a.z, t.b.z, t.c.z}), z1 = std::max({t.a.z, t.b.z, t.c.z});
        // A triangle is listed in every cell its bounding rectangle touches, so x from 0.4 to 2.3
        // above the minimum, with cells of 1, fills columns 0 to 2. That is why a query can trust
        // one cell.
        int c0 = std::clamp(static_cast<int>((x0 - minX_) / cell_), 0, columns_ - 1);
        int c1 = std::clamp(static_cast<int>((x1 - minX_) / cell_), 0, columns_ - 1);
        int r0 = std::clamp(static_cast<int>((z0 - minZ_) / cell_), 0, rows_ - 1);
        int r1 = std::clamp(static_cast<int>((z1 - minZ_) / cell_), 0, rows_ - 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                cells_[static_cast<size_t>(r * columns_ + c)].push_back(static_cast<int>(i));
    }
}

bool GroundIndex::HeightBelow(float x, float z, float fromY, float& height) const {
    if (cells_.empty()) return false;
    // Rounding down matters left of the grid: -0.5 becomes -1 and is rejected, where a plain cast
    // would give column 0.
    int c = static_cast<int>(std::floor((x - minX_) / cell_));
    int r = static_cast<int>(std::floor((z - minZ_) / cell_));
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return false;
    bool found = false;
    constexpr float kEdge = 1e-5f;  // points on a shared edge belong to both triangles
    for (int i : cells_[static_cast<size_t>(r * columns_ + c)]) {
        const Triangle& t = triangles_[static_cast<size_t>(i)];
        if (t.lowest > fromY + kEdge) continue;
        // Barycentric weights of (x, z) in the triangle's ground projection.
        float wa = t.e0 * (x - t.c.x) + t.e1 * (z - t.c.z);
        float wb = t.e2 * (x - t.c.x) + t.e3 * (z - t.c.z);
        float wc = 1 - wa - wb;
        if (wa < -kEdge || wb < -kEdge || wc < -kEdge) continue;
        float y = wa * t.a.y + wb * t.b.y + wc * t.c.y;
        // Keeps the highest surface not above fromY: with a floor at 0 and a table at 0.8, fromY 1
        // gives 0.8 and fromY 0.5 gives 0. Until something is found, the caller's height is not
        // compared.
        if (y > fromY + kEdge || (found && y <= height)) continue;
        height = y;
        found = true;
    }
    return found;
}

}  // namespace platform::nav
