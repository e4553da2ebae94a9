// The cursor (position, size, sprite and turn) and the magnifier that follows it.
#include <gtest/gtest.h>

#include "colouring/cursor_zoom_camera.hpp"
#include "fixture.hpp"

using namespace platform;
using namespace game;
using colouring_test::ColouringScreen;

namespace {

// Goes through the controller's own reference, so the tests look at the object it actually moves
// and not at one found by name.
Transform* CursorOf(ColouringScreen& s) {
    return s.gm()->cursor->transform();
}

// The press divides the whole scale by 1.2: x and y go from 1.2 to 1, and z from 1 to about 0.833.
// The release puts back the stored default instead of multiplying, so no rounding error can build
// up over many strokes.
TEST(CursorTest, ThePressShrinksTheCursorAndTheReleaseRestoresIt) {
    ColouringScreen s;
    EXPECT_TRUE(s.gm()->cursorDefaultSize == Vector3(1.2f, 1.2f, 1));
    s.Touch({0, -3, 0}, TouchPhase::Began);
    Vector3 pressed = CursorOf(s)->localScale();
    EXPECT_NEAR(pressed.x, 1, 1e-6f);
    EXPECT_NEAR(pressed.y, 1, 1e-6f);
    EXPECT_NEAR(pressed.z, 1 / 1.2f, 1e-6f);
    s.Touch({1, -3, 0}, TouchPhase::Ended);
    EXPECT_TRUE(CursorOf(s)->localScale() == Vector3(1.2f, 1.2f, 1));
}

TEST(CursorTest, TheCursorFollowsThePointerEveryFrameAndRestsAtTheScreenOriginWithoutATouch) {
    ColouringScreen s;
    s.Touch({2, 1, 0}, TouchPhase::Began);  // drawing input on or off, the cursor follows
    EXPECT_NEAR(CursorOf(s)->position().x, 2, 1e-4f);
    EXPECT_NEAR(CursorOf(s)->position().y, 1, 1e-4f);
    // A frame without a touch leaves the pointer at screen point (0, 0), a corner of the screen.
    // The expected place is worked out through the main camera, so it holds for any screen size.
    s.Idle();
    Vector3 origin = Camera::main()->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(CursorOf(s)->position().x, origin.x, 1e-4f);
    EXPECT_NEAR(CursorOf(s)->position().y, origin.y, 1e-4f);
}

// Sprite and turn change together: 300 degrees for the arrow, 50 for the entry of the starting
// tool. The shadow is a child with its own renderer, so it has to be given the same sprite
// separately.
TEST(CursorTest, TheEntryCursorTurnsByTheToolsAngleAndTheArrowTo300Degrees) {
    ColouringScreen s;
    GameManager* gm = s.gm();
    Transform* shadow = CursorOf(s)->Find("Shadow");
    EXPECT_NEAR(CursorOf(s)->localEulerAngles().z, 300, 1e-3f);
    EXPECT_EQ(CursorOf(s)->gameObject()->GetComponent<SpriteRenderer>()->sprite, gm->arrowSprite);
    gm->ChangeCursorToCurrentSprite();
    EXPECT_NEAR(CursorOf(s)->localEulerAngles().z, 50, 1e-3f);
    EXPECT_EQ(CursorOf(s)->gameObject()->GetComponent<SpriteRenderer>()->sprite,
              gm->currentCursorSprite);
    EXPECT_EQ(shadow->gameObject()->GetComponent<SpriteRenderer>()->sprite,
              gm->currentCursorSprite);
    gm->ChangeCursorToArrow();
    EXPECT_NEAR(CursorOf(s)->localEulerAngles().z, 300, 1e-3f);
    EXPECT_EQ(shadow->gameObject()->GetComponent<SpriteRenderer>()->sprite, gm->arrowSprite);
    // Without a tool the entry cursor stays as it is.
    gm->currentTool = nullptr;
    // The turn is the tool's, so with no tool there is nothing to apply and the arrow's 300
    // degrees remain.
    gm->ChangeCursorToCurrentSprite();
    EXPECT_NEAR(CursorOf(s)->localEulerAngles().z, 300, 1e-3f);
}

TEST(CursorTest, TheMagnifierOutputIsOnOnlyWhileAStrokeIsDrawn) {
    ColouringScreen s;
    GameObject* out = GameObject::New("CursorZoomOutput");
    s.gm()->CursorZoomOutput = out->AddComponent<RawImage>();
    // Switched off first, so that finding it on after the press can only be the stroke's doing.
    s.gm()->CursorZoomOutput->SetEnabled(false);
    s.Touch({0, -3, 0}, TouchPhase::Began);
    EXPECT_TRUE(s.gm()->CursorZoomOutput->enabled());
    s.Touch({1, -3, 0}, TouchPhase::Moved);
    EXPECT_TRUE(s.gm()->CursorZoomOutput->enabled());
    s.Touch({1, -3, 0}, TouchPhase::Ended);
    EXPECT_FALSE(s.gm()->CursorZoomOutput->enabled());
}

// Cameras and a cursor for the magnifier alone.
void MagnifierScene(float middleSize, Vector3 middleAt, bool withMiddle) {
    // Returns the object so that the caller can add a tag or a component to it.
    auto camera = [](const char* name, float size, Vector3 at) {
        GameObject* g = GameObject::New(name);
        g->transform()->SetPosition(at);
        auto* c = g->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = size;
        return g;
    };
    // The tag is what makes this the main camera; the name alone would not.
    camera("MainCamera", 5, {0, 0, -10})->SetTag("MainCamera");
    if (withMiddle) camera("MiddleCamera", middleSize, middleAt);
    GameObject::New("Cursor")->transform()->SetPosition({2, 2, 0});
    // Created last, so the cameras and the cursor already exist when the magnifier looks for them.
    camera("ZoomCamera", 1, {0, 0, -10})->AddComponent<CursorZoomCamera>();
}

// The goal is the cursor's place scaled by the middle camera's size over the main camera's, plus
// the middle camera's position. For size 5 at (1, -1) that is 2 x 1 + 1 = 3 and 2 x 1 - 1 = 1; for
// size 2.5 at the origin it is 2 x 0.5 = 1 on both axes.
TEST(MagnifierTest, TheMagnifierHeadsForTheCursorInTheMiddleCamerasFraming) {
    struct Case {
        float middleSize;
        Vector3 middleAt;
        Vector2 goal;
    };
    for (const Case& c : {Case{5, {1, -1, -10}, {3, 1}}, Case{2.5f, {0, 0, -10}, {1, 1}}}) {
        testing_support::TestWorld w;
        w.LoadFixture([c](Scene&) { MagnifierScene(c.middleSize, c.middleAt, true); });
        Transform* zoom = GameObject::Find("ZoomCamera")->transform();
        // The share of the remaining way covered per frame, capped at 1 so that a long frame
        // cannot overshoot the goal.
        float t = Mathf::Clamp01(10 * w.dt);
        // The first frame sets the magnifier up and moves it once.
        EXPECT_NEAR(zoom->position().x, c.goal.x * t, 1e-4f);
        EXPECT_NEAR(zoom->position().y, c.goal.y * t, 1e-4f);
        w.Step();
        // After two frames (1 - t) squared of the way is left: with t = 1/6 that is 25/36, so
        // 11/36 is done. A fixed step per frame would give 2t instead.
        EXPECT_NEAR(zoom->position().x, c.goal.x * (1 - (1 - t) * (1 - t)), 1e-4f);
        // Only x and y follow; the depth stays, or the camera would move into the plane it looks
        // at.
        EXPECT_FLOAT_EQ(zoom->position().z, -10);
        w.Step(120);
        EXPECT_NEAR(zoom->position().x, c.goal.x, 1e-3f);
        EXPECT_NEAR(zoom->position().y, c.goal.y, 1e-3f);
    }
}

// The framing depends on the middle camera, so without one there is no goal; ten frames must pass
// without any movement, although a cursor is there to follow.
TEST(MagnifierTest, WithoutTheMiddleCameraTheMagnifierStaysPut) {
    testing_support::TestWorld w;
    w.LoadFixture([](Scene&) { MagnifierScene(5, {}, false); });
    w.Step(10);
    EXPECT_TRUE(GameObject::Find("ZoomCamera")->transform()->position() == Vector3(0, 0, -10));
}

}  // namespace
