// A top-down map of a 3D scene, for people debugging what walks in it: floors, walls and
// furniture from the colliders, doors, trigger zones, the baked navigation mesh, the child,
// every navigation agent with its path, the view cones behaviours publish, a scale bar and
// the scene's name.
#pragma once

#include "platform/math/math.hpp"
#include "platform/render/rasterizer.hpp"

namespace platform {

/// A field of view on the map: the ground directions whose angle to `forward` lies between
/// `minAngle` and `maxAngle` degrees, out to `distance` metres from `origin`.
struct ViewCone {
    Vector3 origin;
    Vector3 forward{0, 0, 1};
    float minAngle = 0;
    float maxAngle = 45;
    float distance = 10;
};

/// A behaviour that shows what it sees on the level map (the mother's sight).
class ViewConeSource {
  public:
    virtual ~ViewConeSource() = default;
    /// Its cone now; false when it sees nothing to show.
    virtual bool GetViewCone(ViewCone& cone) const = 0;
};

/// How the map is laid out: metres per side are fitted into `maxSide` pixels, at most
/// `maxPixelsPerMetre` and at least `minPixelsPerMetre`.
struct LevelMapOptions {
    int maxSide = 1200;
    float maxPixelsPerMetre = 40;
    float minPixelsPerMetre = 4;
};

/// The loaded scene seen from above, north (+z) up and east (+x) right.
RgbaImage RenderLevelMap(const LevelMapOptions& options = {});

/// Where a world point falls on a map rendered with the same options now (for tests).
Vector2 LevelMapPixel(Vector3 world, const LevelMapOptions& options = {});

}  // namespace platform
