// Smoothing of a stroke's points into a chain of cubic Bézier curves, sampled adaptively.
#pragma once

#include <vector>

#include "platform/math/math.hpp"

namespace game {

/// A chain of cubic curves through a list of points; curve k uses the four control points
/// from index 3k. Plain data and arithmetic. `curveCount` may name more curves than the control
/// points hold (it survives an Interpolate of fewer than two points); every sampling reads only
/// the curves that are there.
class BezierPath {
  public:
    /// Samples per curve of the fixed samplings (GetDrawingPoints0 and 1).
    static constexpr int SEGMENTS_PER_CURVE = 10;
    /// Adaptive sampling stops splitting an interval whose ends are closer than 0.1.
    static constexpr float MINIMUM_SQR_DISTANCE = 0.01f;
    /// The bend test: an interval is split while its halves meet at an angle below ~171.9°.
    static constexpr float DIVISION_THRESHOLD = -0.99f;
    /// Adaptive sampling splits an interval at most this many times over, so a curve gets at
    /// most 4095 inner points; a curve across the whole screen stops sooner by its end distance.
    static constexpr int MAXIMUM_DEPTH = 12;

    std::vector<platform::Vector3> controlPoints;
    int curveCount = 0;

    /// Copies the control points; curveCount = (count - 1) / 3.
    void SetControlPoints(const std::vector<platform::Vector3>& newControlPoints);
    const std::vector<platform::Vector3>& GetControlPoints() const { return controlPoints; }

    /// Builds the curves through `segmentPoints` with tangents `scale` of the neighbouring
    /// segments long. Fewer than two points clear the control points and keep curveCount.
    void Interpolate(const std::vector<platform::Vector3>& segmentPoints, float scale);
    /// The control points that point `index` of `points` contributes to Interpolate: two for
    /// an end point, three for an inner one, in order; none with fewer than two points or an
    /// index past them.
    static std::vector<platform::Vector3> ControlPointsOf(
        const std::vector<platform::Vector3>& points, size_t index, float scale);

    /// Thins `sourcePoints` by the two squared distances, then interpolates the kept points.
    void SamplePoints(const std::vector<platform::Vector3>& sourcePoints, float minSqrDistance,
                      float maxSqrDistance, float scale);

    /// The point at `t` of curve `curveIndex`; the zero vector for a curve not held.
    platform::Vector3 CalculateBezierPoint(int curveIndex, float t) const;
    /// (1 − t)³·p0 + 3(1 − t)²t·p1 + 3(1 − t)t²·p2 + t³·p3.
    static platform::Vector3 CalculateBezierPoint(float t, platform::Vector3 p0,
                                                  platform::Vector3 p1, platform::Vector3 p2,
                                                  platform::Vector3 p3);

    /// Fixed sampling: the start of curve 0, then ten points per curve.
    std::vector<platform::Vector3> GetDrawingPoints0() const;
    /// The same sampling, walking the control points three at a time.
    std::vector<platform::Vector3> GetDrawingPoints1() const;
    /// Adaptive sampling of every curve; each joint appears once.
    std::vector<platform::Vector3> GetDrawingPoints2() const;
    /// Adaptive sampling of one curve: its two ends and the points added where it bends; empty
    /// for a curve not held.
    std::vector<platform::Vector3> FindDrawingPoints(int curveIndex) const;
    /// Splits [t0, t1] of the curve where it bends, inserting the points into `pointList` from
    /// `insertionIndex`; returns how many it inserted (none for a curve not held or an index
    /// past the end of the list). Splitting stops at points that are not finite and after
    /// MAXIMUM_DEPTH levels.
    int FindDrawingPoints(int curveIndex, float t0, float t1,
                          std::vector<platform::Vector3>& pointList, int insertionIndex) const;

  private:
    int FindDrawingPoints(int curveIndex, float t0, float t1,
                          std::vector<platform::Vector3>& pointList, int insertionIndex,
                          int depth) const;
    /// The control points hold the four of curve `curveIndex`.
    bool HasCurve(int curveIndex) const;
};

}  // namespace game
