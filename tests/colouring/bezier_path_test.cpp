// Bézier smoothing of stroke points: control points, curve points and adaptive sampling.
#include <gtest/gtest.h>

#include "colouring/bezier_path.hpp"

using game::BezierPath;
using platform::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(BezierPathTest, ControlPointsFollowTheNeighbouringSegments) {
    BezierPath one;
    one.Interpolate({{1, 2, 0}}, 0.3f);
    EXPECT_TRUE(one.controlPoints.empty());
    EXPECT_EQ(one.curveCount, 0);

    BezierPath two;
    two.Interpolate({{0, 0, 0}, {10, 0, 0}}, 0.3f);
    ASSERT_EQ(two.controlPoints.size(), 4u);
    EXPECT_EQ(two.curveCount, 1);
    ExpectNear(two.controlPoints[1], {3, 0, 0});
    ExpectNear(two.controlPoints[2], {7, 0, 0});

    // A right angle: the middle tangent runs along (p2 - p0), scaled by each side's length.
    BezierPath three;
    three.Interpolate({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}}, 0.3f);
    ASSERT_EQ(three.controlPoints.size(), 7u);
    EXPECT_EQ(three.curveCount, 2);
    const float s = 1 / std::sqrt(20.0f);  // unit of (4, 2)
    ExpectNear(three.controlPoints[2], Vector3(4, 0, 0) - Vector3(4 * s, 2 * s, 0) * (0.3f * 4));
    ExpectNear(three.controlPoints[3], {4, 0, 0});
    ExpectNear(three.controlPoints[4], Vector3(4, 0, 0) + Vector3(4 * s, 2 * s, 0) * (0.3f * 2));
    ExpectNear(three.controlPoints[5], Vector3(4, 2, 0) - Vector3(0, 2, 0) * 0.3f);
}

TEST(BezierPathTest, FewerThanTwoPointsKeepTheCurveCount) {
    BezierPath p;
    p.Interpolate({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.3f);
    p.Interpolate({}, 0.3f);
    EXPECT_TRUE(p.controlPoints.empty());
    EXPECT_EQ(p.curveCount, 2);
}

// The kept count names curves the control points no longer hold: every sampling reads only the
// curves that are there, so nothing is read past the end of the list.
TEST(BezierPathTest, SamplingReadsOnlyTheCurvesTheControlPointsHold) {
    BezierPath stale;
    stale.Interpolate({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.3f);
    stale.Interpolate({{5, 5, 0}}, 0.3f);
    ASSERT_EQ(stale.curveCount, 2);
    EXPECT_TRUE(stale.GetDrawingPoints0().empty());
    EXPECT_TRUE(stale.GetDrawingPoints1().empty());
    EXPECT_TRUE(stale.GetDrawingPoints2().empty());
    EXPECT_TRUE(stale.FindDrawingPoints(0).empty());
    ExpectNear(stale.CalculateBezierPoint(1, 0.5f), Vector3::zero());

    // A count set past the control points samples the curves that exist and no more.
    BezierPath longer;
    longer.Interpolate({{0, 0, 0}, {1, 0, 0}}, 0.3f);
    longer.curveCount = 3;
    EXPECT_EQ(longer.GetDrawingPoints0().size(), 11u);
    std::vector<Vector3> adaptive = longer.GetDrawingPoints2();
    ASSERT_FALSE(adaptive.empty());
    ExpectNear(adaptive.back(), {1, 0, 0});
    std::vector<Vector3> list{{9, 9, 9}};
    EXPECT_EQ(longer.FindDrawingPoints(2, 0, 1, list, 1), 0);
    EXPECT_EQ(list.size(), 1u);
    // An insertion index past the end of the list inserts nothing.
    EXPECT_EQ(longer.FindDrawingPoints(0, 0, 1, list, 5), 0);
    EXPECT_EQ(list.size(), 1u);
}

TEST(BezierPathTest, ControlPointsOfNeedTwoPointsAndAnIndexAmongThem) {
    EXPECT_TRUE(BezierPath::ControlPointsOf({}, 0, 0.3f).empty());
    EXPECT_TRUE(BezierPath::ControlPointsOf({{1, 2, 0}}, 0, 0.3f).empty());
    EXPECT_TRUE(BezierPath::ControlPointsOf({{0, 0, 0}, {1, 0, 0}}, 2, 0.3f).empty());
    EXPECT_EQ(BezierPath::ControlPointsOf({{0, 0, 0}, {1, 0, 0}}, 1, 0.3f).size(), 2u);
}

TEST(BezierPathTest, CubicPointsMatchHandComputedValues) {
    Vector3 p0(0, 0, 0), p1(0, 4, 0), p2(4, 4, 0), p3(4, 0, 0);
    struct Case {
        float t;
        Vector3 expected;
    };
    // (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3 p3
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{1, {4, 0, 0}}, Case{0.5f, {2, 3, 0}},
                          Case{0.25f, {0.625f, 2.25f, 0}}})
        ExpectNear(BezierPath::CalculateBezierPoint(c.t, p0, p1, p2, p3), c.expected);
}

