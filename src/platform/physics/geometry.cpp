/*
 * Measures how far apart or how deeply overlapped two shapes are, and where a ray or a swept
 * sphere first meets a shape, for spheres, capsules and turned boxes. The Make functions fill a
 * shape in the form the tests rely on, and each test then picks a routine by the kinds it is
 * given. Spheres and capsules share one path as a core segment with a radius, while boxes are
 * handled in their own frame or by comparing projections on axes. A sphere cast is turned into ray
 * casts against grown shapes. Nothing is kept between calls; results come back through reference
 * parameters.
 */
#include "platform/physics/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace platform::geom {

namespace {

// Compared with squared lengths in some places and plain lengths in others: as a squared length it
// makes a segment up to 0.001 long count as a point.
constexpr float kTiny = 1e-6f;

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// A point inside the box comes back unchanged, so its distance to the result is zero; RoundBox
// uses that to tell a core that reaches in from one that stays outside.
Vector3 ClampToBox(Vector3 p, Vector3 h) {
    return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y),
            Mathf::Clamp(p.z, -h.z, h.z)};
}

// Closest points of segments [p1, q1] and [p2, q2] (either may be a point).
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1,
                           Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= kTiny) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // The denominator vanishes for parallel segments, where many pairs are equally close;
            // s then starts at 0 and t follows from it.
            s = denom > kTiny ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // A t outside 0..1 is clamped to that end and s solved again for it, or the pair would
            // not be the closest. For (0,0,0)-(4,0,0) and (1,3,0)-(3,1,0), s is 1 and t is 1.5; t
            // becomes 1 and s becomes (8 + 4) / 16 = 0.75, giving (3,0,0) and (3,1,0).
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Separation of two round shapes (sphere or capsule cores with radii).
float RoundRound(const Shape& a, const Shape& b, Vector3& normal) {
    Vector3 ca, cb;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    Vector3 d = ca - cb;
    float len = d.magnitude();
    if (len > kTiny) {
        normal = d / len;
    } else {
        // Cores touch: any direction separates; push up, which suits resting contacts.
        normal = Vector3::up();
    }
    // Negative means overlap: cores 1.2 apart with radii 0.5 and 1 give -0.3.
    return len - a.radius - b.radius;
}

