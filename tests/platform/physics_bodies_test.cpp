// Rigid bodies: fast small bodies against thin boards and triggers, the kinematic switch,
// frozen axes under contacts, sleeping, the force modes, the hinge, long frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.hpp"

using namespace physics_tests;

namespace {

Rigidbody* Crate(const std::string& name, Vector3 center, Vector3 size = {1, 1, 1}) {
    Rigidbody* rb = Box(name, center, size)->gameObject()->AddComponent<Rigidbody>();
    return rb;
}

// A 5 cm dart at 15 m/s covers 30 cm a step: six times its size, six times the board's.
TEST(Bodies, AFastSmallBodyNeitherPassesAThinBoardNorMissesAThinTrigger) {
    struct Case {
        const char* what;
        bool trigger;
    } cases[] = {{"a solid board stops it", false}, {"a trigger board sees it cross", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld run;
        run.LoadFixture([&](Scene&) {
            Box("board", {0, 1, 2}, {2, 2, 0.05f}, 0, c.trigger)
                ->gameObject()
                ->AddComponent<ContactLog>();
            GameObject* dart = GameObject::New("dart");
            dart->AddComponent<SphereCollider>()->radius = 0.025f;
            auto* rb = dart->AddComponent<Rigidbody>();
            rb->mass = 0.05f;
            rb->useGravity = false;
        });
        auto* board = FindAny("board")->GetComponent<ContactLog>();
        Rigidbody* dart = FindAny("dart")->GetComponent<Rigidbody>();
        int through = 0;
        for (int trial = 0; trial < 100; ++trial) {
            // Starting points spread over a step's travel and over the board.
            float offset = 0.3f * static_cast<float>(trial) / 100;
            dart->transform()->SetPosition(
                {-0.8f + 0.016f * trial, 0.3f + 0.014f * trial, 0.5f - offset});
            dart->velocity = {0, 0, 15};
            run.Step(12);
            if (dart->position().z > 2) ++through;
        }
        if (c.trigger) {
            EXPECT_EQ(board->Count("TriggerEnter dart"), 100);
            EXPECT_EQ(board->Count("TriggerExit dart"), 100);
            EXPECT_EQ(through, 100);
        } else {
            EXPECT_EQ(through, 0);
            EXPECT_EQ(board->Count("CollisionEnter dart"), 100);
        }
    }
}

TEST(Bodies, AKinematicBodyHasNoVelocityOfItsOwnAndPushesDynamicOnesAside) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        Box("floor", {0, -0.5f, 0}, {20, 1, 20});
        Crate("item", {0, 5, 0}, {0.3f, 0.3f, 0.3f});
        Crate("crate", {3, 0.5f, 0});
        Crate("pusher", {1.4f, 0.5f, 0})->isKinematic = true;
    });
    Rigidbody* item = FindAny("item")->GetComponent<Rigidbody>();
    w.RunFor(0.5f);
    ASSERT_LT(item->velocity.y, -3);
    // Picked up while falling: it stops where it is held.
    item->isKinematic = true;
    w.Step(2);
    EXPECT_EQ(item->velocity, Vector3::zero());
    Vector3 held = item->position();
    w.RunFor(0.5f);
    EXPECT_EQ(item->position(), held);
    // Let go again, it starts falling from rest rather than with its old speed.
    item->isKinematic = false;
    w.Step(1);
    EXPECT_GT(item->velocity.y, -1);

    // The kinematic pusher moved into the crate shoves it along; the pusher itself reports
    // no velocity.
    Rigidbody* pusher = FindAny("pusher")->GetComponent<Rigidbody>();
    Rigidbody* crate = FindAny("crate")->GetComponent<Rigidbody>();
    for (int i = 0; i < 60; ++i) {
        pusher->transform()->SetPosition(pusher->position() + Vector3(0.02f, 0, 0));
        w.Step();
        EXPECT_EQ(pusher->velocity, Vector3::zero());
    }
    EXPECT_GT(crate->position().x, 3.5f);
    EXPECT_GE(crate->position().x - pusher->position().x, 0.9f);
}

