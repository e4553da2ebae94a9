// Zooming and panning the drawing camera: pinches, the wheel and the held zoom buttons set a
// wanted size within the scope that the camera eases to; drags pan the zoomed view within the
// unzoomed one, by the hand tool or a desktop right-button drag.
#include <gtest/gtest.h>

#include "colouring/camera_drag.hpp"
#include "colouring/camera_zoom.hpp"
#include "fixture.hpp"

using namespace platform;
using namespace game;
using colouring_test::ColouringScreen;

namespace {

// The test screen with zoom and drag on its drawing camera ("MiddleCamera", size 5, on a
// 1920 x 1080 screen), the pointer over the drawing area.
class CameraTest : public ::testing::Test {
  protected:
    explicit CameraTest(bool desktop = false) : s({}, desktop) {
        GameObject* middle = GameObject::Find("MiddleCamera");
        camera = middle->GetComponent<Camera>();
        zoom = middle->AddComponent<CameraZoom>();
        zoom->targetCamera = camera;
        drag = middle->AddComponent<CameraDrag>();
        drag->targetCamera = camera;
        GameManager::pointerInDrawArea = true;
        s.w.Step();
    }
    // One frame of touches at screen points.
    void Touches(std::vector<std::pair<Vector2, TouchPhase>> touches) {
        std::vector<platform::Touch> all;
        for (size_t i = 0; i < touches.size(); ++i) {
            platform::Touch t;
            t.fingerId = static_cast<int>(i);
            t.position = touches[i].first;
            t.phase = touches[i].second;
            all.push_back(t);
        }
        InputState().SetTouches(all);
        if (!all.empty()) InputState().SetMousePosition(all.front().position);
        s.w.Step();
    }
    // A pinch about the screen's centre from one finger distance to another.
    void Pinch(float from, float to, int frames) {
        Vector2 c(960, 540);
        for (int i = 0; i <= frames; ++i) {
            float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
            TouchPhase phase = i == 0 ? TouchPhase::Began : TouchPhase::Moved;
            Touches({{c - Vector2(d / 2, 0), phase}, {c + Vector2(d / 2, 0), phase}});
        }
        Touches({});
    }
    // A one-finger drag by `by` screen pixels from the centre.
    void DragBy(Vector2 by, int frames = 20) {
        Vector2 c(960, 540);
        Touches({{c, TouchPhase::Began}});
        for (int i = 1; i <= frames; ++i)
            Touches({{c + by * (static_cast<float>(i) / static_cast<float>(frames)),
                      TouchPhase::Moved}});
        Touches({{c + by, TouchPhase::Ended}});
    }
    // Zooms to `size` and waits until the camera is there.
    void ZoomTo(float size) {
        CameraZoom::currentOrthographicSize = size;
        s.w.Step(240);
    }
    Vector3 At() const { return camera->transform()->position(); }

    ColouringScreen s;
    Camera* camera = nullptr;
    CameraZoom* zoom = nullptr;
    CameraDrag* drag = nullptr;
};

class DesktopCameraTest : public CameraTest {
  protected:
    DesktopCameraTest() : CameraTest(true) {}
    void RightDrag(Vector2 from, Vector2 to, int frames = 20) {
        InputModule& in = InputState();
        in.SetMousePosition(from);
        in.mouseButtons().SetHeld("Mouse1", true);
        s.w.Step();
        for (int i = 1; i <= frames; ++i) {
            in.SetMousePosition(Vector2::Lerp(from, to, static_cast<float>(i) / frames));
            s.w.Step();
        }
        in.mouseButtons().SetHeld("Mouse1", false);
        s.w.Step();
    }
};

TEST_F(CameraTest, APinchZoomsWithinTheScopeAndTheCameraEasesToTheWantedSize) {
    EXPECT_FLOAT_EQ(CameraZoom::initialOrthographicSize, 5);
    // Spreading the fingers by 200 pixels: the wanted size is 2 smaller.
    Pinch(200, 400, 10);
    EXPECT_NEAR(CameraZoom::currentOrthographicSize, 3, 1e-4f);
    EXPECT_FALSE(CameraZoom::isCameraZooming) << "the fingers have lifted";
    EXPECT_TRUE(CameraZoom::zoomStartedBefore);
    float before = camera->orthographicSize;
    s.w.Step();
    // About a twelfth of the way per frame at 60 frames a second.
    EXPECT_NEAR(camera->orthographicSize, before + (3 - before) * 5.0f / 60, 1e-3f);
    s.w.Step(240);
    EXPECT_NEAR(camera->orthographicSize, 3, 1e-3f);

    Pinch(200, 1000, 10);
    EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 2) << "the smallest size";
    Pinch(1000, 100, 10);
    EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 5) << "the largest size";
    s.w.Step(240);
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-3f);

    GameManager::pointerInDrawArea = false;
    Pinch(200, 400, 10);
    EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 5) << "only over the drawing area";
}