// Separation of a round shape `s` from a box `box`; the normal points from the box to `s`.
float RoundBox(const Shape& s, const Shape& box, Vector3& normal) {
    // In the box's frame the faces line up with the axes, so the nearest box point is a plain
    // clamp; normals are turned back to world space before returning.
    Quaternion inv = Quaternion::Inverse(box.rotation);
    Vector3 a = inv * (s.p0 - box.center), b = inv * (s.p1 - box.center);
    Vector3 h = box.half;
    auto gap = [&](float t) {
        Vector3 p = a + (b - a) * t;
        return (p - ClampToBox(p, h)).magnitude();
    };
    // The distance from a point moving along the core to the box is convex in t.
    float bestT = 0, best = gap(0);
    if ((b - a).sqrMagnitude() > kTiny * kTiny) {
        float lo = 0, hi = 1;
        // Golden section search: with this fraction one of the two probes lands where the next
        // round needs it, so each round measures one new gap. From probes 0.382 and 0.618,
        // dropping the right part leaves 0..0.618 with 0.382 as its upper probe and 0.236 as the
        // new one.
        const float k = 0.381966f;
        float x1 = lo + k * (hi - lo), x2 = hi - k * (hi - lo);
        float f1 = gap(x1), f2 = gap(x2);
        for (int i = 0; i < 48; ++i) {
            if (f1 < f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = lo + k * (hi - lo);
                f1 = gap(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = hi - k * (hi - lo);
                f2 = gap(x2);
            }
        }
        // The search only closes in on an end of the core, so the far end is measured exactly
        // here; the near end was the starting best.
        for (float t : {lo, hi, 1.0f, (lo + hi) * 0.5f}) {
            float g = gap(t);
            if (g < best) {
                best = g;
                bestT = t;
            }
        }
    }
    // Below this the offset is too short to give a reliable direction, and it is also the divisor,
    // so near contact is left to the axis test.
    if (best > 1e-5f) {
        Vector3 p = a + (b - a) * bestT;
        Vector3 n = (p - ClampToBox(p, h)) / best;
        normal = box.rotation * n;
        return best - s.radius;
    }
    // The core reaches into the box: the axis of least overlap pushes it out.
    Vector3 c = (a + b) * 0.5f, d = b - a;
    Vector3 axes[6];
    int count = 0;
    axes[count++] = Vector3::right();
    axes[count++] = Vector3::up();
    axes[count++] = Vector3::forward();
    // Edge axes matter when the core crosses a box edge at a slant. A cross product near zero,
    // from a core along that box axis or from a sphere's zero-length core, has no direction and is
    // skipped.
    for (Vector3 e : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        Vector3 x = Vector3::Cross(d, e);
        if (x.sqrMagnitude() > 1e-8f) axes[count++] = x.normalized();
    }
    float least = Mathf::Infinity;
    Vector3 bestAxis = Vector3::up();
    for (int i = 0; i < count; ++i) {
        Vector3 n = axes[i];
        Vector3 an = Abs(n);
        float boxR = h.x * an.x + h.y * an.y + h.z * an.z;
        float coreR = std::fabs(Vector3::Dot(n, d)) * 0.5f + s.radius;
        float sc = Vector3::Dot(n, c);
        // For half sizes of 1 and a sphere of radius 0.5 at (0.8,0,0), x overlaps by 1 + 0.5 - 0.8
        // = 0.7 and y and z by 1.5, so the push is 0.7 along +x.
        float overlap = boxR + coreR - std::fabs(sc);
        if (overlap < least) {
            least = overlap;
            bestAxis = sc >= 0 ? n : -n;
        }
    }
    normal = box.rotation * bestAxis;
    return -least;
}

// Separating axis test over the face normals of both boxes and the cross products of their edges.
// The axis with the largest signed gap wins: when all gaps are negative it is the shallowest way
// out. For separated boxes the result is the gap along that axis, which can be less than the
// corner-to-corner distance. The normal points from b to a.
float BoxBox(const Shape& a, const Shape& b, Vector3& normal) {
    Vector3 ax[3] = {a.rotation * Vector3::right(), a.rotation * Vector3::up(),
                     a.rotation * Vector3::forward()};
    Vector3 bx[3] = {b.rotation * Vector3::right(), b.rotation * Vector3::up(),
                     b.rotation * Vector3::forward()};
    Vector3 axes[15];
    int count = 0;
    for (auto& v : ax)
        axes[count++] = v;
    for (auto& v : bx)
        axes[count++] = v;
    for (auto& u : ax)
        for (auto& v : bx) {
            Vector3 x = Vector3::Cross(u, v);
            // Parallel edges give no usable cross product; the face normals already cover that
            // case.
            if (x.sqrMagnitude() > 1e-8f) axes[count++] = x.normalized();
        }
    Vector3 t = a.center - b.center;
    float worst = -Mathf::Infinity;
    Vector3 bestAxis = Vector3::up();
    for (int i = 0; i < count; ++i) {
        Vector3 n = axes[i];
        float ra = a.half.x * std::fabs(Vector3::Dot(n, ax[0])) +
                   a.half.y * std::fabs(Vector3::Dot(n, ax[1])) +
                   a.half.z * std::fabs(Vector3::Dot(n, ax[2]));
        float rb = b.half.x * std::fabs(Vector3::Dot(n, bx[0])) +
                   b.half.y * std::fabs(Vector3::Dot(n, bx[1])) +
                   b.half.z * std::fabs(Vector3::Dot(n, bx[2]));
        float s = Vector3::Dot(n, t);
        float sep = std::fabs(s) - ra - rb;
        if (sep > worst) {
            worst = sep;
            bestAxis = s >= 0 ? n : -n;
        }
    }
    normal = bestAxis;
    return worst;
}

// Solves for the entry point with d taken as unit length, which is why the quadratic has no
// leading coefficient. From (0,0,-3) along +z at a unit sphere on the origin, b is -3, cc is 8,
// disc is 1 and the hit is at 2. t and normal are written only on a hit.
bool RaySphere(Vector3 c, float r, Vector3 o, Vector3 d, float maxDistance, float& t,
               Vector3& normal) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0) return false;  // starts inside
    if (b > 0) return false;    // points away
    float disc = b * b - cc;
    if (disc < 0) return false;
    float hit = -b - std::sqrt(disc);
    if (hit < 0) hit = 0;
    if (hit > maxDistance) return false;
    t = hit;
    normal = (o + d * hit - c).normalized();
    return true;
}

