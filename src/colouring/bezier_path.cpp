/*
 * Turns a list of stroke points into cubic curves and the curves back into a denser list of
 * points. SamplePoints thins the raw points and passes them to Interpolate, which fills
 * controlPoints; the GetDrawingPoints methods then read that array, so one of the setters must run
 * first or they return nothing. Neighbouring curves share a control point, which is why curve k
 * starts at index 3k and each sampling takes care to emit a joint once.
 */
#include "colouring/bezier_path.hpp"

#include <cmath>

namespace game {

using platform::Vector3;

namespace {
// v divided by its length, or zero when that length is at most 0.00001.
Vector3 Unit(Vector3 v) {
    float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector3::zero();
}
}  // namespace

void BezierPath::SetControlPoints(const std::vector<Vector3>& newControlPoints) {
    controlPoints = newControlPoints;
    // Integer division gives the curve count: 7 points make (7 - 1) / 3 = 2 curves, and an empty
    // list gives -1 / 3 = 0.
    curveCount = (static_cast<int>(controlPoints.size()) - 1) / 3;
}

std::vector<Vector3> BezierPath::ControlPointsOf(const std::vector<Vector3>& points, size_t i,
                                                 float scale) {
    const size_t n = points.size();
    if (n < 2 || i >= n) return {};
    if (i == 0) {
        Vector3 p1 = points[0], p2 = points[1];
        return {p1, p1 + (p2 - p1) * scale};
    }
    if (i == n - 1) {
        Vector3 p0 = points[i - 1], p1 = points[i];
        return {p1 - (p1 - p0) * scale, p1};
    }
    Vector3 p0 = points[i - 1], p1 = points[i], p2 = points[i + 1];
    // Both handles lie along the line between the two neighbours, so the curves meet at p1 without
    // a corner. Each is scaled by its own segment: with scale 0.25 and segments 4 and 8 long, the
    // handles are 1 and 2 long. When the neighbours coincide, the direction is zero and both
    // handles fall on p1.
    Vector3 u = Unit(p2 - p0);
    return {p1 - u * (scale * (p1 - p0).magnitude()), p1, p1 + u * (scale * (p2 - p1).magnitude())};
}

void BezierPath::Interpolate(const std::vector<Vector3>& segmentPoints, float scale) {
    controlPoints.clear();
    if (segmentPoints.size() < 2) return;
    // Ends give two control points and inner points three, so n points make 3n - 2: 4 points give
    // 10 control points and 3 curves.
    for (size_t i = 0; i < segmentPoints.size(); ++i)
        for (const Vector3& c : ControlPointsOf(segmentPoints, i, scale))
            controlPoints.push_back(c);
    curveCount = (static_cast<int>(controlPoints.size()) - 1) / 3;
}

void BezierPath::SamplePoints(const std::vector<Vector3>& sourcePoints, float minSqrDistance,
                              float maxSqrDistance, float scale) {
    if (sourcePoints.size() < 2) return;
    std::vector<Vector3> kept{sourcePoints[0]};
    Vector3 candidate = sourcePoints[1];
    // The candidate trails one point behind next and is kept only if next is far enough from both
    // it and the last kept point. With limits 1 and 4 and points at 0, 1.5 and 3, the squares are
    // 2.25 and 9, so 1.5 is kept. After the loop the candidate is the last source point.
    for (size_t i = 2; i < sourcePoints.size(); ++i) {
        const Vector3 next = sourcePoints[i];
        if ((candidate - next).sqrMagnitude() > minSqrDistance &&
            (kept.back() - next).sqrMagnitude() > maxSqrDistance)
            kept.push_back(candidate);
        candidate = next;
    }
    // The last kept point is pulled towards the end so the final curve is not squeezed; with
    // only the first point kept there is nothing to pull.
    if (kept.size() >= 2) {
        Vector3 p1 = kept.back();
        Vector3 p0 = kept[kept.size() - 2];
        Vector3 tangent = Unit(p0 - candidate);
        float d2 = (candidate - p1).magnitude();
        float d1 = (p1 - p0).magnitude();
        // The tangent runs from the end towards p0, so this evens out the last two gaps: on a
        // straight line with d1 = 6 and d2 = 2, the point moves 2 towards p0 and both gaps become
        // 4.
        kept.back() = p1 + tangent * ((d1 - d2) / 2);
    }
    kept.push_back(candidate);
    // The kept points go in reversed, so the curves run from the last source point to the first.
    Interpolate(std::vector<Vector3>(kept.rbegin(), kept.rend()), scale);
}

Vector3 BezierPath::CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1 - t;
    float tt = t * t, uu = u * u;
    float uuu = uu * u, ttt = tt * t;
    return p0 * uuu + p1 * (3 * uu * t) + p2 * (3 * u * tt) + p3 * ttt;
}

bool BezierPath::HasCurve(int curveIndex) const {
    // The curve's fourth point is at index 3k + 3: with 7 control points curve 1 needs index 6 and
    // is held, curve 2 needs 9 and is not. The sign test must precede the unsigned cast.
    return curveIndex >= 0 && static_cast<size_t>(curveIndex) * 3 + 3 < controlPoints.size();
}

