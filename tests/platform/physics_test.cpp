// Physics: casts, trigger and collision contacts, rigid bodies and the character controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.hpp"

using namespace physics_tests;

namespace {

// Checks casts, trigger contacts, rigid bodies and the character controller against small scenes
// with distances that can be worked out by hand. The derived fixtures share the world declared
// here and fill it in SetUp, keeping raw pointers to the objects their tests drive. Casts are
// answered without a step, while contacts and body motion appear only after Step or RunFor has run
// fixed steps. ContactLog components on the objects supply the calls that the contact tests count.
class PhysicsTest : public ::testing::Test {
  protected:
    TestWorld w;
};

// ---- Casts --------------------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastFindsTheNearestShapeWithItsDistanceAndNormal) {
    w.LoadFixture([](Scene&) {
        Box("box", {0, 0, 10}, {4, 4, 2});
        // Covers the middle of the box as seen from the origin, but only out to x = 1, while the
        // box reaches x = 2. A ray at x = 1.5 therefore passes the ball and meets the box.
        Ball("ball", {0, 0, 5}, 1);
        GameObject* cap = GameObject::New("capsule");
        cap->transform()->SetPosition({5, 0, 0});
        cap->AddComponent<CapsuleCollider>();  // radius 0.5, height 2, along y
    });
    struct Case {
        const char* what;
        Vector3 origin, dir;
        float maxDistance;
        const char* hit;  // null: nothing
        float distance;
        Vector3 normal;
    } cases[] = {
        {"the ball in front of the box", {0, 0, 0}, {0, 0, 1}, 100, "ball", 4, {0, 0, -1}},
        {"the box past the ball's side", {1.5f, 0, 0}, {0, 0, 1}, 100, "box", 9, {0, 0, -1}},
        {"the box from behind", {0, 0, 20}, {0, 0, -1}, 100, "box", 9, {0, 0, 1}},
        {"the capsule's side", {0, 0, 0}, {1, 0, 0}, 100, "capsule", 4.5f, {-1, 0, 0}},
        {"the capsule's round top", {5, 10, 0}, {0, -1, 0}, 100, "capsule", 9, {0, 1, 0}},
        {"too short a ray", {0, 0, 0}, {0, 0, 1}, 3.9f, nullptr, 0, {}},
        {"a ray that passes by", {0, 3, 0}, {0, 0, 1}, 100, nullptr, 0, {}},
        {"an unnormalised direction", {0, 0, 0}, {0, 0, 7}, 100, "ball", 4, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool met = Physics::Raycast(c.origin, c.dir, hit, c.maxDistance);
        // Stops the test on a wrong answer, since the checks below need a hit to read and a name
        // to compare with.
        ASSERT_EQ(met, c.hit != nullptr);
        if (!met) continue;
        EXPECT_EQ(hit.collider->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0, 1e-4f);
        // The direction is normalised here because distances are in metres whatever its length:
        // {0, 0, 7} still meets the ball at z = 4.
        EXPECT_NEAR((hit.point - (c.origin + c.dir.normalized() * c.distance)).magnitude(), 0,
                    1e-4f);
    }
}

TEST_F(PhysicsTest, RaycastRespectsRotationAndScaleOfBoxes) {
    w.LoadFixture([](Scene&) {
        // Size 1 times the scale of 2 gives the 2 m cube.
        BoxCollider* b = Box("turned", {0, 0, 10}, {1, 1, 1});
        b->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
        b->transform()->SetLocalScale({2, 2, 2});
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // A 2 m cube turned 45 degrees shows its edge, sqrt(2) m in front of its centre.
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);
}

TEST_F(PhysicsTest, RaycastFiltersByLayerMaskTriggersAndOrigin) {
    w.LoadFixture([](Scene&) {
        // The colliders lie in a row along z, so the name that comes back shows which nearer ones
        // a filter skipped.
        Box("near on layer 8", {0, 0, 2}, {1, 1, 0.2f}, 8);
        Box("trigger", {0, 0, 4}, {1, 1, 0.2f}, 0, true);
        Box("far", {0, 0, 6}, {1, 1, 0.2f});
        Box("around the origin", {0, 0, 0}, {1, 1, 1});
        Box("ignore raycast", {0, 0, 1.2f}, {1, 1, 0.2f}, Layers::IgnoreRaycast);
    });
    // Names the first collider on the ray along z, so that each filter is one comparison.
    auto first = [](int mask, QueryTriggerInteraction q) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, mask, q) ? hit.collider->name()
                                                                         : std::string("nothing");
    };
    using Q = QueryTriggerInteraction;
    // The default mask leaves out the IgnoreRaycast layer, although that box is the nearest, at
    // 1.1 m.
    EXPECT_EQ(first(Physics::DefaultRaycastLayers, Q::UseGlobal), "near on layer 8");
    EXPECT_EQ(first(Physics::AllLayers, Q::UseGlobal), "ignore raycast");
    EXPECT_EQ(first(LayerBit(0), Q::UseGlobal), "trigger");
    EXPECT_EQ(first(LayerBit(0), Q::Ignore), "far");
    // Changes only what UseGlobal means; the Collide passed below still sees the trigger.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(LayerBit(0), Q::UseGlobal), "far");
    EXPECT_EQ(first(LayerBit(0), Q::Collide), "trigger");
    EXPECT_EQ(first(LayerBit(9), Q::Collide), "nothing");
    // The hits come sorted by distance: 1.1, 1.9, 3.9 and 5.9 m.
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, Q::Collide);
    ASSERT_EQ(all.size(), 4u);  // everything but the box around the origin
    EXPECT_EQ(all[0].collider->name(), "ignore raycast");
    EXPECT_EQ(all[3].collider->name(), "far");
}

