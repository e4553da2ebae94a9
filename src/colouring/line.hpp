// A stroke being drawn: collects the pointer positions, spaces them, smooths them into Bézier
// curves on its polyline and, for dripping tools, starts paint drips.
#pragma once

#include <vector>

#include "colouring/bezier_path.hpp"
#include "platform/platform.hpp"

namespace game {

class GameManager;

class Line : public platform::Behaviour {
    PLATFORM_COMPONENT(Line)

    /// The polyline's material; a stroke without one gets a new "Sprites/Default" material.
    platform::MaterialRef material;
    /// Colour along the stroke.
    platform::GradientRef color;
    /// Draws the stroke; the stroke's own.
    platform::Ref<platform::LineRenderer> lineRenderer;
    /// Template of a paint drip.
    platform::Ref<platform::GameObject> paintLineTemplate;
    float startWidth = 0.2f;
    float endWidth = 0.2f;
    /// Minimum distance between consecutive points (the first two are always taken).
    float offsetBetweenPoints = 0.05f;
    /// Depth given to every point.
    float pointZPosition = 0;
    /// Drawing order of the stroke and its drips.
    int sortingOrder = 0;
    /// The polyline shows the smoothed curve instead of the raw points.
    bool useBezier = true;
    /// The stroke drips (copied from the tool when the stroke starts).
    bool createPaintLines = false;
    /// The accepted points, in drawing order.
    std::vector<platform::Vector3> points;
    /// Game time of the last drip.
    float previousTime = 0;

    /// The colouring screen's controller, looked up when a stroke is made and none is held.
    static platform::Ref<GameManager> gameManager;
    /// The smoothed points computed last, shared by every stroke.
    static std::vector<platform::Vector3> bezierDrawingPoints;

    /// Looks up the controller, notes the time, and sets the polyline up.
    void Awake() override;
    /// Offers a pointer position: taken when it is far enough from the last point, then drawn.
    void AddPoint(platform::Vector3 point);
    void SetMaterial(platform::MaterialRef material);
    void SetWidth(float startWidth, float endWidth);
    void SetColor(platform::GradientRef color);
    void SetSortingOrder(int sortingOrder);
    int GetPointsCount() const { return static_cast<int>(points.size()); }
    /// Puts the smoothed curve of every point on the polyline. After one new point only the
    /// last two curves are worked out again, since the others do not change; the result is the
    /// same as smoothing all points afresh.
    void BezierInterpolate();
    /// Starts a paint drip at `position`.
    void CreatePaintLine(platform::Vector3 position);

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();

  private:
    void SmoothAll();
    void SmoothLastPoint();

    BezierPath path_;                  // control points of the points smoothed so far
    std::vector<size_t> curveStarts_;  // where each curve's points begin in bezierDrawingPoints
    size_t smoothedCount_ = 0;         // how many points path_ was built from
    static platform::Ref<Line> smoothedBy_;  // whose curve bezierDrawingPoints holds
};

}  // namespace game