Vector3 BezierPath::CalculateBezierPoint(int curveIndex, float t) const {
    if (!HasCurve(curveIndex)) return Vector3::zero();
    size_t i = static_cast<size_t>(curveIndex) * 3;
    return CalculateBezierPoint(t, controlPoints[i], controlPoints[i + 1], controlPoints[i + 2],
                                controlPoints[i + 3]);
}

std::vector<Vector3> BezierPath::GetDrawingPoints0() const {
    std::vector<Vector3> out;
    for (int c = 0; c < curveCount && HasCurve(c); ++c) {
        if (c == 0) out.push_back(CalculateBezierPoint(0, 0.0f));
        // Starting at 1 skips the curve's start, which the previous curve already emitted; two
        // curves give 1 + 2 * 10 = 21 points.
        for (int j = 1; j <= SEGMENTS_PER_CURVE; ++j)
            out.push_back(CalculateBezierPoint(c, static_cast<float>(j) / SEGMENTS_PER_CURVE));
    }
    return out;
}

std::vector<Vector3> BezierPath::GetDrawingPoints1() const {
    std::vector<Vector3> out;
    const int count = static_cast<int>(controlPoints.size());
    // The count is signed so that an empty list gives -3 here and the loop does not run; an
    // unsigned size would wrap round.
    for (int i = 0; i < count - 3; i += 3) {
        const size_t k = static_cast<size_t>(i);
        Vector3 p0 = controlPoints[k], p1 = controlPoints[k + 1], p2 = controlPoints[k + 2],
                p3 = controlPoints[k + 3];
        if (i == 0) out.push_back(CalculateBezierPoint(0, p0, p1, p2, p3));
        for (int j = 1; j <= SEGMENTS_PER_CURVE; ++j)
            out.push_back(
                CalculateBezierPoint(static_cast<float>(j) / SEGMENTS_PER_CURVE, p0, p1, p2, p3));
    }
    return out;
}

std::vector<Vector3> BezierPath::GetDrawingPoints2() const {
    std::vector<Vector3> out;
    for (int c = 0; c < curveCount && HasCurve(c); ++c) {
        std::vector<Vector3> pts = FindDrawingPoints(c);
        // Every curve after the first starts where the previous one ended.
        out.insert(out.end(), pts.begin() + (c > 0 ? 1 : 0), pts.end());
    }
    return out;
}

std::vector<Vector3> BezierPath::FindDrawingPoints(int curveIndex) const {
    if (!HasCurve(curveIndex)) return {};
    std::vector<Vector3> list{CalculateBezierPoint(curveIndex, 0),
                              CalculateBezierPoint(curveIndex, 1)};
    // Inserting from index 1 keeps the two ends first and last in the list.
    FindDrawingPoints(curveIndex, 0, 1, list, 1);
    return list;
}

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

int BezierPath::FindDrawingPoints(int curveIndex, float t0, float t1,
                                  std::vector<Vector3>& pointList, int insertionIndex) const {
    return FindDrawingPoints(curveIndex, t0, t1, pointList, insertionIndex, 0);
}

int BezierPath::FindDrawingPoints(int curveIndex, float t0, float t1,
                                  std::vector<Vector3>& pointList, int insertionIndex,
                                  int depth) const {
    if (!HasCurve(curveIndex) || insertionIndex < 0 ||
        static_cast<size_t>(insertionIndex) > pointList.size())
        return 0;
    // Far out (a drag to 1e22) the curve's points are overflowed or rounded past any bend, and
    // splitting would never reach the 0.1 end distance: stop at points that are no numbers and
    // at a depth no stroke on a screen comes near.
    if (depth >= MAXIMUM_DEPTH) return 0;
    Vector3 left = CalculateBezierPoint(curveIndex, t0);
    Vector3 right = CalculateBezierPoint(curveIndex, t1);
    if (!Finite(left) || !Finite(right)) return 0;
    if ((left - right).sqrMagnitude() < MINIMUM_SQR_DISTANCE) return 0;
    float tMid = (t0 + t1) / 2;
    Vector3 mid = CalculateBezierPoint(curveIndex, tMid);
    if (!Finite(mid)) return 0;
    Vector3 leftDirection = Unit(left - mid);
    Vector3 rightDirection = Unit(right - mid);
    // Both directions start at mid, so a straight stretch gives a dot product of -1 and a bend a
    // larger one. A midpoint at t = 0.5 is split regardless, because an S-shaped curve can look
    // straight there while bending on either side.
    if (Vector3::Dot(leftDirection, rightDirection) > DIVISION_THRESHOLD ||
        std::fabs(tMid - 0.5f) < 0.0001f) {
        int pointsAdded =
            FindDrawingPoints(curveIndex, t0, tMid, pointList, insertionIndex, depth + 1);
        // The left half has already filled pointsAdded places, so mid goes after them and the
        // right half after mid, which keeps the list in order of t. If the left half adds 2 points
        // from index 1, mid goes to index 3 and the right half starts at 4.
        pointList.insert(pointList.begin() + insertionIndex + pointsAdded, mid);
        pointsAdded++;
        pointsAdded += FindDrawingPoints(curveIndex, tMid, t1, pointList,
                                         insertionIndex + pointsAdded, depth + 1);
        return pointsAdded;
    }
    return 0;
}

}  // namespace game
