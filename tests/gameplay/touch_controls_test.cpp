// The on-screen joystick and its shared virtual axes, and the fly camera on keys and mouse.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/extended_flycam.hpp"
#include "gameplay/joystick_controll.hpp"
#include "scenes/builder.hpp"
#include "support/test_world.hpp"

using namespace platform;
using scenes::Place;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace gameplay_tests {
namespace {

// A base of 200 x 200 pixels with its pivot at (400, 300) on the screen, its knob in the
// middle; a second joystick far away with the same axis names.
class JoystickTest : public ::testing::Test {
  protected:
    // Rebuilds the scene with `stick` as the joystick under test and `other` as its neighbour.
    // Only `baseSize` varies, because the deflection is measured against it. Both pointers belong
    // to the scene, so they are valid only after this call.
    void Build(Vector2 baseSize = {200, 200}) {
        w.app().device().isMobilePlatform = true;
        w.LoadFixture([this, baseSize](Scene&) {
            GameObject* canvas = GameObject::New("Canvas");
            canvas->AddComponent<Canvas>();
            stick = MakeStick("Joystick", canvas->transform(), {400, 300}, baseSize);
            other = MakeStick("Joystick2", canvas->transform(), {1500, 300}, {200, 200});
        });
    }
    static game::JoystickControll* MakeStick(const std::string& name, Transform* parent, Vector2 at,
                                             Vector2 size) {
        GameObject* base = GameObject::New(name, parent);
        // Both anchors in the canvas's lower left corner and a centred pivot make `at` the middle
        // of the base in screen pixels, so a touch at the same numbers lands on it.
        Place(base, {0, 0}, {0, 0}, {0.5f, 0.5f}, at, size);
        base->AddComponent<Image>();
        GameObject* knob = GameObject::New(name + "Knob", base->transform());
        Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
        // The knob is drawn over the middle of the base. If it took raycasts, a press on the pivot
        // would hit the knob instead of the base that carries the JoystickControll.
        knob->AddComponent<Image>()->raycastTarget = false;
        return base->AddComponent<game::JoystickControll>();
    }
    /// A finger put down on the pivot and slid to `to`.
    void Slide(Vector2 to) {
        // The press has to begin on the base. Later positions may lie far outside it, such as
        // (-600, 300), and count only as the drag of this press. The finger stays down, so the
        // caller must end the touch.
        w.TouchAt({400, 300}, TouchPhase::Began);
        w.TouchAt(to, TouchPhase::Moved);
    }
    // The knob is anchored to the middle of its base, so this is its offset from the pivot in
    // pixels, and (0, 0) means at rest.
    Vector2 Knob() const {
        return stick->joystickCircle->GetComponent<RectTransform>()->anchoredPosition;
    }
    // Reads the shared axes by name and not a particular joystick, so the result is whatever
    // either of the two wrote last.
    static Vector2 Axes() {
        return {CrossPlatformInput::GetAxis("Horizontal"), CrossPlatformInput::GetAxis("Vertical")};
    }
    TestWorld w;
    game::JoystickControll* stick = nullptr;
    game::JoystickControll* other = nullptr;
};

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(JoystickTest, TheKnobFollowsTheFingerToTheRimAndTheAxesStayWithinTheUnitCircle) {
    const float d = std::sqrt(0.5f);
    // Axes are the finger's offset from the pivot divided by the base size, shortened to length 1
    // when longer; the knob moves by the axes times half the base size. For (400, 400) that is 100
    // / 200 = 0.5 and 0.5 * 100 = 50 pixels. For (700, 600) it is (1.5, 1.5), cut back to (d, d).
    struct Case {
        const char* what;
        Vector2 finger;
        Vector2 axes;
        Vector2 knob;
    } cases[] = {
        {"a base size to the right: full, the knob on the rim", {600, 300}, {1, 0}, {100, 0}},
        {"half a base size up: half, the knob halfway to the finger",
         {400, 400},
         {0, 0.5f},
         {0, 50}},
        {"beyond the base diagonally: on the unit circle", {700, 600}, {d, d}, {100 * d, 100 * d}},
        {"far to the lower left", {-600, 300}, {-1, 0}, {-100, 0}},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slide(c.finger);
        ExpectNear(Axes(), c.axes, "axes");
        ExpectNear(stick->inputVector, c.axes, "inputVector");
        ExpectNear(Knob(), c.knob, "knob");
        // Letting go must reset both the axes and the knob, and it also gives the next case a
        // fresh press on the same scene.
        w.TouchAt(c.finger, TouchPhase::Ended);
        ExpectNear(Axes(), {0, 0}, "let go");
        ExpectNear(Knob(), {0, 0}, "knob back");
    }
}

TEST_F(JoystickTest, APressAloneDeflectsAndABaseOfNoSizeGivesNoDeflection) {
    Build({0, 200});
    // The press lands on the base's one line of pixels, then slides sideways off it.
    w.TouchAt({400, 350}, TouchPhase::Began);
    // No move has been sent yet, so the press itself sets the axes: 50 pixels up over a height of
    // 200 gives 0.25, and the knob goes 0.25 * 100 = 25 pixels.
    ExpectNear(Axes(), {0, 0.25f}, "a press deflects");
    ExpectNear(Knob(), {0, 25}, "knob");
    // The finger is now 100 pixels to the side of a base with width 0. A plain division would give
    // infinity here and spoil the vertical value too once the vector is shortened to length 1.
    w.TouchAt({500, 350}, TouchPhase::Moved);
    ExpectNear(Axes(), {0, 0.25f}, "no width: no sideways deflection");
    EXPECT_TRUE(std::isfinite(CrossPlatformInput::GetAxis("Horizontal")));
}

TEST_F(JoystickTest, TwoJoysticksShareTheirAxesAndDisablingOneRemovesThem) {
    Build();
    EXPECT_TRUE(CrossPlatformInput::AxisExists("Horizontal"));
    EXPECT_TRUE(CrossPlatformInput::AxisExists("Vertical"));
    EXPECT_EQ(stick->m_HorizontalVirtualAxis.name(), other->m_HorizontalVirtualAxis.name());
    w.TouchAt({1500, 300}, TouchPhase::Began);
    w.TouchAt({1600, 300}, TouchPhase::Moved);
    ExpectNear(Axes(), {0.5f, 0}, "the second writes the shared axes");
    w.TouchAt({1600, 300}, TouchPhase::Ended);
    // The axes are registered by name, once for both joysticks, so disabling this one removes them
    // although `other` is still enabled. Enabling it again registers them anew.
    stick->SetEnabled(false);
    EXPECT_FALSE(CrossPlatformInput::AxisExists("Horizontal"));
    EXPECT_FALSE(CrossPlatformInput::AxisExists("Vertical"));
    stick->SetEnabled(true);
    EXPECT_TRUE(CrossPlatformInput::AxisExists("Horizontal"));
}

class FlycamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LoadFixture(
            [](Scene&) { GameObject::New("Flycam")->AddComponent<game::ExtendedFlycam>(); });
        cam = FindObjectOfType<game::ExtendedFlycam>();
    }
    /// One second of frames with the keys held and the axes at the values given.
    void Fly(std::initializer_list<const char*> keys, float vertical, float horizontal = 0) {
        for (const char* k : keys)
            InputState().keys().SetHeld(k, true);
        InputState().SetAxis("Vertical", vertical);
        InputState().SetAxis("Horizontal", horizontal);
        w.RunFor(1);
        for (const char* k : keys)
            InputState().keys().SetHeld(k, false);
        InputState().SetAxis("Vertical", 0);
        InputState().SetAxis("Horizontal", 0);
        // One step with everything released, so the next case starts without leftover input.
        w.Step();
    }
    TestWorld w;
    game::ExtendedFlycam* cam = nullptr;
};

