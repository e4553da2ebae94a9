// Input as game code reads it: button edges frame by frame, held and one-frame axes of each
// package, and the first touch driving the mouse.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene is empty, so nothing but the test itself acts on the input.
        w.LoadFixture([](Scene&) {});
    }
    // "down held up" as the touch-control button reads in the frame just stepped.
    static std::string Edges(const char* button) {
        std::string out;
        if (TouchInput::GetButtonDown(button)) out += "down ";
        if (TouchInput::GetButton(button)) out += "held ";
        if (TouchInput::GetButtonUp(button)) out += "up ";
        // Each word brings a trailing space and the last one is cut off; a frame without any of
        // the three reads as "-".
        return out.empty() ? "-" : out.substr(0, out.size() - 1);
    }
    TestWorld w;
    // Declared after w, so the reference is taken once the world exists.
    InputModule& in = InputState();
};

TEST_F(InputTest, ATapIsDownAndHeldForOneFrameAndUpInTheNext) {
    in.TapTouchButton("Interact");
    std::vector<std::string> frames;
    // The third frame shows that "up" lasts a single frame too.
    for (int i = 0; i < 3; ++i) {
        w.Step();
        frames.push_back(Edges("Interact"));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"down held", "up", "-"}));

    frames.clear();
    // A held button stays down until it is set back. "down" and "up" appear just in the frame
    // where its state changes.
    in.SetTouchButtonHeld("Crouch", true);
    w.Step();
    frames.push_back(Edges("Crouch"));
    w.Step();
    frames.push_back(Edges("Crouch"));
    in.SetTouchButtonHeld("Crouch", false);
    w.Step();
    frames.push_back(Edges("Crouch"));
    EXPECT_EQ(frames, (std::vector<std::string>{"down held", "held", "up"}));
    EXPECT_FALSE(CrossPlatformInput::GetButton("Crouch")) << "each package has its own names";
}

TEST_F(InputTest, HeldAxesStayAndPulsesAddForOneFrame) {
    in.SetTouchAxis("Horizontal", 0.5f);
    in.PulseTouchAxis("Horizontal", 0.25f);
    in.PulseTouchAxis("Horizontal", 0.25f);
    in.SetCrossPlatformAxis("Horizontal", -1);
    in.SetScroll(2);
    w.Step();
    // The held 0.5 and two pulses of 0.25 add up to 1.0. After the next step the pulses are gone
    // and 0.5 remains. The three classes keep separate values under the same axis name.
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2.0f);
    w.Step();
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, TheFirstTouchPressesAndMovesTheMouse) {
    // Sets a single touch and steps one frame. A touch does not carry over, so each frame of a
    // gesture sets it again.
    auto touch = [&](Vector2 at, TouchPhase phase) {
        Touch t;
        t.position = at;
        t.phase = phase;
        in.SetTouches({t});
        w.Step();
    };
    touch({100, 200}, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::mousePosition() == Vector3(100, 200, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // One touch is down, so index 0 is the last valid one.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    touch({120, 200}, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    touch({120, 200}, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // No touches are set before this step, which leaves the list empty.
    w.Step();
    EXPECT_EQ(Input::touchCount(), 0) << "a touch lasts its frame";
}

}  // namespace