// Takes the nearest of three entries: the two end spheres and the side of the cylinder between
// them.
bool RayCapsule(Vector3 p0, Vector3 p1, float r, Vector3 o, Vector3 d, float maxDistance, float& t,
                Vector3& normal) {
    Vector3 axis = p1 - p0;
    float len = axis.magnitude();
    bool found = false;
    float bestT = Mathf::Infinity;
    Vector3 bestN;
    float ht;
    Vector3 hn;
    if (RaySphere(p0, r, o, d, maxDistance, ht, hn) && ht < bestT) {
        bestT = ht;
        bestN = hn;
        found = true;
    }
    if (len > kTiny) {
        if (RaySphere(p1, r, o, d, maxDistance, ht, hn) && ht < bestT) {
            bestT = ht;
            bestN = hn;
            found = true;
        }
        Vector3 u = axis / len;
        Vector3 m = o - p0;
        // Removing the part along the axis leaves a ray against a circle. The shortened direction
        // is no longer unit length, so A stays in the quadratic, yet the root is still a distance
        // along d.
        Vector3 dp = d - u * Vector3::Dot(d, u);
        Vector3 mp = m - u * Vector3::Dot(m, u);
        float A = Vector3::Dot(dp, dp), B = Vector3::Dot(mp, dp), C = Vector3::Dot(mp, mp) - r * r;
        if (A > kTiny && C > 0) {
            float disc = B * B - A * C;
            if (disc >= 0) {
                float hit = (-B - std::sqrt(disc)) / A;
                if (hit >= 0 && hit <= maxDistance && hit < bestT) {
                    float s = Vector3::Dot(m + d * hit, u);
                    // The cylinder in the quadratic is endless; hits past either end of the core
                    // belong to the end spheres.
                    if (s >= 0 && s <= len) {
                        bestT = hit;
                        bestN = (mp + dp * hit) / r;
                        found = true;
                    }
                }
            }
        }
    }
    if (found) {
        t = bestT;
        normal = bestN.normalized();
    }
    return found;
}