TEST(Bodies, FrozenAxesHoldUnderContacts) {
    // A prop half buried in the ground is pushed out of it unless its axes are frozen.
    struct Case {
        const char* what;
        int constraints;
        bool rises;
        bool checkTurn, turns;
    } cases[] = {
        {"nothing frozen: pushed out", RigidbodyConstraints::None, true, true, true},
        {"everything frozen: stays buried", RigidbodyConstraints::FreezeAll, false, true, false},
        {"position frozen: stays buried", RigidbodyConstraints::FreezePosition, false, false,
         false},
        {"rotation frozen: pushed out as it was turned", RigidbodyConstraints::FreezeRotation, true,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld run;
        run.LoadFixture([&](Scene&) {
            Box("ground", {0, -0.5f, 0}, {20, 1, 20});
            Rigidbody* prop = Crate("prop", {0.2f, 0, 0}, {1, 1, 1});
            prop->transform()->SetRotation(Quaternion::Euler(0, 0, 20));
            prop->constraints = c.constraints;
        });
        Rigidbody* prop = FindAny("prop")->GetComponent<Rigidbody>();
        Quaternion start = prop->transform()->rotation();
        run.RunFor(1);
        EXPECT_EQ(prop->position().y > 0.1f, c.rises);
        if (!c.rises) {
            EXPECT_NEAR((prop->position() - Vector3(0.2f, 0, 0)).magnitude(), 0, 1e-4f);
        }
        if (c.checkTurn) {
            EXPECT_EQ(Quaternion::Angle(start, prop->transform()->rotation()) > 1, c.turns);
        }
    }
}

TEST(Bodies, ForceModesChangeTheVelocityByForceMassAndTime) {
    struct Case {
        ForceMode mode;
        float expectAtOnce, expectAfterStep;
    } cases[] = {
        // 10 along x on a 2 kg body, over one 0.02 s step or at once.
        {ForceMode::Force, 0, 10 / 2.0f * 0.02f},
        {ForceMode::Acceleration, 0, 10 * 0.02f},
        {ForceMode::Impulse, 10 / 2.0f, 10 / 2.0f},
        {ForceMode::VelocityChange, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TestWorld run;
        run.LoadFixture([](Scene&) {
            Rigidbody* rb = Crate("body", {0, 0, 0});
            rb->mass = 2;
            rb->useGravity = false;
        });
        Rigidbody* rb = FindAny("body")->GetComponent<Rigidbody>();
        // Right after a frame's fixed step, so the next frame runs exactly one.
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb->velocity.x, c.expectAtOnce, 1e-5f);
        run.app().time().fixedAccumulator = 0;
        run.dt = 0.02f;
        run.Step();
        EXPECT_NEAR(rb->velocity.x, c.expectAfterStep, 1e-4f);
        run.Step();
        EXPECT_NEAR(rb->velocity.x, c.expectAfterStep, 1e-4f);  // forces last one step
    }
}

TEST(Bodies, AnExplosionThrowsNearBodiesUpAndAwayAndLeavesFarOnesAlone) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        Box("floor", {0, -0.5f, 0}, {40, 1, 40});
        Crate("near", {2, 0.5f, 0});
        Crate("far", {8, 0.5f, 0});
    });
    w.RunFor(1);  // both at rest, asleep
    Rigidbody* nearBody = FindAny("near")->GetComponent<Rigidbody>();
    Rigidbody* farBody = FindAny("far")->GetComponent<Rigidbody>();
    for (Rigidbody* rb : {nearBody, farBody})
        rb->AddExplosionForce(10, {0, 0.5f, 0}, 5, 1, ForceMode::Impulse);
    w.RunFor(0.2f);
    EXPECT_GT(nearBody->position().x, 2.3f);
    EXPECT_GT(nearBody->position().y, 0.6f);
    EXPECT_NEAR((farBody->position() - Vector3(8, 0.5f, 0)).magnitude(), 0, 0.01f);
}

