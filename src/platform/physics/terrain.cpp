/*
 * Turns a grid of heights into ground that can be sampled at a point or described to the collision
 * world by its bounds. Grid reads go through HeightAt, which clamps indices and tolerates a short
 * height list, so sampling and range scans need no checks of their own. Enabling and disabling a
 * terrain keeps the list that activeTerrain searches up to date. TerrainCollider stores no grid:
 * it looks up the Terrain on its object at each call.
 */
#include "platform/physics/terrain.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void Terrain::OnEnable() {
    PhysicsState().terrains().Add(this);
}

void Terrain::OnDisable() {
    PhysicsState().terrains().Remove(this);
}

Terrain* Terrain::activeTerrain() {
    for (const Ref<Terrain>& t : PhysicsState().terrains().items())
        if (t) return t.get();
    return nullptr;
}

float Terrain::HeightAt(int i, int j) const {
    int n = std::max(resolution, 2);
    i = std::clamp(i, 0, n - 1);
    j = std::clamp(j, 0, n - 1);
    size_t k = static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(i);
    return k < heights.size() ? heights[k] : 0.0f;
}

// Samples absent from a short list count as 0, so a partly filled grid of heights around 5 has a
// minimum of 0.
float Terrain::MinHeight() const {
    int n = std::max(resolution, 2);
    float low = HeightAt(0, 0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            low = std::min(low, HeightAt(i, j));
    return low;
}

float Terrain::MaxHeight() const {
    int n = std::max(resolution, 2);
    float high = HeightAt(0, 0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            high = std::max(high, HeightAt(i, j));
    return high;
}

float Terrain::SampleHeight(Vector3 worldPosition) const {
    int n = std::max(resolution, 2);
    Vector3 corner = transform()->position();
    float cellX = size.x / static_cast<float>(n - 1);
    float cellZ = size.z / static_cast<float>(n - 1);
    float u = cellX > 0 ? std::clamp((worldPosition.x - corner.x) / cellX, 0.0f,
                                     static_cast<float>(n - 1))
                        : 0.0f;
    float v = cellZ > 0 ? std::clamp((worldPosition.z - corner.z) / cellZ, 0.0f,
                                     static_cast<float>(n - 1))
                        : 0.0f;
    // Stopping at n - 2 keeps i + 1 on the grid at the far edge. With size.x 10 and resolution 3 a
    // cell is 5 wide; 10 metres from the corner gives u = 2, i = 1 and fu = 1, which is exactly
    // column 2.
    int i = std::min(static_cast<int>(u), n - 2);
    int j = std::min(static_cast<int>(v), n - 2);
    float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
    float near = Mathf::Lerp(HeightAt(i, j), HeightAt(i + 1, j), fu);
    float far = Mathf::Lerp(HeightAt(i, j + 1), HeightAt(i + 1, j + 1), fu);
    return Mathf::Lerp(near, far, fv);
}

Terrain* TerrainCollider::terrain() const {
    return gameObject()->GetComponent<Terrain>();
}

ColliderShape TerrainCollider::WorldShape() const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Terrain;
    const Terrain* t = terrain();
    Vector3 corner = transform()->position();
    if (!t) {
        out.center = corner;
        return out;
    }
    // Heights from 2 to 6 put the centre 4 above the corner with a vertical half extent of 2.
    float low = t->MinHeight(), high = t->MaxHeight();
    // Bullet centres a height field on the middle of its bounds.
    out.center = corner + Vector3(t->size.x * 0.5f, (low + high) * 0.5f, t->size.z * 0.5f);
    out.halfExtents = {std::fabs(t->size.x) * 0.5f, (high - low) * 0.5f,
                       std::fabs(t->size.z) * 0.5f};
    return out;
}

}  // namespace platform
