// Renderers: what a camera draws. Sprites and polylines are drawn in ascending sorting order,
// objects of one order in scene order.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"
#include "platform/render/gradient.hpp"
#include "platform/render/material.hpp"

namespace platform {

class Sprite;

/// Base of everything drawn in the world. Disabling it hides the drawing only.
class Renderer : public Behaviour {
  public:
    const char* className() const override { return "Renderer"; }
    /// Drawing order among renderers; higher draws later, over lower ones.
    int sortingOrder = 0;
    /// The shared material; none draws with the renderer's own colours only.
    MaterialRef material;
    /// Drawn only while enabled and active in the hierarchy.
    bool visible() const { return isActiveAndEnabled(); }
};

/// Draws a sprite at its object's pose, tinted by `color`.
class SpriteRenderer : public Renderer {
  public:
    const char* className() const override { return "SpriteRenderer"; }
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
};

/// How a polyline's texture runs along it.
enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };

/// A polyline of world (or local) points with widths, a colour gradient along its length and
/// optional round caps.
class LineRenderer : public Renderer {
  public:
    const char* className() const override { return "LineRenderer"; }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with copies of the last point (or zero) or drops points from the end.
    void SetPositionCount(int count);
    /// Ignored outside 0..positionCount-1.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    /// Replaces every point.
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    /// Width at point `index`: the per-point width when every point has one, else the end widths
    /// blended by the point's share `along` (0..1) of the line's length; times the multiplier.
    float WidthAt(int index, float along) const;

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    /// Per-point widths; used only while it has exactly one entry per point.
    std::vector<float> widths;
    /// Colour along the line, 0 at its first point, 1 at its last.
    Gradient colorGradient;
    /// 0 gives flat ends; more rounds both ends.
    int numCapVertices = 0;
    /// 0 gives mitred joins; more rounds the joins.
    int numCornerVertices = 0;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    /// Points are world positions; else they are in the object's own space.
    bool useWorldSpace = true;
    bool loop = false;

  private:
    std::vector<Vector3> positions_;
};

}  // namespace platform