bool RayBox(const Shape& box, Vector3 o, Vector3 d, float maxDistance, float& t, Vector3& normal) {
    Quaternion inv = Quaternion::Inverse(box.rotation);
    Vector3 lo = inv * (o - box.center), ld = inv * d;
    Vector3 h = box.half;
    if (std::fabs(lo.x) < h.x && std::fabs(lo.y) < h.y && std::fabs(lo.z) < h.z) return false;
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of faces never crosses them, so it must already lie between
        // them; this also avoids dividing by zero.
        if (std::fabs(ld[i]) < 1e-9f) {
            if (lo[i] < -h[i] || lo[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
        // Moving up the axis, the ray enters through the face on its negative side.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // The ray is inside only after entering every slab, so the latest entry gives the hit and
        // its face. From (-3,-2,0) along (0.8,0.6,0) at half sizes of 1, x is entered at 2.5 and y
        // at 1.67: the hit is 2.5 on the -x face.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
    }
    if (axis < 0 || tmin > tmax || tmax < 0) return false;
    float hit = std::max(tmin, 0.0f);
    if (hit > maxDistance) return false;
    Vector3 n;
    n[axis] = sign;
    t = hit;
    normal = box.rotation * n;
    return true;
}

bool RayShape(const Shape& s, Vector3 o, Vector3 d, float maxDistance, float& t, Vector3& n) {
    switch (s.kind) {
        case Shape::Kind::Sphere:
            return RaySphere(s.p0, s.radius, o, d, maxDistance, t, n);
        case Shape::Kind::Capsule:
            return RayCapsule(s.p0, s.p1, s.radius, o, d, maxDistance, t, n);
        case Shape::Kind::Box:
            return RayBox(s, o, d, maxDistance, t, n);
    }
    return false;
}

}  // namespace

// For a box, each turned axis adds its absolute components times its half size. Half sizes (2,1,1)
// turned 45 degrees about z reach 1.41 + 0.71 = 2.12 along both x and y.
Aabb Shape::Bounds() const {
    if (kind == Kind::Box) {
        Vector3 e;
        for (int i = 0; i < 3; ++i) {
            Vector3 axis;
            axis[i] = 1;
            Vector3 w = rotation * axis;
            e += Abs(w) * half[i];
        }
        return {center - e, center + e};
    }
    Vector3 r(radius, radius, radius);
    return {Vector3::Min(p0, p1) - r, Vector3::Max(p0, p1) + r};
}

Shape MakeSphere(Vector3 center, float radius) {
    Shape s;
    s.kind = Shape::Kind::Sphere;
    // Both core ends sit at the centre, so the segment code handles a sphere as a capsule of no
    // length.
    s.p0 = s.p1 = s.center = center;
    s.radius = radius;
    return s;
}

// The ends a and b are the centres of the round caps, not the tips: the full length is their
// distance plus twice the radius.
Shape MakeCapsule(Vector3 a, Vector3 b, float radius) {
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.p0 = a;
    s.p1 = b;
    s.center = (a + b) * 0.5f;
    s.radius = radius;
    return s;
}

Shape MakeBox(Vector3 center, Quaternion rotation, Vector3 half) {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.center = center;
    // The axis tests need unit axes, and the clamp needs half sizes that are not negative.
    s.rotation = rotation.normalized();
    s.half = Abs(half);
    return s;
}

// The normal points from b to a in every pairing. RoundBox takes the round shape first and points
// towards it, so the swapped call must flip its result.
float Separation(const Shape& a, const Shape& b, Vector3& normal) {
    bool aBox = a.kind == Shape::Kind::Box, bBox = b.kind == Shape::Kind::Box;
    if (!aBox && !bBox) return RoundRound(a, b, normal);
    if (!aBox) return RoundBox(a, b, normal);
    if (!bBox) {
        float d = RoundBox(b, a, normal);
        normal = -normal;
        return d;
    }
    return BoxBox(a, b, normal);
}

bool Contains(const Shape& s, Vector3 p) {
    Vector3 n;
    // Strictly negative, so a point exactly on the surface is not contained.
    return Separation(MakeSphere(p, 0), s, n) < 0;
}

// The direction is not normalised here and the sphere formula assumes unit length, so it must
// arrive as a unit vector. On a miss distance and normal keep their old values.
bool RayCast(const Shape& s, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
             Vector3& normal) {
    if (dir.sqrMagnitude() < kTiny * kTiny || maxDistance < 0) return false;
    return RayShape(s, origin, dir, maxDistance, distance, normal);
}

bool SphereCast(const Shape& s, Vector3 origin, float radius, Vector3 dir, float maxDistance,
                float& distance, Vector3& normal) {
    if (dir.sqrMagnitude() < kTiny * kTiny || maxDistance < 0) return false;
    Vector3 n;
    // A sphere that already overlaps the shape reports no hit. Past this check the start is
    // outside the grown shape, so the nearest entry into one of its parts is the entry into the
    // whole.
    if (Separation(MakeSphere(origin, radius), s, n) < 0) return false;
    if (s.kind != Shape::Kind::Box) {
        // A swept sphere meets a round shape where a ray meets it grown by the sphere's radius.
        Shape grown = s;
        grown.radius += radius;
        return RayShape(grown, origin, dir, maxDistance, distance, normal);
    }
    // A box grown by a sphere is the union of three boxes grown along one axis each and
    // twelve capsules along its edges.
    bool found = false;
    float best = Mathf::Infinity;
    Vector3 bestN;
    auto consider = [&](const Shape& part) {
        float t;
        Vector3 pn;
        if (RayShape(part, origin, dir, maxDistance, t, pn) && t < best) {
            best = t;
            bestN = pn;
            found = true;
        }
    };
    for (int i = 0; i < 3; ++i) {
        Vector3 h = s.half;
        h[i] += radius;
        consider(MakeBox(s.center, s.rotation, h));
    }
    // Each i gives the four edges running along that axis, one for each pair of signs on the other
    // two; the capsules' round ends also fill the box's corners. With i = 0, sj = 1 and sk = -1
    // the edge runs along x at +y and -z.
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3, k = (i + 2) % 3;
        for (float sj : {-1.0f, 1.0f})
            for (float sk : {-1.0f, 1.0f}) {
                Vector3 a, b;
                a[i] = -s.half[i];
                b[i] = s.half[i];
                a[j] = b[j] = sj * s.half[j];
                a[k] = b[k] = sk * s.half[k];
                consider(MakeCapsule(s.center + s.rotation * a, s.center + s.rotation * b, radius));
            }
    }
    if (found) {
        distance = best;
        normal = bestN;
    }
    return found;
}

}  // namespace platform::geom
