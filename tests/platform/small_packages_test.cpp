// The small packages: the touch track pad and its bindings, the off-screen target marker's
// arrow, and the car kit's engine and following camera.
#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "scenes/builder.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

// The cases run in turn on one pad in one world, so each row sets the binding, the sensitivity and
// the active state rather than inherit them from the row before. The horizontal binding keeps its
// default, which the expected values show to be "Mouse X".
TEST(TrackPad, DragsFeedTheBoundAxesForTheNextFrameAndAnEmptyBindingNothing) {
    TestWorld w;
    Ref<TouchTrackPad> pad;
    w.LoadFixture([&](Scene&) { pad = scenes::NewObject("pad")->AddComponent<TouchTrackPad>(); });
    struct Case {
        const char* what;
        AxisBinding vertical;
        float sensitivity;
        bool active;
        float x, y;
    } cases[] = {
        {"both bound", {"Mouse Y"}, 1, true, 12, -4},
        {"scaled", {"Mouse Y"}, 0.5f, true, 6, -2},
        {"the vertical binding emptied", {}, 1, true, 12, 0},
        {"the pad switched off", {"Mouse Y"}, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pad->verticalDrag = c.vertical;
        pad->sensitivity = c.sensitivity;
        pad->gameObject()->SetActive(c.active);
        // The same drag goes in each time: at sensitivity 0.5 it reads as (6, -2), and with the
        // vertical binding empty as (12, 0).
        pad->Drag({12, -4});
        w.Step();
        EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), c.x);
        EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse Y"), c.y);
        // No drag is sent before this second step, so the axis must fall back to 0 by itself. It
        // also means that the next case starts without a leftover value.
        w.Step();
        EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 0) << "a drag lasts one frame";
    }
}

TEST(OffScreenMarker, ShowsItsArrowOnTheCanvasOnlyWhileEnabled) {
    TestWorld w;
    Ref<OffScreenMarker> marker;
    Ref<GameObject> canvas;
    w.LoadFixture([&](Scene&) {
        canvas = scenes::NewObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* key = scenes::NewObject("Key");
        marker = key->AddComponent<OffScreenMarker>();
        // Disabled while the fixture still loads, so that the first check below sees a marker that
        // was not yet enabled in a running frame.
        marker->SetEnabled(false);
    });
    EXPECT_EQ(FindAny("Key Indicator"), nullptr) << "no arrow before the first enable";
    marker->SetEnabled(true);
    GameObject* arrow = FindAny("Key Indicator");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->activeInHierarchy());
    // The arrow is a child of the canvas, not of the marker's object, so hiding or destroying it
    // with the marker cannot come from the hierarchy: the marker has to do it.
    EXPECT_EQ(arrow->transform()->parent(), canvas->transform());
    EXPECT_NE(arrow->GetComponent<Image>(), nullptr);
    marker->SetEnabled(false);
    EXPECT_FALSE(arrow->activeSelf());
    marker->SetEnabled(true);
    EXPECT_EQ(FindAny("Key Indicator"), arrow) << "one arrow, shown again";
    // The raw pointer would dangle once the arrow is destroyed. A Ref turns false instead, so it
    // can be tested after the step in which the destruction takes effect.
    Ref<GameObject> kept = arrow;
    Object::Destroy(marker->gameObject());
    w.Step();
    EXPECT_FALSE(kept) << "the arrow goes with its marker";
}

TEST(OffScreenMarker, WithoutACanvasItWarnsOnceAndShowsNothing) {
    TestWorld w;
    Ref<OffScreenMarker> marker;
    w.LoadFixture(
        [&](Scene&) { marker = scenes::NewObject("Key")->AddComponent<OffScreenMarker>(); });
    // The marker is left enabled by the fixture, then switched off and on, which gives it a second
    // occasion to look for a canvas. One line in the log must cover both.
    marker->SetEnabled(false);
    marker->SetEnabled(true);
    EXPECT_EQ(FindAny("Key Indicator"), nullptr);
    EXPECT_EQ(w.LogCount("finds no canvas"), 1);
}

TEST(CarKit, TheEngineStartsAndStopsAndTheCameraFollowsFromBehindLevel) {
    TestWorld w;
    Ref<CarController> car;
    Ref<CarCamera> cam;
    w.LoadFixture([&](Scene&) {
        GameObject* g = scenes::NewObject("Car");
        g->transform()->SetPosition({4, 0.5f, 2});
        // A yaw of 90 degrees turns the car's forward from +z to +x, so "behind" means a smaller
        // x. An offset taken along world z instead of the car's heading would fail the position
        // check.
        g->transform()->SetEulerAngles({0, 90, 0});
        car = g->AddComponent<CarController>();
        cam = scenes::MakeMainCamera()->gameObject()->AddComponent<CarCamera>();
    });
    EXPECT_FALSE(car->engineRunning());
    car->StartEngine();
    // The second call comes while the engine runs and must change nothing, which the count of
    // starts shows and the running flag alone could not.
    car->StartEngine();
    EXPECT_TRUE(car->engineRunning());
    EXPECT_EQ(car->engineStarts(), 1) << "a running engine is not started again";
    car->StopEngine();
    EXPECT_FALSE(car->engineRunning());

    w.Step();
    Vector3 still = cam->transform()->position();
    EXPECT_LT((still - Vector3(0, 0, 0)).magnitude(), 1e-4f) << "no target, no follow";
    // From the car at (4, 0.5, 2) the camera's place is (4 - 6, 0.5 + 2, 2) = (-2, 2.5, 2). It is
    // expected there after a single step, without easing in from the origin.
    cam->target = car->transform();
    w.Step();
    // Heading +x: 6 m behind (x - 6) and 2 m up, looking along +x, level.
    EXPECT_LT((cam->transform()->position() - Vector3(-2, 2.5f, 2)).magnitude(), 1e-3f);
    EXPECT_LT((cam->transform()->forward() - Vector3(1, 0, 0)).magnitude(), 1e-3f);
}

}  // namespace