TEST(Bodies, ABodyAtRestSleepsAndWakesWhenPushedOrWoken) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        Box("floor", {0, -0.5f, 0}, {20, 1, 20});
        Crate("crate", {0, 0.6f, 0});
    });
    Rigidbody* crate = FindAny("crate")->GetComponent<Rigidbody>();
    EXPECT_FALSE(crate->IsSleeping());
    w.RunFor(4);
    EXPECT_TRUE(crate->IsSleeping());
    crate->WakeUp();
    EXPECT_FALSE(crate->IsSleeping());
    w.RunFor(4);
    ASSERT_TRUE(crate->IsSleeping());
    crate->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    w.Step(2);
    EXPECT_FALSE(crate->IsSleeping());
    EXPECT_GT(crate->position().z, 0.02f);
}

TEST(Bodies, ADoorLeafMadeDynamicSwingsOnItsHingeInsteadOfFalling) {
    struct Case {
        const char* what;
        bool hinged;
    } cases[] = {{"hinged, it swings", true}, {"without a hinge, it falls", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld run;
        run.LoadFixture([&](Scene&) {
            // The leaf's object sits on its hinge edge; the leaf reaches 1 m along x from it.
            GameObject* leaf = GameObject::New("leaf");
            leaf->transform()->SetPosition({0, 1, 0});
            auto* box = leaf->AddComponent<BoxCollider>();
            box->center = {0.5f, 0, 0};
            box->size = {1, 2, 0.05f};
            auto* rb = leaf->AddComponent<Rigidbody>();
            rb->mass = 10;
            rb->isKinematic = true;
            if (c.hinged) leaf->AddComponent<HingeJoint>()->axis = {0, 1, 0};
        });
        Rigidbody* rb = FindAny("leaf")->GetComponent<Rigidbody>();
        run.Step(5);
        // Its last lock opens: it becomes dynamic, and a push at its free end swings it.
        rb->isKinematic = false;
        run.Step();
        rb->AddForce({0, 0, 20}, ForceMode::Impulse);
        run.RunFor(1);
        Transform* t = rb->transform();
        if (c.hinged) {
            EXPECT_NEAR((t->position() - Vector3(0, 1, 0)).magnitude(), 0, 0.02f);
            EXPECT_GT(Quaternion::Angle(Quaternion::identity(), t->rotation()), 20);
            HingeJoint* hinge = rb->GetComponent<HingeJoint>();
            EXPECT_GT(std::fabs(hinge->angle()), 20);
        } else {
            EXPECT_LT(t->position().y, -2);
        }
    }
}

TEST(Bodies, LongFramesAdvanceGameTimeAndPhysicsAlikeSoNothingFallsThroughTheFloor) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        Box("floor", {0, -0.05f, 0}, {20, 0.1f, 20});
        Crate("crate", {0, 3, 0}, {0.3f, 0.3f, 0.3f});
    });
    Rigidbody* crate = FindAny("crate")->GetComponent<Rigidbody>();
    double timeBefore = w.app().time().time, fixedBefore = w.app().time().fixedTime;
    w.dt = 4;
    w.Step(3);
    // Each 4 s frame counts as the longest frame allowed, for game time and fixed steps alike.
    double frame = w.app().time().maximumDeltaTime;
    EXPECT_NEAR(w.app().time().time - timeBefore, 3 * frame, 1e-5);
    EXPECT_NEAR(w.app().time().fixedTime - fixedBefore, 3 * frame, Time::fixedDeltaTime());
    EXPECT_FLOAT_EQ(Time::deltaTime(), static_cast<float>(frame));
    w.Step(3);
    EXPECT_NEAR(crate->position().y, 0.15f, 0.02f);
}

}  // namespace
