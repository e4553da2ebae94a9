/*
 * Answers point and ray queries against 2D colliders by testing each live one in turn. Physics2D
 * gathers the enabled colliders afresh for each query, newest first, then asks each through the
 * virtual OverlapPoint or Cast. The base Cast intersects the ray with the outlines from
 * WorldPaths, while the circle solves its own equation. Box and polygon point tests instead bring
 * the point into the object's space. No state is kept between queries, so moved or disabled
 * objects need no update call.
 */
#include "platform/physics2d/physics2d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.hpp"

namespace platform {

namespace {
Vector2 ToWorld(const Transform* t, Vector2 local) {
    return Vector2(t->TransformPoint(Vector3(local)));
}

// Even-odd test of one closed path.
bool InsidePath(const std::vector<Vector2>& path, Vector2 p) {
    bool inside = false;
    const size_t n = path.size();
    // j trails i and starts at the last point, so the closing edge is tested too. For an empty
    // path n - 1 wraps, but the loop body does not run.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = path[i], b = path[j];
        // The strict comparison on both ends counts a vertex shared by two edges once, and it
        // skips horizontal edges, which would divide by zero below.
        if ((a.y > p.y) != (b.y > p.y)) {
            // Where the edge crosses the point's height: for a = (0,0), b = (4,4) and p = (1,2), x
            // is 2, so the crossing lies to the right and flips the result.
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

// Distance along the ray to segment ab, or negative when the ray misses it.
float RaySegment(Vector2 o, Vector2 d, Vector2 a, Vector2 b) {
    // Solves o + t*d = a + s*e with cross products. From (0,0) along (1,0) to the segment
    // (2,-1)-(2,1), denom is 2, t is 2 and s is 0.5: a hit halfway along the edge.
    Vector2 e = b - a;
    float denom = d.x * e.y - d.y * e.x;
    // A parallel edge counts as missed even when the ray runs along it; the edges that join it can
    // still report its ends.
    if (std::fabs(denom) < 1e-12f) return -1;
    Vector2 ao = a - o;
    float t = (ao.x * e.y - ao.y * e.x) / denom;
    float s = (ao.x * d.y - ao.y * d.x) / denom;
    return (t >= 0 && s >= 0 && s <= 1) ? t : -1;
}
}  // namespace

float Collider2D::Cast(Vector2 origin, Vector2 direction, float maxDistance) const {
    // Tested first, because from inside the edge loop would give the distance to the way out.
    if (OverlapPoint(origin)) return 0;
    float best = -1;
    for (const auto& path : WorldPaths()) {
        const size_t n = path.size();
        for (size_t i = 0; n > 1 && i < n; ++i) {
            float t = RaySegment(origin, direction, path[i], path[(i + 1) % n]);
            if (t >= 0 && t <= maxDistance && (best < 0 || t < best)) best = t;
        }
    }
    return best;
}

// ---- box ------------------------------------------------------------------------------------

std::vector<std::vector<Vector2>> BoxCollider2D::WorldPaths() const {
    Vector2 h = size * 0.5f;
    const Transform* t = transform();
    return {{ToWorld(t, offset + Vector2(-h.x, -h.y)), ToWorld(t, offset + Vector2(h.x, -h.y)),
             ToWorld(t, offset + Vector2(h.x, h.y)), ToWorld(t, offset + Vector2(-h.x, h.y))}};
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    // In the object's space the box is axis-aligned whatever the rotation, so two comparisons are
    // enough.
    Vector2 local = Vector2(transform()->InverseTransformPoint(Vector3(point))) - offset;
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

// ---- circle ---------------------------------------------------------------------------------

Vector2 CircleCollider2D::worldCenter() const {
    return ToWorld(transform(), offset);
}

float CircleCollider2D::worldRadius() const {
    Vector3 s = transform()->lossyScale();
    // Absolute values keep the radius positive on a mirrored object: scale (-2, 1) and radius 0.5
    // give 1.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    float r = worldRadius();
    return (point - worldCenter()).sqrMagnitude() <= r * r;
}

float CircleCollider2D::Cast(Vector2 origin, Vector2 direction, float maxDistance) const {
    if (OverlapPoint(origin)) return 0;
    Vector2 m = origin - worldCenter();
    float r = worldRadius();
    // With a unit direction the hit solves t*t + 2*b*t + c = 0. For m = (-3,0), direction (1,0)
    // and r = 1, b is -3, c is 8, disc is 1 and t is 2.
    float b = Vector2::Dot(m, direction), c = m.sqrMagnitude() - r * r;
    float disc = b * b - c;
    // The origin is outside here, so b > 0 means the circle lies behind the ray.
    if (b > 0 || disc < 0) return -1;
    float t = -b - std::sqrt(disc);
    return t <= maxDistance ? t : -1;
}

std::vector<std::vector<Vector2>> CircleCollider2D::WorldPaths() const {
    std::vector<Vector2> path;
    Vector2 c = worldCenter();
    float r = worldRadius();
    // A 32-sided approximation of the outline; this class's own Cast and OverlapPoint use the
    // exact circle instead.
    for (int i = 0; i < 32; ++i) {
        float a = static_cast<float>(i) * 2 * Mathf::PI / 32;
        path.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return {path};
}

// ---- polygon --------------------------------------------------------------------------------

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= paths.size()) paths.resize(static_cast<size_t>(index) + 1);
    paths[static_cast<size_t>(index)] = std::move(points);
}

bool PolygonCollider2D::OverlapPoint(Vector2 point) const {
    Vector2 local = Vector2(transform()->InverseTransformPoint(Vector3(point))) - offset;
    int inside = 0;
    for (const auto& path : paths)
        if (path.size() >= 3 && InsidePath(path, local)) ++inside;
    // A point in both an outer path and a hole counts 2 and is outside; in the outer path alone it
    // counts 1 and is inside.
    return inside % 2 == 1;
}

std::vector<std::vector<Vector2>> PolygonCollider2D::WorldPaths() const {
    std::vector<std::vector<Vector2>> out;
    const Transform* t = transform();
    for (const auto& path : paths) {
        std::vector<Vector2> w;
        for (Vector2 p : path)
            w.push_back(ToWorld(t, p + offset));
        out.push_back(std::move(w));
    }
    return out;
}

// ---- queries --------------------------------------------------------------------------------

namespace {
std::vector<Collider2D*> LiveColliders() {
    std::vector<Collider2D*> out;
    VisitSceneObjects(false, [&](GameObject* g) {
        for (Collider2D* c : g->GetComponents<Collider2D>())
            if (c->isActiveAndEnabled()) out.push_back(c);
        return true;
    });
    // The collider created last comes first.
    std::stable_sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->GetInstanceID() > b->GetInstanceID();
    });
    return out;
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : LiveColliders())
        if (c->OverlapPoint(point)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    for (Collider2D* c : LiveColliders())
        if (c->OverlapPoint(point)) return c;
    return nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    RaycastHit2D hit;
    // The hit's distance keeps its default of 0 here, and without a collider the result reads
    // false.
    if (direction.sqrMagnitude() < 1e-12f) {
        if (Collider2D* c = OverlapPoint(origin)) {
            hit.collider = c;
            hit.point = origin;
        }
        return hit;
    }
    Vector2 d = direction.normalized();
    float best = -1;
    for (Collider2D* c : LiveColliders()) {
        float t = c->Cast(origin, d, distance);
        // The strict comparison leaves ties to the collider tested earlier, so of several that
        // contain the origin the newest wins.
        if (t >= 0 && (best < 0 || t < best)) {
            best = t;
            hit.collider = c;
        }
    }
    if (hit) {
        hit.distance = best;
        hit.point = origin + d * best;
    }
    return hit;
}

}  // namespace platform
