// Strokes: point spacing, smoothing on the polyline, dots and discarded taps, drips, and the
// look a stroke takes from its tool, entry and thickness.
#include <gtest/gtest.h>

#include <cmath>

#include "colouring/paint_line.hpp"
#include "fixture.hpp"

using namespace platform;
using namespace game;
using colouring_test::ColouringScreen;
using colouring_test::ScreenSpec;

namespace {

// Looks at direct children only and compares the whole name. Objects already marked for
// destruction are skipped, so a discarded stroke does not count even before it is gone.
std::vector<GameObject*> ChildrenNamed(Transform* parent, const std::string& name) {
    std::vector<GameObject*> out;
    for (Transform* t : parent->children())
        if (t->gameObject()->name() == name && !t->gameObject()->destroyRequested())
            out.push_back(t->gameObject());
    return out;
}

TEST(StrokeTest, TheFirstTwoPointsAreAlwaysTakenThenCloseOnesAreRefused) {
    ColouringScreen s;
    s.Touch({0, 0, 0}, TouchPhase::Began);
    // The second point is taken although it lies just 0.04 from the first. The same distance is
    // refused for the third, while 0.2 lies 0.16 from the last accepted point and is taken.
    s.Touch({0.04f, 0, 0}, TouchPhase::Moved);
    Line* line = s.gm()->currentLine.get();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetPointsCount(), 2);
    s.Touch({0.08f, 0, 0}, TouchPhase::Moved);  // 0.04 from the last point
    EXPECT_EQ(line->GetPointsCount(), 2);
    s.Touch({0.2f, 0, 0}, TouchPhase::Moved);
    EXPECT_EQ(line->GetPointsCount(), 3);
    // The release adds no point.
    s.Touch({1, 0, 0}, TouchPhase::Ended);
    // The release ends the stroke and clears `currentLine`, so `line` must not be used after it.
    EXPECT_FALSE(s.gm()->currentLine);
}

TEST(StrokeTest, ThePolylineShowsTheSmoothedCurveOfAllPointsAfterEveryPoint) {
    ColouringScreen s;
    std::vector<Vector3> path;
    for (int i = 0; i < 80; ++i) {
        float t = static_cast<float>(i) * 0.07f;
        // A wave, with some repeated and near points among the rest.
        path.push_back({-4 + t, std::sin(t * 2) * 2, 0});
        // Every ninth point is sent twice, starting with the first, so the stroke's second touch
        // comes without any movement. The others test that a repeated point in mid-stroke leaves
        // the curve correct.
        if (i % 9 == 0) path.push_back(path.back());
    }
    s.Touch(path[0], TouchPhase::Began);
    Line* line = s.gm()->currentLine.get();
    ASSERT_TRUE(line);
    LineRenderer* renderer = line->lineRenderer.get();
    for (size_t i = 1; i < path.size(); ++i) {
        s.Touch(path[i], TouchPhase::Moved);
        // A new path fitted to all points so far is the reference. However the line updates its
        // polyline from point to point, the result must equal a full calculation exactly, vertex
        // by vertex.
        BezierPath fresh;
        fresh.Interpolate(line->points, 0.3f);
        std::vector<Vector3> expected = fresh.GetDrawingPoints2();
        // The sizes are compared first and stop the test on a mismatch, as the loop below indexes
        // both lists.
        ASSERT_EQ(renderer->positions().size(), expected.size()) << "after point " << i;
        for (size_t k = 0; k < expected.size(); ++k)
            ASSERT_TRUE(renderer->positions()[k] == expected[k])
                << "vertex " << k << " after " << i;
        // This list is a static member shared by all lines, so it must hold the current stroke's
        // vertices and nothing left from another.
        ASSERT_EQ(Line::bezierDrawingPoints.size(), expected.size());
    }
}

TEST(StrokeTest, AStraightStrokeIsDrawnStraight) {
    ColouringScreen s;
    std::vector<Vector3> path;
    for (int i = 0; i < 30; ++i)
        path.push_back({-3 + 0.2f * static_cast<float>(i), -2 + 0.1f * static_cast<float>(i), 0});
    s.Touch(path[0], TouchPhase::Began);
    for (size_t i = 1; i < path.size(); ++i)
        s.Touch(path[i], TouchPhase::Moved);
    LineRenderer* renderer = s.gm()->currentLine->lineRenderer.get();
    ASSERT_GE(renderer->positionCount(), 29);
    // Each step goes 0.2 right and 0.1 up, a slope of 0.5 through (-3, -2), so x = -1 must give y
    // = -1. The tolerance covers float rounding in the smoothing.
    for (const Vector3& p : renderer->positions())
        EXPECT_NEAR(p.y, -2 + (p.x + 3) * 0.5f, 2e-4f);
}

