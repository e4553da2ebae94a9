// The drone flight package: the body hovers, flies by the touch sticks along its heading,
// lands on what it meets, and the follow camera stays level until its tilt is switched on.
#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "scenes/builder.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Counts the drone's collisions with the ground.
class ContactCount : public Behaviour {
  public:
    void OnCollisionEnter(const Collision&) override { ++entered; }
    void OnCollisionExit(const Collision&) override { ++exited; }
    int entered = 0, exited = 0;
};

// Ground with its top at y 0, and a drone of half height 0.25 at `height` above it.
struct DroneScene {
    explicit DroneScene(float height, float yaw = 0) {
        w.LoadFixture([&](Scene&) {
            scenes::MakeBlock("Ground", nullptr, {0, -0.5f, 0}, {100, 1, 100});
            GameObject* d = scenes::NewObject("Drone");
            d->transform()->SetPosition({0, height + 0.25f, 0});
            d->transform()->SetEulerAngles({0, yaw, 0});
            d->AddComponent<BoxCollider>()->size = {1, 0.5f, 1};
            body = d->AddComponent<Rigidbody>();
            flight = d->AddComponent<DroneFlightController>();
            contacts = d->AddComponent<ContactCount>();
            cam = scenes::MakeMainCamera()->gameObject()->AddComponent<DroneFollowCamera>();
            cam->target = d->transform();
        });
    }
    void Fly(float x, float y, float climb, float seconds) {
        w.HoldSticks(x, y, climb, seconds);
        w.RunFor(1);  // the drone comes to a stop
    }
    Vector3 At() { return body->transform()->position(); }

    TestWorld w;
    Ref<Rigidbody> body;
    Ref<DroneFlightController> flight;
    Ref<ContactCount> contacts;
    Ref<DroneFollowCamera> cam;
};

TEST(Drone, HoversWithoutInputAndFliesByTheSticksAlongItsHeading) {
    struct Case {
        const char* what;
        float yaw, x, y, climb;
        Vector3 direction;  // of the move, 8 m/s sideways or forwards, 4 m/s up or down
    };
    const Case cases[] = {
        {"right", 0, 1, 0, 0, {8, 0, 0}},
        {"forwards", 0, 0, 1, 0, {0, 0, 8}},
        {"backwards and left at half stick", 0, -0.5f, -0.5f, 0, {-4, 0, -4}},
        {"forwards on a heading of 90 degrees", 90, 0, 1, 0, {8, 0, 0}},
        {"up", 0, 0, 0, 1, {0, 4, 0}},
        {"down", 0, 0, 0, -0.5f, {0, -2, 0}},
        {"a stick pushed beyond its end counts as full", 0, 3, 0, 0, {8, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DroneScene s(5, c.yaw);
        Vector3 start = s.At();
        s.w.RunFor(3);
        EXPECT_NEAR(Vector3::Distance(s.At(), start), 0, 1e-4f) << "it hovers";
        s.Fly(c.x, c.y, c.climb, 1);
        Vector3 moved = s.At() - start;
        // The climb to speed at the start and the stop at the end make up for each other.
        EXPECT_NEAR(moved.x, c.direction.x, 0.3f);
        EXPECT_NEAR(moved.y, c.direction.y, 0.3f);
        EXPECT_NEAR(moved.z, c.direction.z, 0.3f);
        EXPECT_NEAR(s.body->velocity.magnitude(), 0, 1e-3f) << "stopped again";
        EXPECT_NEAR(Mathf::DeltaAngle(s.body->transform()->eulerAngles().y, c.yaw), 0, 1e-3f)
            << "its heading is held";
    }
}

TEST(Drone, LandsOnTheGroundAndTakesOffAgain) {
    DroneScene s(0);
    s.w.RunFor(1);
    EXPECT_EQ(s.contacts->entered, 1) << "it starts standing on the ground";
    s.Fly(0, 0, 1, 1);
    EXPECT_EQ(s.contacts->exited, 1);
    EXPECT_GT(s.At().y, 3);
    s.Fly(0, 0, -1, 2);
    EXPECT_EQ(s.contacts->entered, 2);
    EXPECT_NEAR(s.At().y, 0.25f, 0.05f) << "it rests on the ground, not in it";
    s.w.RunFor(3);
    EXPECT_EQ(s.contacts->exited, 1) << "standing still on the ground keeps the contact";
}

TEST(Drone, TheCameraFollowsLevelUntilItsTiltIsSwitchedOn) {
    DroneScene s(10);
    s.w.Step();
    Transform* cam = s.cam->transform();
    EXPECT_NEAR(Vector3::Distance(cam->position(), s.At() + s.cam->offset), 0, 1e-3f);
    EXPECT_NEAR(cam->forward().y, 0, 1e-4f) << "level while the tilt is off";
    s.Fly(0, 1, 0, 1);
    EXPECT_NEAR(Vector3::Distance(cam->position(), s.At() + s.cam->offset), 0, 1e-3f);
    s.cam->CallByName("objchanger");
    s.w.Step();
    Vector3 towards = (s.At() - cam->position()).normalized();
    EXPECT_NEAR(Vector3::Distance(cam->forward(), towards), 0, 1e-3f) << "it looks down at it";
}

TEST(Drone, WithoutABodyItWarnsAndStaysWhereItIs) {
    TestWorld w;
    Ref<Transform> drone;
    w.LoadFixture([&](Scene&) {
        GameObject* d = scenes::NewObject("Drone");
        d->AddComponent<DroneFlightController>();
        drone = d->transform();
    });
    InputState().SetTouchAxis("Vertical", 1);
    w.RunFor(1);
    EXPECT_EQ(drone->position(), Vector3::zero());
    EXPECT_TRUE(w.LogContains("has no rigid body to fly"));
}

}  // namespace