TEST(BezierPathTest, AdaptiveSamplingSplitsOnlyWhereTheCurveBends) {
    // A curve bent hard in its middle gets points beyond its ends and its middle.
    BezierPath bent;
    bent.SetControlPoints({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    std::vector<Vector3> pts = bent.FindDrawingPoints(0);
    EXPECT_GT(pts.size(), 3u);
    ExpectNear(pts.front(), {0, 0, 0});
    ExpectNear(pts.back(), {4, 0, 0});
    // Points come in curve order, and neighbours end closer than 0.1 or on a nearly straight run.
    for (size_t i = 1; i < pts.size(); ++i)
        EXPECT_LT((pts[i] - pts[i - 1]).magnitude(), 2.5f);

    // Collinear points: every curve of length at least 0.1 gives its ends and its middle only.
    BezierPath straight;
    straight.Interpolate({{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {3.5f, 3.5f, 0}}, 0.3f);
    for (int c = 0; c < straight.curveCount; ++c) {
        std::vector<Vector3> curve = straight.FindDrawingPoints(c);
        ASSERT_EQ(curve.size(), 3u) << "curve " << c;
        ExpectNear(curve[1], straight.CalculateBezierPoint(c, 0.5f));
    }
    for (const Vector3& p : straight.GetDrawingPoints2())
        EXPECT_NEAR(p.x, p.y, 1e-5f);
}

TEST(BezierPathTest, CoincidentEndsGiveJustTheEnds) {
    BezierPath p;
    p.Interpolate({{2, 2, 0}, {2, 2, 0}}, 0.3f);
    std::vector<Vector3> pts = p.FindDrawingPoints(0);
    ASSERT_EQ(pts.size(), 2u);
    ExpectNear(pts[0], {2, 2, 0});
    ExpectNear(pts[1], {2, 2, 0});
}

TEST(BezierPathTest, JointsAppearOnceInTheDrawingPoints) {
    BezierPath p;
    std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 3, 0}};
    p.Interpolate(points, 0.3f);
    std::vector<Vector3> all = p.GetDrawingPoints2();
    size_t expected = 0;
    for (int c = 0; c < p.curveCount; ++c)
        expected += p.FindDrawingPoints(c).size() - (c > 0 ? 1 : 0);
    EXPECT_EQ(all.size(), expected);
    for (const Vector3& joint : points) {
        int seen = 0;
        for (const Vector3& q : all)
            if ((q - joint).sqrMagnitude() < 1e-10f) ++seen;
        EXPECT_EQ(seen, 1) << joint.x << "," << joint.y;
    }
}

TEST(BezierPathTest, FixedSamplingTakesTenPointsPerCurve) {
    BezierPath p;
    p.Interpolate({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}, 0.3f);
    std::vector<Vector3> zero = p.GetDrawingPoints0(), one = p.GetDrawingPoints1();
    ASSERT_EQ(zero.size(), 21u);
    ASSERT_EQ(one.size(), 21u);
    for (size_t i = 0; i < zero.size(); ++i)
        ExpectNear(zero[i], one[i]);
    ExpectNear(zero[10], {1, 0, 0});
    ExpectNear(zero[20], {2, 1, 0});
}

TEST(BezierPathTest, SamplePointsThinsAndReversesTheKeptPoints) {
    BezierPath p;
    p.SamplePoints({{0, 0, 0}, {1, 0, 0}}, 0.01f, 0.01f, 0.3f);  // too few to pull: no failure
    ASSERT_EQ(p.controlPoints.size(), 4u);
    ExpectNear(p.controlPoints.front(), {1, 0, 0});
    ExpectNear(p.controlPoints.back(), {0, 0, 0});

    BezierPath q;
    std::vector<Vector3> src;
    for (int i = 0; i <= 10; ++i)
        src.push_back({static_cast<float>(i), 0, 0});
    q.SamplePoints(src, 0.5f, 8.0f, 0.3f);
    // Every second point is kept, and the path runs from the last source point to the first.
    EXPECT_EQ(q.curveCount, 5);
    ExpectNear(q.controlPoints.front(), {10, 0, 0});
    ExpectNear(q.controlPoints[3], {8, 0, 0});
    ExpectNear(q.controlPoints.back(), {0, 0, 0});
}

// Far-out points (a drag to 1e22 or 1e38) overflow the curve or round it past any bend: the
// sampling stops at points that are no numbers and at its depth bound instead of splitting on.
TEST(BezierPathTest, FarOutPointsGiveABoundedSampling) {
    const size_t bound = (size_t{1} << BezierPath::MAXIMUM_DEPTH) + 1;  // per curve, with ends
    for (float far : {1e22f, 1e30f, 1e38f}) {
        SCOPED_TRACE(far);
        BezierPath p;
        p.Interpolate({{700, 400, 0}, {far / 3, far, 0}, {far, far / 7, 0}}, 0.3f);
        std::vector<Vector3> points = p.GetDrawingPoints2();
        ASSERT_GE(points.size(), 2u);
        EXPECT_LE(points.size(), 2 * bound);
    }
}

}  // namespace
