// The level's fixed geometry as the navigation bake sees it: the triangles of the solid
// colliders of navigation-static objects, and an index of their surfaces by ground position
// that tells the height of the ground under a point.
#pragma once

#include <vector>

#include "platform/core/scene.hpp"
#include "platform/math/math.hpp"

namespace platform {

class Collider;

namespace nav {

/// Triangles in world space, three vertex indices each, wound so that their normals point
/// out of the solid they bound.
struct TriangleSoup {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    Vector3 min{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 max{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    Vector3 Vertex(int i) const {
        size_t k = static_cast<size_t>(i) * 3;
        return {vertices[k], vertices[k + 1], vertices[k + 2]};
    }
    /// Adds a triangle; `inside` is a point of the solid, so the winding can face away from it.
    void AddFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 inside);

  private:
    int AddVertex(Vector3 v);
};

/// Adds the triangles of one collider's shape where it is now (box, sphere or capsule).
void AddColliderTriangles(const Collider& collider, TriangleSoup& out);

/// The solid (non-trigger, enabled) colliders of the scene's navigation-static objects that
/// are active in the scene's tree; the scene may still be being built.
std::vector<Collider*> StaticColliders(const Scene& scene);

/// Surfaces of a triangle soup by their ground position, for the height under a point.
class GroundIndex {
  public:
    void Build(const TriangleSoup& soup, float cellSize = 1.0f);
    bool empty() const { return cells_.empty(); }
    /// The highest surface at (x, z) no higher than `fromY`; false when there is none.
    bool HeightBelow(float x, float z, float fromY, float& height) const;

  private:
    // A face by its corners and what turns a ground point into its barycentric weights.
    struct Triangle {
        Vector3 a, b, c;
        float e0, e1, e2, e3;  // the ground-projection edge terms, over its determinant
        float lowest;
    };
    std::vector<Triangle> triangles_;
    std::vector<std::vector<int>> cells_;
    float minX_ = 0, minZ_ = 0, cell_ = 1;
    int columns_ = 0, rows_ = 0;
};

}  // namespace nav
}  // namespace platform