TEST_F(FlycamTest, ShiftFliesFastEvenWithControlHeldControlAloneSlowAndQAndEClimbAndSink) {
    // Plain flight covers 10 units in the second, shift triples that and control quarters it. With
    // both held shift wins: 30, not 2.5. Climbing and sinking stay at 4 even with shift.
    struct Case {
        std::initializer_list<const char*> keys;
        float vertical;
        Vector3 moved;
    } cases[] = {
        {{}, 1, {0, 0, 10}},
        {{"LeftShift"}, 1, {0, 0, 30}},
        {{"RightShift", "LeftControl"}, 1, {0, 0, 30}},
        {{"RightControl"}, -1, {0, 0, -2.5f}},
        {{"Q"}, 0, {0, 4, 0}},
        {{"E", "LeftShift"}, 0, {0, -4, 0}},
    };
    for (const Case& c : cases) {
        Vector3 from = cam->transform()->position();
        Fly(c.keys, c.vertical);
        Vector3 moved = cam->transform()->position() - from;
        // Comparing whole vectors also catches drift along an axis that should not move.
        EXPECT_NEAR(Vector3::Distance(moved, c.moved), 0, 0.3f)
            << "with " << c.keys.size() << " keys, moved (" << moved.x << ", " << moved.y << ", "
            << moved.z << ")";
    }
}

TEST_F(FlycamTest, TheMouseTurnsAYawThenAPitchHeldAtStraightUp) {
    InputState().SetAxis("Mouse X", 1);
    w.RunFor(1);
    InputState().SetAxis("Mouse X", 0);
    EXPECT_NEAR(cam->rotationX, 90, 2);
    Vector3 f = cam->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-2f) << "a yaw of 90 looks along +x";
    InputState().SetAxis("Mouse Y", 1);
    w.RunFor(3);
    InputState().SetAxis("Mouse Y", 0);
    w.Step();
    // Exact equality works because the pitch is cut off at the limit, not summed up to it.
    EXPECT_EQ(cam->rotationY, 90) << "the pitch stops at straight up";
    EXPECT_NEAR(cam->transform()->forward().y, 1, 1e-3f) << "a positive pitch looks up";
    // Flying forward now climbs.
    Vector3 from = cam->transform()->position();
    InputState().SetAxis("Vertical", 1);
    w.Step();
    InputState().SetAxis("Vertical", 0);
    EXPECT_GT(cam->transform()->position().y, from.y);
}

}  // namespace
}  // namespace gameplay_tests
