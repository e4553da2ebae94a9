// Convex shapes in world space and the queries the physics module is built on: separation of
// two shapes, ray casts and sphere sweeps. A shape is a core (a point, a segment or a box) with
// a radius around it, so spheres and capsules share one code path.
#pragma once

#include "platform/math/math.hpp"

namespace platform::geom {

/// A world-axis-aligned box: the bounds of a shape.
struct Aabb {
    Vector3 min, max;
    /// True when the boxes overlap or lie within `margin` of each other.
    bool Overlaps(const Aabb& o, float margin = 0) const {
        return min.x <= o.max.x + margin && o.min.x <= max.x + margin &&
               min.y <= o.max.y + margin && o.min.y <= max.y + margin &&
               min.z <= o.max.z + margin && o.min.z <= max.z + margin;
    }
};

/// A convex shape in world space, as the makers below build it.
struct Shape {
    enum class Kind { Sphere, Capsule, Box };
    Kind kind = Kind::Sphere;
    Vector3 p0, p1;  // sphere: the centre twice; capsule: the ends of the core segment
    float radius = 0;
    Vector3 center;  // box
    Quaternion rotation;
    Vector3 half;  // box half extents, world units

    /// The world box that holds the whole shape.
    Aabb Bounds() const;
};

/// The shapes of colliders; a box's half extents are taken as sizes (their signs dropped).
Shape MakeSphere(Vector3 center, float radius);
Shape MakeCapsule(Vector3 a, Vector3 b, float radius);
Shape MakeBox(Vector3 center, Quaternion rotation, Vector3 half);

/// Signed distance between the surfaces of `a` and `b`: negative when they overlap (then its
/// size is the depth to push `a` out along `normal`). `normal` points from `b` towards `a`.
/// For two boxes a positive result is a lower bound of the true gap.
float Separation(const Shape& a, const Shape& b, Vector3& normal);

/// True when `p` lies strictly inside the shape.
bool Contains(const Shape& s, Vector3 p);

/// First surface hit of a ray from `origin` along the unit `dir`, within `maxDistance`. A ray
/// that starts inside the shape hits nothing.
bool RayCast(const Shape& s, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
             Vector3& normal);

/// First contact of a sphere of `radius` swept from `origin` along the unit `dir`; a sphere
/// that overlaps the shape where it starts hits nothing. `distance` is how far it travelled.
bool SphereCast(const Shape& s, Vector3 origin, float radius, Vector3 dir, float maxDistance,
                float& distance, Vector3& normal);

}  // namespace platform::geom
