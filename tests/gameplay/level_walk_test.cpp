// Every part of the levels can be reached on foot: the child is turned with the look axis and
// walked with the move axis, through open doors, into each room and each mission corner.
#include <cmath>
#include <string>

#include "gameplay/door.hpp"
#include "level_fixture.hpp"

using namespace platform;

namespace gameplay_tests {
namespace {

class LevelWalkTest : public LevelTest {
  protected:
    // Turns the child towards `target` and walks him there, as a player on the touch controls
    // would; true once his feet are within `near` of it across the floor.
    bool WalkTo(Vector3 target, float seconds = 20, float near = 0.25f) {
        int frames = static_cast<int>(seconds / w.dt);
        for (int i = 0; i < frames; ++i) {
            Vector3 to = target - pc->transform()->position();
            to.y = 0;
            if (to.magnitude() < near) {
                In().SetTouchAxis("Vertical", 0);
                w.Step();
                return true;
            }
            float turn = Vector3::SignedAngle(pc->transform()->forward(), to, Vector3::up());
            float perUnit = pc->mouseSensetivity * w.dt;
            In().PulseTouchAxis("Mouse X", Mathf::Clamp(turn / perUnit, -4.0f, 4.0f));
            In().SetTouchAxis("Vertical", std::fabs(turn) < 20 ? 1.0f : 0.0f);
            w.Step();
        }
        In().SetTouchAxis("Vertical", 0);
        return false;
    }
};

TEST_F(LevelWalkTest, EveryRoomAndMissionCornerIsReachableOnFootOnceTheDoorsAreOpen) {
    struct Leg {
        const char* what;
        Vector3 to;
        const char* zone;   // the trigger zone he stands in there, or null
        const char* shown;  // what his arrival shows, or null
    };
    const Leg route[] = {
        {"the dart corner of the first room", {-2, 0, -3}, "Dart Zone", "dartPanel"},
        {"across the first room", {-3, 0, 0.5f}, nullptr, nullptr},
        {"the colour book corner", {-2, 0, 3.5f}, "Colour Book Zone", "ColorBookPanel"},
        {"past the desk", {-4, 0, 1.5f}, nullptr, nullptr},
        {"the ball corner", {-8, 0, 2}, "Ball Zone", "smallBallPanel"},
        // Out through the west doorway into the back garden and its mission corners; their
        // buttons follow the interaction ray once shown.
        {"to the garden doorway", {-9, 0, 4}, nullptr, nullptr},
        {"through it", {-11, 0, 4}, nullptr, nullptr},
        {"the car corner", {-12.5f, 0, -3.5f}, "Car Zone", nullptr},
        {"the drone corner", {-17, 0, -0.8f}, "Heli Zone", nullptr},
        {"the gun corner", {-12.5f, 0, 3.5f}, "Gun Zone", nullptr},
        {"back to the doorway", {-11, 0, 4}, nullptr, nullptr},
        {"back in", {-9, 0, 4}, nullptr, nullptr},
        {"to the door of Mom's Room", {0, 0, 4.5f}, nullptr, nullptr},
        {"Mom's Room", {0, 0, 9}, nullptr, nullptr},
        {"back out of it", {0, 0, 4.5f}, nullptr, nullptr},
        {"to the store room's door", {0, 0, 0}, nullptr, nullptr},
        {"through it", {3, 0, 0}, nullptr, nullptr},
        {"the store room", {6, 0, 1}, nullptr, nullptr},
        {"the store room's far corner", {8.5f, 0, -4.5f}, nullptr, nullptr},
        {"back to its door", {3, 0, 0}, nullptr, nullptr},
        {"back through it", {0, 0, 0}, nullptr, nullptr},
        {"to the front door", {0, 0, -4.5f}, nullptr, nullptr},
        {"out into the yard, short of the goal", {0, 0, -8}, nullptr, nullptr},
    };
    auto inside = [&](const char* zone) {
        ColliderShape s = Find(zone)->GetComponent<BoxCollider>()->WorldShape();
        Vector3 d = Feet() - s.center;
        return std::fabs(d.x) < s.halfExtents.x && std::fabs(d.z) < s.halfExtents.z;
    };
    for (const char* scene : {"School Env", "Tease"}) {
        SCOPED_TRACE(scene);
        OpenLevel(std::string(scene) == "Tease");
        w.Step(5);
        // Every door and drawer is unlocked and opened: its clip swings or slides it, with its
        // colliders, out of the way. The mother, who has nothing to do with the way, stays home.
        for (game::Door* d : FindObjectsOfType<game::Door>()) {
            d->locked = false;
            d->locksCount = 0;
            d->InteractDoor(0);
        }
        enemy->gameObject()->SetActive(false);
        w.RunFor(3);
        for (const Leg& leg : route) {
            SCOPED_TRACE(leg.what);
            ASSERT_TRUE(WalkTo(leg.to)) << "stuck at " << pc->transform()->position().x << ", "
                                        << pc->transform()->position().z;
            EXPECT_TRUE(pc->isGrounded);
            EXPECT_NEAR(Feet().y, 0, 0.01f);
            if (leg.zone) {
                EXPECT_TRUE(inside(leg.zone));
            }
            if (leg.shown) {
                EXPECT_TRUE(Active(leg.shown));
            }
        }
    }
}

}  // namespace
}  // namespace gameplay_tests