TEST_F(CameraTest, HeldButtonsMoveTheWantedSizeFiveUnitsASecondAndTheWheelCountsOnlyItsSign) {
    zoom->OnZoomInPress();
    s.w.Step(60);
    zoom->OnZoomInPressRelease();
    s.w.Step();  // the wanted size is clamped as the next frame ends
    EXPECT_NEAR(CameraZoom::currentOrthographicSize, 2, 1e-3f) << "5 units a second, clamped";
    zoom->OnZoomOutPress();
    s.w.Step(30);
    zoom->OnZoomOutPressRelease();
    s.w.Step();
    EXPECT_NEAR(CameraZoom::currentOrthographicSize, 4.5f, 0.01f);

    for (float wheel : {0.1f, 3.0f}) {
        SCOPED_TRACE(wheel);
        float before = CameraZoom::currentOrthographicSize;
        InputState().SetScroll(wheel);
        s.w.Step();
        EXPECT_NEAR(CameraZoom::currentOrthographicSize, before - 12.0f / 60, 1e-4f);
        InputState().SetScroll(-wheel);
        s.w.Step();
        EXPECT_NEAR(CameraZoom::currentOrthographicSize, before, 1e-4f);
    }
    zoom->enableWheelZoom = false;
    InputState().SetScroll(1);
    s.w.Step();
    EXPECT_NEAR(CameraZoom::currentOrthographicSize, 4.5f, 0.01f);

    zoom->ResetZoom();
    EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 5);
}

TEST_F(CameraTest, UnzoomedTheViewCannotBePanned) {
    s.UseTool("HandTool");
    EXPECT_TRUE(CameraDrag::isRunning);
    DragBy({300, 200});
    s.w.Step(60);
    EXPECT_TRUE(At() == Vector3(0, 0, -10));
}

TEST_F(CameraTest, ZoomedTheViewFollowsTheFingerWithinTheUnzoomedViewsArea) {
    s.UseTool("HandTool");
    ZoomTo(3);
    // The picture follows the finger: the camera moves against it by the drag's length in the
    // zoomed view's units (3/5 of the main camera's: 0.6 for 108 pixels), and the release
    // flings it on by five times the last frame's move (5 x 0.6 / 20).
    DragBy({-108, 0});
    s.w.Step(120);
    EXPECT_NEAR(At().x, 0.6f + 5 * 0.6f / 20, 1e-3f);
    EXPECT_NEAR(At().y, 0, 1e-3f);
    // Far beyond the bounds: at 3 of 5 on 16:9, x within ±2·16/9 and y within ±2.
    DragBy({-3000, -3000});
    s.w.Step(120);
    EXPECT_NEAR(At().x, 2 * 16.0f / 9, 1e-3f);
    EXPECT_NEAR(At().y, 2, 1e-3f);
    EXPECT_FLOAT_EQ(drag->xClamp.y, 2 * 16.0f / 9);
    // At the bound the drag re-anchors: a movement back responds at once.
    DragBy({200, 0}, 10);
    s.w.Step(120);
    EXPECT_LT(At().x, 2 * 16.0f / 9 - 0.5f);
    // Zoomed out again, the view comes back to the middle.
    zoom->ResetZoom();
    s.w.Step(240);
    EXPECT_NEAR(At().x, 0, 1e-3f);
    EXPECT_NEAR(At().y, 0, 1e-3f);
}

