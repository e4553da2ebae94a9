// Where casts start matters: a collider that holds or touches the start is not seen, while
// everything else is, however near; masks and triggers filter what is seen.
#include <gtest/gtest.h>

#include <string>

#include "physics_fixture.hpp"

using namespace physics_tests;

namespace {

// Casts rays and spheres from starts on, in or just off colliders and compares the first collider
// met and its distance. SetUp builds one fixed layout whose faces lie at round coordinates, so
// expected distances follow by subtraction. One test runs a table of casts over it, the other
// moves a collider between casts without stepping the world.
class CastStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LoadFixture([](Scene&) {
            Box("block", {0, 0.5f, 0}, {2, 1, 2});         // top face y = 1, sides x and z = +-1
            Box("ceiling", {0, 3.5f, 0}, {10, 1, 10}, 8);  // underside y = 3
            Box("wall", {6, 1, 0}, {1, 2, 10});            // face x = 5.5
            Box("zone", {-4, 0.5f, 0}, {1, 1, 1}, 0, true);
            GameObject* ball = GameObject::New("ball");
            ball->transform()->SetPosition({0, 1.5f, -4});
            ball->AddComponent<SphereCollider>()->radius = 0.5f;
        });
    }
    TestWorld w;
};

TEST_F(CastStartTest, ACastDoesNotSeeWhatItStartsOnOrInButSeesEverythingElse) {
    using Q = QueryTriggerInteraction;
    struct Case {
        const char* what;
        Vector3 origin, dir;
        // Also chooses the call: above 0 the case runs SphereCast, otherwise Raycast.
        float radius;  // 0: a ray
        int mask;
        Q triggers;
        const char* hit;  // "-": nothing
        // Compared only when something is met, so the 0 of the "-" cases is a filler.
        float distance;
    } cases[] = {
        {"a ray from a face outward",
         {0, 1, 0},
         {0, 1, 0},
         0,
         Physics::AllLayers,
         Q::Ignore,
         "ceiling",
         2},
        {"a ray along the face it starts on",
         {0, 1, 0},
         {1, 0, 0},
         0,
         Physics::AllLayers,
         Q::Ignore,
         "wall",
         5.5f},
        {"a ray from a face inward",
         {0, 1, 0},
         {0, -1, 0},
         0,
         Physics::AllLayers,
         Q::Ignore,
         "-",
         0},
        {"a ray from inside",
         {0, 0.5f, 0},
         {1, 0, 0},
         0,
         Physics::AllLayers,
         Q::Ignore,
         "wall",
         5.5f},
        {"a ray from 5 mm off a face",
         {1.005f, 0.5f, 0},
         {-1, 0, 0},
         0,
         Physics::AllLayers,
         Q::Ignore,
         "block",
         0.005f},
        {"a ray at a sphere",
         {0, 1.5f, -1},
         {0, 0, -1},
         0,
         Physics::AllLayers,
         Q::Ignore,
         "ball",
         2.5f},
        {"a mask without the ceiling's layer",
         {0, 1, 0},
         {0, 1, 0},
         0,
         ~LayerBit(8),
         Q::Ignore,
         "-",
         0},
        {"a trigger seen",
         {-2, 0.5f, 0},
         {-1, 0, 0},
         0,
         Physics::AllLayers,
         Q::Collide,
         "zone",
         1.5f},
        {"a trigger ignored", {-2, 0.5f, 0}, {-1, 0, 0}, 0, Physics::AllLayers, Q::Ignore, "-", 0},
        {"a sphere resting on a face",
         {0, 1.25f, 0},
         {0, 1, 0},
         0.25f,
         Physics::AllLayers,
         Q::Ignore,
         "ceiling",
         1.5f},
        {"a sphere touching a side, moving along it",
         {1.25f, 0.5f, 0},
         {0, 0, 1},
         0.25f,
         Physics::AllLayers,
         Q::Ignore,
         "-",
         0},
        {"a sphere touching a side, moving off it",
         {1.25f, 0.5f, 0},
         {1, 0, 0},
         0.25f,
         Physics::AllLayers,
         Q::Ignore,
         "wall",
         4},
        {"a sphere overlapping a sphere",
         {0, 1.5f, -4},
         {0, 1, 0},
         0.1f,
         Physics::AllLayers,
         Q::Ignore,
         "ceiling",
         1.4f},
        {"a sphere 5 mm off a face",
         {1.255f, 0.5f, 0},
         {-1, 0, 0},
         0.25f,
         Physics::AllLayers,
         Q::Ignore,
         "block",
         0.005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // The range of 20 reaches every collider of the layout, so a miss comes from the start,
        // the direction or the filters and not from the length.
        bool met = c.radius > 0
                       ? Physics::SphereCast(c.origin, c.radius, c.dir, hit, 20, c.mask, c.triggers)
                       : Physics::Raycast(c.origin, c.dir, hit, 20, c.mask, c.triggers);
        // hit is read only after a successful cast; a miss becomes "-" to match the table.
        EXPECT_EQ(met ? hit.collider->name() : std::string("-"), c.hit);
        if (met) {
            // The tolerance is far below the 5 mm gaps, so a distance of 0 would fail those cases.
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
    }
}

TEST_F(CastStartTest, ACastSeesAColliderThatMovedSinceTheLastStep) {
    // No step runs between the move and the cast: the cast itself brings the world up to date.
    GameObject* wall = testing_support::FindAny("wall");
    // The near face is now at 3 - 0.5 = 2.5. The ray starts inside the block, which is therefore
    // not seen.
    wall->transform()->SetPosition({3, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, hit, 20));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    // Its parent moving moves it too.
    GameObject* holder = GameObject::New("holder");
    wall->transform()->SetParent(holder->transform());
    // The wall itself is not touched here; it follows its parent to x = 4, which puts its face at
    // 3.5.
    holder->transform()->SetPosition({1, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, hit, 20));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

}  // namespace
