// Ground shaped by a grid of heights: the terrain that a scene's outdoor ground is made of,
// and its collider (a Bullet height field).
#pragma once

#include <vector>

#include "platform/physics/physics.hpp"

namespace platform {

/// A grid of `resolution` × `resolution` heights spread over `size.x` by `size.z` metres from
/// its object's position (the grid's corner, which its first height stands on) along +x and
/// +z; `heights` holds them row by row along +z, each row along +x, in metres above the
/// object. The object's rotation and scale are not applied. While enabled it is one of the
/// run's terrains; the first enabled one is the active terrain.
class Terrain : public Behaviour {
  public:
    const char* className() const override { return "Terrain"; }
    void OnEnable() override;
    void OnDisable() override;

    Vector3 size{10, 0, 10};
    /// Samples along each side, at least 2.
    int resolution = 2;
    std::vector<float> heights;

    /// The ground's height under `worldPosition`, above the terrain's own position (as the
    /// engine gives it), interpolated within a cell; off the grid the nearest edge holds.
    float SampleHeight(Vector3 worldPosition) const;
    /// Height `i` along x, `j` along z, clamped to the grid; 0 where `heights` is short.
    float HeightAt(int i, int j) const;
    /// The least and greatest height of the grid.
    float MinHeight() const;
    float MaxHeight() const;

    /// The first enabled terrain of the run, or null.
    static Terrain* activeTerrain();
};

/// The solid ground of the Terrain on its object: still, never part of a rigid body. Its grid
/// is read when it joins the world; to reshape it, disable and enable it.
class TerrainCollider : public Collider {
  public:
    const char* className() const override { return "TerrainCollider"; }
    /// The terrain on this object, or null.
    Terrain* terrain() const;
    ColliderShape WorldShape() const override;
};

}  // namespace platform