TEST_F(PhysicsTest, HitsReportTheBodyObjectAndSkipInactiveOrDisabledColliders) {
    w.LoadFixture([](Scene&) {
        GameObject* body = GameObject::New("body");
        body->transform()->SetPosition({0, 0, 5});
        body->AddComponent<Rigidbody>()->isKinematic = true;
        // The collider sits on a child without a Rigidbody of its own and belongs to the body on
        // its parent.
        GameObject* part = GameObject::New("part", body->transform());
        part->AddComponent<BoxCollider>();
        // This box and the next are nearer than the part, so either would be hit first if it took
        // part.
        Box("hidden", {0, 0, 2}, {1, 1, 1})->gameObject()->SetActive(false);
        Box("disabled", {0, 0, 3}, {1, 1, 1})->SetEnabled(false);
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "part");
    // The hit's transform is that of the body, not of the child that carries the collider.
    EXPECT_EQ(hit.transform()->name(), "body");
    ASSERT_NE(hit.rigidbody(), nullptr);
    FindAny("hidden")->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "hidden");
    // Without a body, the transform is the collider's own.
    EXPECT_EQ(hit.transform()->name(), "hidden");
}

TEST_F(PhysicsTest, SphereCastTravelsUntilTheSphereTouches) {
    w.LoadFixture([](Scene&) {
        Box("ceiling", {0, 3.5f, 0}, {4, 1, 4});  // underside at 3
        Box("floor", {0, -0.5f, 0}, {10, 1, 10});
        // Its side face is at x = 11 and its front at z = 4. A sphere of radius 0.5 at x = 11.3 is
        // 0.3 off that side, so it touches the edge sqrt(0.25 - 0.09) = 0.4 before its centre
        // reaches z = 4, after 3.6 m. At x = 11.6 the gap of 0.6 exceeds the radius.
        Box("edge", {10, 0, 5}, {2, 2, 2});
    });
    struct Case {
        const char* what;
        Vector3 origin;
        float radius;
        Vector3 dir;
        float maxDistance;
        bool hits;
        // How far the sphere's centre travels: to the ceiling at 3 with radius 0.5 that is 2.5,
        // which a limit of 2.4 does not reach.
        float distance;
    } cases[] = {
        // Starting on the floor the sphere overlaps it, so the floor is not seen.
        {"up from the floor to the ceiling", {0, 0, 0}, 0.5f, {0, 1, 0}, 10, true, 2.5f},
        {"a radius of zero is a ray", {0, 1, 0}, 0, {0, 1, 0}, 10, true, 2.0f},
        {"the ceiling beyond the distance", {0, 0, 0}, 0.5f, {0, 1, 0}, 2.4f, false, 0},
        {"starting inside the ceiling", {0, 3.2f, 0}, 0.1f, {0, 1, 0}, 10, false, 0},
        // A sphere passing a box's edge touches it on the rounded corner of the sweep.
        {"past the box's edge",
         {11.3f, 0, 0},
         0.5f,
         {0, 0, 1},
         10,
         true,
         4 - std::sqrt(0.25f - 0.09f)},
        {"clear of the box's edge", {11.6f, 0, 0}, 0.5f, {0, 0, 1}, 10, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool met = Physics::SphereCast(c.origin, c.radius, c.dir, hit, c.maxDistance);
        ASSERT_EQ(met, c.hits);
        if (met) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
    }
}

// ---- Trigger contacts ---------------------------------------------------------------------

class TriggerTest : public PhysicsTest {
  protected:
    // Puts a log on both sides of the pair, as each side gets its own calls. The mover starts 5 m
    // out, clear of the zone, so that a test decides when they meet.
    void SetUp() override {
        w.LoadFixture([this](Scene&) {
            BoxCollider* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
            zoneLog = zone->gameObject()->AddComponent<ContactLog>();
            GameObject* m = GameObject::New("mover");
            m->transform()->SetPosition({5, 0, 0});
            // Kinematic, so it stays where a test puts it; the body is also what lets it meet the
            // static zone.
            m->AddComponent<Rigidbody>()->isKinematic = true;
            m->AddComponent<SphereCollider>()->radius = 0.5f;
            moverLog = m->AddComponent<ContactLog>();
            Box("wall", {0, 0, 5}, {2, 2, 2});  // static: meets the zone never
        });
        mover = FindAny("mover");
    }
    // Two frames hold at least one fixed step.
    void MoveTo(Vector3 p) {
        mover->transform()->SetPosition(p);
        w.Step(2);
    }
    // Counts the steps from the advance of fixedTime, as frames and fixed steps need not match.
    // Adding 0.5 before the cast rounds: a quotient of 9.999 gives 10 steps and not 9.
    int FixedStepsDuring(float seconds) {
        double before = w.app().time().fixedTime;
        w.RunFor(seconds);
        return static_cast<int>((w.app().time().fixedTime - before) / 0.02 + 0.5);
    }
    GameObject* mover = nullptr;
    ContactLog* zoneLog = nullptr;
    ContactLog* moverLog = nullptr;
};

TEST_F(TriggerTest, EnterStayAndExitReachBothSides) {
    w.Step(5);
    EXPECT_TRUE(zoneLog->calls.empty());  // a static wall beside a static zone raises nothing
    MoveTo({0.5f, 0, 0});
    EXPECT_EQ(zoneLog->Count("TriggerEnter mover"), 1);
    EXPECT_EQ(moverLog->Count("TriggerEnter zone"), 1);
    // The move may already have logged stays, so only the increase from here on is compared.
    int staysBefore = zoneLog->Count("TriggerStay mover");
    int steps = FixedStepsDuring(0.2f);
    // One stay call for each fixed step, not for each frame.
    EXPECT_EQ(zoneLog->Count("TriggerStay mover") - staysBefore, steps);
    EXPECT_EQ(zoneLog->Count("TriggerEnter mover"), 1);
    MoveTo({5, 0, 0});
    EXPECT_EQ(zoneLog->Count("TriggerExit mover"), 1);
    EXPECT_EQ(moverLog->Count("TriggerExit zone"), 1);
    w.Step(5);
    // Still one: staying outside does not repeat the exit.
    EXPECT_EQ(zoneLog->Count("TriggerExit mover"), 1);
}

TEST_F(TriggerTest, AnInactiveObjectRaisesNoContacts) {
    mover->SetActive(false);
    // Inside the zone, but not in the world while inactive.
    mover->transform()->SetPosition({0, 0, 0});
    w.Step(5);
    EXPECT_TRUE(zoneLog->calls.empty());
    mover->SetActive(true);
    w.Step(2);
    // Appearing inside the zone counts as entering it, without any movement across its border.
    EXPECT_EQ(zoneLog->Count("TriggerEnter mover"), 1);
    // Leaving the world while inside ends the contact without an exit call.
    mover->SetActive(false);
    w.Step(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit mover"), 0);
    mover->SetActive(true);
    w.Step(2);
    // The earlier contact was forgotten on deactivation, so the return is a second enter.
    EXPECT_EQ(zoneLog->Count("TriggerEnter mover"), 2);
}

TEST_F(TriggerTest, ContactsWaitForFixedStepsAndStandStillWhenPaused) {
    // With scaled time at a standstill no fixed step runs, and the overlap goes unnoticed for all
    // twelve frames.
    Time::SetTimeScale(0);
    MoveTo({0, 0, 0});
    w.Step(10);
    EXPECT_TRUE(zoneLog->calls.empty());
    Time::SetTimeScale(1);
    w.Step(2);
    // The mover has not moved since; the first step after the pause finds the overlap.
    EXPECT_EQ(zoneLog->Count("TriggerEnter mover"), 1);
}

TEST_F(TriggerTest, IgnoredLayersNeverMeet) {
    mover->SetLayer(9);
    // Set before the move, as otherwise the enter call would come during MoveTo.
    Physics::IgnoreLayerCollision(0, 9);
    MoveTo({0, 0, 0});
    EXPECT_TRUE(zoneLog->calls.empty());
    // Passing false lets the two layers meet again; the overlap that is already there then counts
    // as an enter.
    Physics::IgnoreLayerCollision(0, 9, false);
    w.Step(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter mover"), 1);
}

// ---- Rigid bodies -------------------------------------------------------------------------

class BodyTest : public PhysicsTest {
  protected:
    // The crate starts with its centre at y = 5 and rests at 0.5 on the floor's top face at 0, a
    // fall of 4.5 m.
    void SetUp() override {
        w.LoadFixture([this](Scene&) {
            BoxCollider* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
            floorLog = floor->gameObject()->AddComponent<ContactLog>();
            GameObject* b = GameObject::New("crate");
            b->transform()->SetPosition({0, 5, 0});
            body = b->AddComponent<Rigidbody>();
            b->AddComponent<BoxCollider>();
            crateLog = b->AddComponent<ContactLog>();
        });
    }
    Rigidbody* body = nullptr;
    ContactLog* floorLog = nullptr;
    ContactLog* crateLog = nullptr;
};

TEST_F(BodyTest, FallsUnderGravityLandsOnceAndRests) {
    w.RunFor(0.5f);
    float y = body->position().y;
    // Half a second of free fall is 0.5 * 9.81 * 0.25 = 1.23 m, so y should be near 3.77. The
    // margins leave room for motion in whole steps.
    EXPECT_LT(y, 5 - 0.5f * 9.81f * 0.25f + 0.1f);
    EXPECT_GT(y, 5 - 0.5f * 9.81f * 0.25f - 0.2f);
    w.RunFor(2);
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->velocity.y, 0, 0.3f);
    // One enter in 2.5 s: resting on the floor must not raise the contact again. The assertion
    // also guards the indexing below.
    ASSERT_EQ(crateLog->Count("CollisionEnter floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionEnter crate"), 1);
    // Falling 4.5 m, it meets the floor at about 9.4 m/s.
    EXPECT_NEAR(crateLog->relativeVelocities[0].magnitude(), 9.4f, 0.4f);
    // Each side sees the other's motion reversed, so the signs differ between the two logs.
    EXPECT_LT(crateLog->relativeVelocities[0].y, 0);
    EXPECT_GT(floorLog->relativeVelocities[0].y, 0);
    // Lifted away, the contact ends.
    body->isKinematic = true;
    // The body was made kinematic first, so it stays up here instead of falling back to the floor.
    body->transform()->SetPosition({0, 3, 0});
    w.Step(2);
    EXPECT_EQ(crateLog->Count("CollisionExit floor"), 1);
}

TEST_F(BodyTest, SwitchesAndConstraintsHoldTheBody) {
    struct Case {
        const char* what;
        bool kinematic, gravity;
        int constraints;
        Vector3 impulse;
        // With the mass left at its default, an impulse of 4 gives 4 m/s, which is 2 m in half a
        // second.
        Vector3 expectedMove;  // after 0.5 s
    } cases[] = {
        {"kinematic stays", true, true, RigidbodyConstraints::None, {0, 0, 4}, {0, 0, 0}},
        {"no gravity drifts with its impulse",
         false,
         false,
         RigidbodyConstraints::None,
         {0, 0, 4},
         {0, 0, 2}},
        {"frozen stays", false, true, RigidbodyConstraints::FreezeAll, {3, 0, 4}, {0, 0, 0}},
        {"frozen in x only",
         false,
         false,
         RigidbodyConstraints::FreezePositionX,
         {4, 0, 4},
         {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one body, so place and velocity are reset before each.
        body->transform()->SetPosition({0, 5, 0});
        body->velocity = {};
        body->isKinematic = c.kinematic;
        body->useGravity = c.gravity;
        body->constraints = c.constraints;
        // Comes after the switches, so that they already apply to the impulse.
        body->AddForce(c.impulse, ForceMode::Impulse);
        w.RunFor(0.5f);
        EXPECT_NEAR((body->position() - Vector3(0, 5, 0) - c.expectedMove).magnitude(), 0, 0.05f);
    }
}

TEST_F(BodyTest, ForcesScaleWithMassAndExplosionsFadeWithDistance) {
    body->useGravity = false;
    body->mass = 2;
    body->AddForce({0, 0, 4}, ForceMode::Impulse);
    // An impulse is divided by the mass, 4 / 2 = 2, and shows at once without a step.
    EXPECT_NEAR(body->velocity.z, 2, 1e-5f);
    body->AddForce({0, 0, 4}, ForceMode::VelocityChange);
    // VelocityChange ignores the mass and adds its full 4 to the 2.
    EXPECT_NEAR(body->velocity.z, 6, 1e-5f);
    body->velocity = {};
    // At half the radius, half the force, away from the centre lowered by the modifier.
    body->AddExplosionForce(10, {-2, 5, 0}, 4, 2, ForceMode::Impulse);
    Vector3 v = body->velocity;
    EXPECT_NEAR(v.magnitude(), 2.5f, 1e-4f);
    EXPECT_NEAR(v.x, 2.5f * 2 / std::sqrt(8.0f), 1e-4f);
    EXPECT_NEAR(v.y, 2.5f * 2 / std::sqrt(8.0f), 1e-4f);
    body->velocity = {};
    // 5 m away with a radius of 4: beyond the reach, nothing is added.
    body->AddExplosionForce(10, {-5, 5, 0}, 4, 0, ForceMode::Impulse);
    EXPECT_EQ(body->velocity.magnitude(), 0);
}

// ---- The character controller -------------------------------------------------------------

class WalkerTest : public PhysicsTest {
  protected:
    // The walker's position is the middle of its capsule: with height 2, y = 1 puts its feet on
    // the floor at 0. Each obstacle stands apart, so a test meets just the one it walks or is
    // placed at.
    void SetUp() override {
        w.LoadFixture([this](Scene&) {
            Box("floor", {0, -0.5f, 0}, {40, 1, 40});
            Box("wall", {0, 1.5f, 3}, {20, 3, 1});  // its near face at z = 2.5
            Box("low ceiling", {10, 2.6f, 0}, {4, 1, 4});
            Box("zone", {-5, 1, 0}, {2, 2, 2}, 0, true);
            GameObject* g = GameObject::New("walker");
            g->transform()->SetPosition({0, 1, 0});
            walker = g->AddComponent<CharacterController>();
            walker->height = 2;
            walker->radius = 0.5f;
            // Something it carries, overlapping its own capsule.
            GameObject* held = GameObject::New("held", g->transform());
            held->AddComponent<BoxCollider>();
        });
    }
    // Walks at `speed` for `seconds`, one SimpleMove per frame as a component would.
    void Walk(Vector3 speed, float seconds) {
        // Rounded to whole frames, so that a quotient just under a whole number does not lose one.
        int frames = static_cast<int>(seconds / w.dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            w.Step();
            walker->SimpleMove(speed);
        }
    }
    CharacterController* walker = nullptr;
};

TEST_F(WalkerTest, StandsGroundedAndWalksAtItsSpeed) {
    // Standing still also needs moves: isGrounded tells what a move found below.
    Walk({}, 0.2f);
    EXPECT_TRUE(walker->isGrounded());
    EXPECT_NEAR(walker->transform()->position().y, 1, 0.01f);
    Walk({2, 0, 0}, 1);
    EXPECT_TRUE(walker->isGrounded());
    EXPECT_NEAR(walker->transform()->position().x, 2, 0.05f);
    EXPECT_NEAR(walker->velocity().x, 2, 1e-3f);
    EXPECT_NEAR(walker->velocity().y, 0, 0.05f);
}

TEST_F(WalkerTest, SlidesAlongAWallItWalksInto) {
    // Unhindered it would reach z = 3; the wall's face at 2.5 less the radius of 0.5 stops it at
    // 2.
    Walk({0, 0, 3}, 1);
    EXPECT_NEAR(walker->transform()->position().z, 2, 0.02f);  // stopped by the wall
    EXPECT_TRUE(walker->collisionFlags() & CollisionFlags::Sides);
    // The part of the speed into the wall is lost, while the part along it keeps its full 3 m/s.
    Walk({3, 0, 3}, 1);
    EXPECT_NEAR(walker->transform()->position().z, 2, 0.02f);
    EXPECT_NEAR(walker->transform()->position().x, 3, 0.05f);  // slid along it
}

TEST_F(WalkerTest, FallsUnderGravityWhenNothingHoldsItUp) {
    walker->transform()->SetPosition({0, 6, 0});
    w.Step();
    // A single move without speed of its own, so the velocity is one frame of gravity.
    walker->SimpleMove({});
    EXPECT_FALSE(walker->isGrounded());
    EXPECT_NEAR(walker->velocity().y, -9.81f * w.dt, 1e-4f);
    Walk({}, 0.5f);
    EXPECT_FALSE(walker->isGrounded());
    // The single move above plus the 30 frames of this half second make 31. The fall speed has to
    // carry over from one SimpleMove to the next.
    EXPECT_NEAR(walker->velocity().y, -9.81f * 31 * w.dt, 0.05f);
    // The whole fall of 5 m takes about 1 s, so this is ample time to land.
    Walk({}, 1.5f);
    EXPECT_TRUE(walker->isGrounded());
    EXPECT_NEAR(walker->transform()->position().y, 1, 0.01f);
    // Gravity is the world's.
    Physics::SetGravity({0, -14, 0});
    walker->transform()->SetPosition({0, 6, 0});
    w.dt = 0.25f;
    // One frame of 0.25 s: -14 * 0.25 = -3.5. The fall speed gained before the landing must be
    // gone by now, or it would add to this.
    Walk({}, 0.25f);
    EXPECT_FLOAT_EQ(walker->velocity().y, -3.5f);
}

TEST_F(WalkerTest, StopsUnderACeilingAndIgnoresTriggersAndWhatItCarries) {
    walker->transform()->SetPosition({10, 1, 0});
    Walk({}, 0.1f);
    // The 2 m capsule fits under the ceiling's underside at 2.1 m.
    EXPECT_NEAR(walker->transform()->position().y, 1, 0.01f);
    // The capsule's top is now at 2.5, 0.4 m into the ceiling. After the upward Move it ends
    // against the underside, with its middle at 2.1 - 1 = 1.1.
    walker->transform()->SetPosition({10, 1.5f, 0});
    walker->Move({0, 0.5f, 0});
    EXPECT_TRUE(walker->collisionFlags() & CollisionFlags::Above);
    EXPECT_NEAR(walker->transform()->position().y, 1.1f, 0.01f);
    walker->transform()->SetPosition({-3, 1, 0});
    // The zone covers x from -6 to -4. Had it or the carried box blocked the walker, it would not
    // come the full 3 m.
    Walk({-3, 0, 0}, 1);
    EXPECT_NEAR(walker->transform()->position().x, -6, 0.05f);  // walked through the zone
}

TEST_F(WalkerTest, MeetsTriggersItWalksThrough) {
    auto* log = FindAny("zone")->AddComponent<ContactLog>();
    walker->transform()->SetPosition({-2, 1, 0});
    // Ends at x = -5, in the middle of the zone.
    Walk({-3, 0, 0}, 1);
    EXPECT_EQ(log->Count("TriggerEnter walker"), 1);
    // Goes on to x = -9.5, well clear of the zone's far side at -6.
    Walk({-3, 0, 0}, 1.5f);
    EXPECT_EQ(log->Count("TriggerExit walker"), 1);
    EXPECT_EQ(log->Count("TriggerEnter held"), 0);  // carried colliders have no body
}

}  // namespace
