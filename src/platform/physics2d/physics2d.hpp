// 2D colliders (box, circle, polygon) on scene objects, and queries for the collider under a
// point or along a ray. Colliders follow their object's pose; nothing is simulated.
#pragma once

#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// Base of the 2D colliders. Only enabled colliders of active objects take part in queries.
class Collider2D : public Behaviour {
  public:
    const char* className() const override { return "Collider2D"; }
    /// Centre of the shape in the object's own space.
    Vector2 offset;
    bool isTrigger = false;
    /// True when the world point lies inside the shape (or on its edge).
    virtual bool OverlapPoint(Vector2 point) const = 0;
    /// Distance along the ray from `origin` (unit `direction`) to where it first meets the
    /// shape's outline, or a negative number when it misses; 0 when `origin` is inside.
    virtual float Cast(Vector2 origin, Vector2 direction, float maxDistance) const;

  protected:
    /// The shape's outline in world space, one closed path after another.
    virtual std::vector<std::vector<Vector2>> WorldPaths() const = 0;
};

/// A rectangle of `size` centred on `offset`, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
  public:
    const char* className() const override { return "BoxCollider2D"; }
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 point) const override;

  protected:
    std::vector<std::vector<Vector2>> WorldPaths() const override;
};

/// A circle of `radius` centred on `offset`; the radius scales with the larger of the object's
/// x and y scales, so it stays round.
class CircleCollider2D : public Collider2D {
  public:
    const char* className() const override { return "CircleCollider2D"; }
    float radius = 0.5f;
    bool OverlapPoint(Vector2 point) const override;
    float Cast(Vector2 origin, Vector2 direction, float maxDistance) const override;
    Vector2 worldCenter() const;
    float worldRadius() const;

  protected:
    std::vector<std::vector<Vector2>> WorldPaths() const override;
};

/// One or more closed paths in the object's own space (shifted by `offset`). A point is inside
/// when it lies within an odd number of paths, so a path inside another cuts a hole.
class PolygonCollider2D : public Collider2D {
  public:
    const char* className() const override { return "PolygonCollider2D"; }
    std::vector<std::vector<Vector2>> paths;
    int pathCount() const { return static_cast<int>(paths.size()); }
    /// Replaces path `index`, adding empty paths before it as needed.
    void SetPath(int index, std::vector<Vector2> points);
    bool OverlapPoint(Vector2 point) const override;

  protected:
    std::vector<std::vector<Vector2>> WorldPaths() const override;
};

/// The first collider a 2D ray met, or none (reads false).
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    float distance = 0;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

/// The engine's Physics2D facade over the colliders of the loaded and kept scenes.
struct Physics2D {
    /// The collider under `point`; where several overlap, the one created last.
    static Collider2D* OverlapPoint(Vector2 point);
    /// Every collider under `point`, the one created last first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    /// The first collider along the ray; a zero `direction` asks for the collider under
    /// `origin` (a point query). A ray starting inside a collider hits it at distance 0.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = Mathf::Infinity);
};

}  // namespace platform
