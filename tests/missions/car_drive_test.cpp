// The car drive in the level: the touch axes drive the car, its listener counts the checkpoints
// it drives through, and the finish completes the drive once enough were collected (else shows
// its message); the car opens the gate it drives into.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/door.hpp"
#include "gameplay/level_fixture.hpp"
#include "missions/vehicle_trigger_listener.hpp"
#include "scenes/builder.hpp"
#include "scenes/level.hpp"

using namespace platform;
using game::VehicleTriggerListener;

namespace {

class CarDriveTest : public gameplay_tests::LevelTest {
  protected:
    // In the car at the drive's start, the mother out of the way; `extra` adds to the level.
    void Enter(std::function<void()> extra = {}) {
        OpenLevel(false, std::move(extra));
        SetMotherAside();
        w.Step();
        gc->CarEnter();
        w.Step();
        listener = gc->vehicle->GetComponent<VehicleTriggerListener>();
        ASSERT_NE(listener, nullptr);
    }
    // Puts the car 2 m short of `target` (west of it, facing east) and drives it on for
    // `seconds`.
    void DriveThrough(const std::string& target, float seconds = 0.7f) {
        Vector3 at = Find(target)->transform()->position();
        Transform* car = gc->vehicle->transform();
        car->SetPosition({at.x - 2, car->position().y, at.z});
        car->SetRotation(Quaternion::Euler(0, 90, 0));
        w.Step();
        Walk(0, 1, seconds);
    }
    int Cash() { return PlayerPrefs::GetInt("Cash", 0); }
    std::string TextOf(const std::string& name) { return Find(name)->GetComponent<Text>()->text; }

    VehicleTriggerListener* listener = nullptr;
};

TEST_F(CarDriveTest, TheTouchAxesDriveTheCarAlongItsHeadingAndTurnItUpright) {
    Enter();
    Transform* car = gc->vehicle->transform();
    Vector3 start = car->position();
    w.RunFor(0.5f);
    EXPECT_LT((car->position() - start).magnitude(), 0.05f) << "no throttle, no move";
    Walk(0, 1, 1);
    EXPECT_GT(car->position().x - start.x, 3) << "east, its heading at the start";
    EXPECT_NEAR(car->position().z, start.z, 0.1f);
    Walk(1, 1, 0.5f);
    EXPECT_GT(Vector3::Angle(car->forward(), Vector3::right()), 20) << "turned";
    EXPECT_NEAR(car->up().y, 1, 1e-3f) << "upright";
    gc->CarExit();
    Vector3 parked = car->position();
    Walk(0, 1, 0.5f);
    EXPECT_LT((car->position() - parked).magnitude(), 1e-3f) << "the engine is off";
}

TEST_F(CarDriveTest, TheFinishCompletesTheDriveOnlyWithEnoughCheckpoints) {
    struct Case {
        const char* what;
        int toCollect;
        int through;  // checkpoints driven through before the finish
        bool done;
    } cases[] = {
        {"two of three: the message", 3, 2, false},
        {"three of three: done", 3, 3, true},
        {"none needed: done at once", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter();
        EXPECT_EQ(TextOf("collectedCheckpoints"), "0");
        listener->checkpointToCollect = c.toCollect;
        int cash = Cash();
        for (int i = 0; i < c.through; ++i)
            DriveThrough("Checkpoint" + std::to_string(i));
        EXPECT_EQ(listener->checkpointNum, c.through);
        EXPECT_EQ(TextOf("collectedCheckpoints"), std::to_string(c.through));
        DriveThrough("Finish");
        EXPECT_EQ(Active("VehicleTriggerListener.popupText"), !c.done);
        EXPECT_EQ(Cash(), cash + (c.done ? 100 : 0));
        w.RunFor(1.6f);
        EXPECT_EQ(Active("carCanvas"), !c.done) << "the car is left 1.5 s after a completion";
    }
}

TEST_F(CarDriveTest, ACheckpointCountsOnceAndEveryLaterFinishPaysAgain) {
    Enter();
    DriveThrough("Checkpoint0");
    EXPECT_FALSE(Active("Checkpoint0"));
    EXPECT_TRUE(Active("emojiConfetti"));
    DriveThrough("Checkpoint0");
    EXPECT_EQ(listener->checkpointNum, 1);
    DriveThrough("Checkpoint1");
    DriveThrough("Checkpoint2");
    int cash = Cash();
    DriveThrough("Finish");
    w.RunFor(2);
    EXPECT_FALSE(Active("carCanvas"));
    gc->CarEnter();
    w.Step();
    EXPECT_EQ(listener->checkpointNum, 3) << "leaving the car keeps the count";
    DriveThrough("Finish");
    EXPECT_EQ(Cash(), cash + 200);
}

TEST_F(CarDriveTest, DrivingIntoADoorSideOpensItAndOtherInteractThingsDoNothing) {
    Enter([] {
        scenes::Zone("InteractZone", "Interact", nullptr, {0, 0.6f, -16}, {0.4f, 1.2f, 2.4f});
    });
    DriveThrough("InteractZone");
    EXPECT_FALSE(w.LogContains("Yaha ar a"));
    EXPECT_EQ(listener->checkpointNum, 0);
    EXPECT_FALSE(Active("VehicleTriggerListener.popupText"));

    DriveThrough("GateSensor", 0.3f);
    EXPECT_TRUE(w.LogContains("Yaha ar a"));
    w.RunFor(1.2f);
    EXPECT_NE(Find("DriveGate")->GetComponent<game::Door>()->state, 0) << "open";
}

}  // namespace