TEST(StrokeTest, ATapWithRoundedEndsLeavesADot) {
    ColouringScreen s;
    s.Tap({1, 1, 0});
    s.Idle();
    std::vector<GameObject*> lines = ChildrenNamed(s.contents()->transform(), "Line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0]->GetComponent<Line>()) << "a finished stroke is a plain polyline";
    LineRenderer* r = lines[0]->GetComponent<LineRenderer>();
    // A tap yields a single point, which makes no line. A second vertex 0.015 to the left and
    // below gives the renderer a tiny segment whose round caps show as a dot.
    ASSERT_EQ(r->positionCount(), 2);
    Vector3 d = r->GetPosition(1) - r->GetPosition(0);
    EXPECT_NEAR(d.x, -0.015f, 1e-6f);
    EXPECT_NEAR(d.y, -0.015f, 1e-6f);
    EXPECT_EQ(s.history()->GetPoolSize(), 1);
}

TEST(StrokeTest, ATapWithFlatEndsLeavesNothingAndGivesItsOrderToTheNextStroke) {
    ScreenSpec spec;
    spec.roundedEdges = false;
    ColouringScreen s(spec);
    s.Tap({1, 1, 0});
    s.Idle();
    EXPECT_TRUE(ChildrenNamed(s.contents()->transform(), "Line").empty());
    EXPECT_EQ(s.history()->GetPoolSize(), 0);
    // The tap had taken order 1 and must hand it back when it is discarded; otherwise the next
    // stroke would start at 2 and leave a gap.
    EXPECT_EQ(s.contents()->currentSortingOrder, 0);
    s.Drag({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    std::vector<GameObject*> lines = ChildrenNamed(s.contents()->transform(), "Line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetComponent<LineRenderer>()->sortingOrder, 1);
}

TEST(StrokeTest, ADrippingStrokeDripsAtMostOncePerFifteenHundredthsOfASecond) {
    ScreenSpec spec;
    spec.drips = true;
    ColouringScreen s(spec);
    s.Touch({-4, 0, 0}, TouchPhase::Began);
    // Drips are made as children of the stroke, so they are looked for under it and not in the
    // picture's container.
    Transform* stroke = s.gm()->currentLine->transform();
    for (int frame = 1; frame <= 60; ++frame) {
        s.Touch({-4 + 0.1f * static_cast<float>(frame), 0, 0}, TouchPhase::Moved);
        // At sixty frames a second, frame 8 is about 0.133 seconds in, still short of 0.15. Over
        // the whole second the gap allows six drips at most, and five if frame rounding stretches
        // it.
        if (frame == 8) {
            EXPECT_TRUE(ChildrenNamed(stroke, "PaintLine").empty());
        }
    }
    size_t drips = ChildrenNamed(stroke, "PaintLine").size();
    EXPECT_GE(drips, 5u);
    EXPECT_LE(drips, 6u);
}

TEST(StrokeTest, ADripRunsDownAndNarrowsWithinItsDrawnRanges) {
    ScreenSpec spec;
    spec.drips = true;
    ColouringScreen s(spec, false, 7);
    s.Touch({-4, 0, 0}, TouchPhase::Began);
    Line* line = s.gm()->currentLine.get();
    // Twelve frames, 0.2 seconds at sixty a second, pass the 0.15 gap once but not twice, so
    // exactly one drip exists.
    for (int frame = 1; frame <= 12; ++frame)
        s.Touch({-4 + 0.1f * static_cast<float>(frame), 0, 0}, TouchPhase::Moved);
    std::vector<GameObject*> drips = ChildrenNamed(line->transform(), "PaintLine");
    ASSERT_EQ(drips.size(), 1u);
    PaintLine* drip = drips[0]->GetComponent<PaintLine>();
    const float w = line->startWidth;
    EXPECT_TRUE(drip->isLerping);
    // The limits scale with the stroke's width: a stroke 0.2 wide gives a start between 0.04 and
    // 0.14 and a target between 0.02 and 0.08. These ranges overlap, so narrowing depends on the
    // values drawn.
    EXPECT_GE(drip->startWidth, 0.2f * w);
    EXPECT_LE(drip->startWidth, 0.7f * w);
    EXPECT_GE(drip->targetWidth, 0.1f * w);
    EXPECT_LE(drip->targetWidth, 0.4f * w);
    float d = drip->firstPoint.y - drip->targetPoint.y;
    EXPECT_GE(d, 0.2f);
    EXPECT_LE(d, 1.3f);
    EXPECT_EQ(drip->targetPoint.x, drip->firstPoint.x);
    // One drawn speed serves both movement and width, so the drip reaches its length and its final
    // width together.
    EXPECT_EQ(drip->moveLerpSpeed, drip->widthLerpSpeed);
    EXPECT_GE(drip->moveLerpSpeed, 0.1f);
    EXPECT_LE(drip->moveLerpSpeed, 6.0f);
    LineRenderer* r = drip->GetLineRenderer();
    EXPECT_EQ(r->sortingOrder, line->sortingOrder);
    EXPECT_TRUE(r->colorGradient.Evaluate(0) == line->color->Evaluate(0));

    float before = drip->secondPoint.y;
    s.Idle(30);
    EXPECT_LT(drip->secondPoint.y, before);
    // After thirty frames the lower end must have moved but not arrived, which shows a gradual
    // run. The upper end stays fixed at the first point.
    EXPECT_GT(drip->secondPoint.y, drip->targetPoint.y);
    EXPECT_EQ(r->GetPosition(0).y, drip->firstPoint.y);
    EXPECT_LT(drip->endWidth, drip->startWidth + 1e-6f);
}

TEST(StrokeTest, AStrokeTakesItsLookFromTheToolTheEntryAndTheThickness) {
    ColouringScreen s;
    s.Pick("Blue");
    // The look is read during the touch, since the stroke is no longer reachable through
    // `currentLine` once the finger lifts.
    s.Touch({0, 0, 0}, TouchPhase::Began);
    Line* line = s.gm()->currentLine.get();
    LineRenderer* r = line->lineRenderer.get();
    EXPECT_EQ(line->gameObject()->name(), "Line");
    EXPECT_EQ(r->sortingOrder, 1);
    EXPECT_FLOAT_EQ(r->startWidth, 0.1f * 2);  // thickness 0.1 x the tool's factor 2
    EXPECT_FLOAT_EQ(r->endWidth, 0.2f);
    EXPECT_TRUE(r->colorGradient.Evaluate(0.5f) == Color(0, 0, 1, 1));
    // This compares the gradient reference itself, not just its colours: the line uses the very
    // gradient of the selected entry.
    EXPECT_EQ(line->color, s.gm()->currentToolContent->gradientColor);
    EXPECT_EQ(r->material, s.tool("LineTool")->drawMaterial);
    EXPECT_EQ(r->numCapVertices, 4);
}

TEST(StrokeTest, ARepeatedTextureToolPutsTheEntrysSpriteOnANewMaterialWithFlatEnds) {
    ColouringScreen s;
    Tool* tool = s.tool("LineTool");
    // The tool is changed before the touch begins because a stroke takes its material, caps and
    // texture mode when it is created.
    tool->repeatedTexture = true;
    tool->lineTextureMode = LineTextureMode::Tile;
    s.Pick("Green");
    s.Touch({0, 0, 0}, TouchPhase::Began);
    LineRenderer* r = s.gm()->currentLine->lineRenderer.get();
    ASSERT_TRUE(r->material);
    EXPECT_EQ(r->material->shaderName(), "Sprites/Default");
    EXPECT_EQ(r->material->mainTexture(), s.gm()->currentToolContent->sprite->texture());
    // The screen's default is rounded ends with 4 cap vertices; a repeated texture overrides that
    // with 0.
    EXPECT_EQ(r->numCapVertices, 0);
    EXPECT_EQ(r->textureMode, LineTextureMode::Tile);
}

TEST(StrokeTest, ASecondFingerDropsTheStrokeWhichKeepsItsPoints) {
    ColouringScreen s;
    s.Touch({0, 0, 0}, TouchPhase::Began);
    s.Touch({1, 0, 0}, TouchPhase::Moved);
    Ref<Line> first = s.gm()->currentLine;
    platform::Touch a, b;
    // The first finger has moved half a unit, far enough for a new point. The count staying at 2
    // shows that the second finger ends the stroke before that movement is used.
    a.position = s.ScreenOf({1.5f, 0, 0});
    a.phase = TouchPhase::Moved;
    b.fingerId = 1;
    b.position = s.ScreenOf({2, 2, 0});
    b.phase = TouchPhase::Began;
    InputState().SetTouches({a, b});
    s.Idle();
    EXPECT_FALSE(s.gm()->currentLine);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetPointsCount(), 2);
    // The cursor keeps its pressed size, as dropping the stroke is not handled like a release.
    EXPECT_EQ(s.gm()->cursor->transform()->localScale(), s.gm()->cursorClickSize);

    s.Drag({{0, -2, 0}, {1, -2, 0}, {2, -2, 0}});
    s.Idle();
    EXPECT_EQ(ChildrenNamed(s.contents()->transform(), "Line").size(), 2u);
    // A finished stroke loses its `Line` component, as the dot test shows. The dropped one was not
    // finished, so it still has it, and its polyline is counted beside the new stroke.
    EXPECT_TRUE(first) << "the dropped stroke keeps its Line";
}

TEST(StrokeTest, WithoutSmoothingThePolylineShowsTheRawPoints) {
    ColouringScreen s;
    s.Touch({0, 0, 0}, TouchPhase::Began);
    Line* line = s.gm()->currentLine.get();
    // Smoothing is switched off after the stroke exists but before its second point, so each
    // vertex drawn from here on is an input point, one for one.
    line->useBezier = false;
    s.Touch({1, 0, 0}, TouchPhase::Moved);
    s.Touch({1, 1, 0}, TouchPhase::Moved);
    ASSERT_EQ(line->lineRenderer->positionCount(), 3);
    EXPECT_TRUE(line->lineRenderer->GetPosition(2) == line->points[2]);
}

}  // namespace