TEST_F(CameraTest, AReleaseFlingsTheGoalOnByFiveTimesTheLastMoveAtHalfSpeed) {
    drag->TouchBegan({960, 540, 0});
    drag->TouchMoved({970, 540, 0});
    drag->TouchMoved({990, 540, 0});
    Vector3 last = drag->currentTouchPosition - drag->previousTouchPosition;
    Vector3 before = drag->currentTouchPosition;
    drag->TouchRelease();
    EXPECT_NEAR(drag->currentTouchPosition.x, before.x + 5 * last.x, 1e-4f);
    EXPECT_FLOAT_EQ(drag->speed, drag->maxSpeed * 0.5f);
    EXPECT_FALSE(CameraDrag::touchBegan);
    drag->TouchBegan({960, 540, 0});
    EXPECT_FLOAT_EQ(drag->speed, drag->maxSpeed) << "a new drag follows at full speed";
}

TEST_F(CameraTest, ASecondFingerStopsTheDragAndTheFingerLeftReAnchorsWithoutAJump) {
    s.UseTool("HandTool");
    ZoomTo(3);
    Vector2 c(960, 540);
    Touches({{c, TouchPhase::Began}});
    Touches({{c + Vector2(-100, 0), TouchPhase::Moved}});
    // A second finger: a pinch of no change, and no drag.
    Touches({{c + Vector2(-100, 0), TouchPhase::Moved}, {c + Vector2(300, 0), TouchPhase::Began}});
    Vector3 goal = drag->currentTouchPosition;
    Touches({{c + Vector2(-400, 0), TouchPhase::Moved}, {c + Vector2(300, 0), TouchPhase::Moved}});
    EXPECT_TRUE(drag->currentTouchPosition == goal) << "two fingers do not drag";
    s.w.Step(120);
    Vector3 settled = At();
    // The finger left moves on: the drag starts afresh from where the view is.
    Touches({{c + Vector2(-600, 0), TouchPhase::Moved}});
    s.w.Step();
    EXPECT_NEAR(At().x, settled.x, 1e-3f) << "no jump";
    EXPECT_FALSE(CameraZoom::zoomStartedBefore);
}

TEST_F(CameraTest, HeldZoomButtonsSuspendDraggingAndTheToolSwitchSetsIt) {
    s.UseTool("HandTool");
    zoom->OnZoomInPress();
    EXPECT_FALSE(CameraDrag::isRunning);
    zoom->OnZoomInPressRelease();
    EXPECT_TRUE(CameraDrag::isRunning);
    zoom->OnZoomOutPress();
    EXPECT_FALSE(CameraDrag::isRunning);
    zoom->OnZoomOutPressRelease();
    EXPECT_TRUE(CameraDrag::isRunning);

    s.UseTool("LineTool");
    EXPECT_FALSE(CameraDrag::isRunning);
    CameraDrag::isRunning = true;
    zoom->OnZoomOutPress();
    EXPECT_FALSE(CameraDrag::isRunning) << "zoom-out suspends dragging with any tool";
    zoom->OnZoomOutPressRelease();
    EXPECT_FALSE(CameraDrag::isRunning) << "and gives it back only to the hand";
    CameraDrag::isRunning = true;
    zoom->OnZoomInPress();
    EXPECT_TRUE(CameraDrag::isRunning) << "zoom-in suspends only the hand's";
}

TEST_F(DesktopCameraTest, ARightDragPansWithAnyToolAndStaysOnAfterwardsOnlyWithTheHand) {
    ZoomTo(3);
    const struct {
        const char* tool;
        bool runningAfter;
    } cases[] = {{"LineTool", false}, {"HandTool", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        s.UseTool(c.tool);
        float before = At().x;
        RightDrag({1000, 540}, {800, 540});
        s.w.Step(120);
        EXPECT_GT(At().x, before + 0.5f) << "the view pans against the pointer";
        EXPECT_EQ(CameraDrag::isRunning, c.runningAfter);
        EXPECT_FALSE(drag->rightClickBegan);
        zoom->ResetZoom();
        s.w.Step(240);
        ZoomTo(3);
    }
}

}  // namespace
