// Which pairs raise contacts, and what a collision reports of the meeting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.hpp"

using namespace physics_tests;

// Moves one kind of object into a target box and checks through the target's ContactLog whether
// the pair raises a trigger contact; a second test drops a ball and compares what both sides were
// told of the collision. Each case builds its own TestWorld, so no contact carries over. Objects
// start apart, and the calls are read after the world has stepped.
TEST(Contacts, OnlyPairsWithABodyOrAWalkerOnOneSideMeetATrigger) {
    enum class Mover { Plain, Kinematic, Dynamic, Walker, TriggerOnABody };
    struct Case {
        const char* what;
        Mover mover;
        // Exactly one side is a trigger: the target when true, the mover's sphere when false.
        bool intoTrigger;  // else into a solid box
        bool meets;
    } cases[] = {
        {"a plain collider moved into a trigger", Mover::Plain, true, false},
        {"a kinematic body", Mover::Kinematic, true, true},
        {"a dynamic body", Mover::Dynamic, true, true},
        {"a walker", Mover::Walker, true, true},
        {"a trigger carried by a body, into a solid box", Mover::TriggerOnABody, false, true},
        {"a trigger without a body, into a solid box", Mover::Plain, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        w.LoadFixture([&](Scene&) {
            Box("target", {0, 0, 0}, {2, 2, 2}, 0, c.intoTrigger)
                ->gameObject()
                ->AddComponent<ContactLog>();
            GameObject* m = GameObject::New("mover");
            m->transform()->SetPosition({5, 0, 0});
            // The controller is the walker's only shape; it gets neither a collider component nor
            // a Rigidbody.
            if (c.mover == Mover::Walker) {
                m->AddComponent<CharacterController>()->height = 1;
            } else {
                auto* s = m->AddComponent<SphereCollider>();
                s->isTrigger = !c.intoTrigger;
                if (c.mover != Mover::Plain) {
                    auto* rb = m->AddComponent<Rigidbody>();
                    // Holds for Kinematic and for TriggerOnABody; only Dynamic is left to the
                    // simulation.
                    rb->isKinematic = c.mover != Mover::Dynamic;
                    // Keeps the dynamic body from falling during the steps.
                    rb->useGravity = false;
                }
            }
        });
        // The centre lands inside the target, which spans -1 to 1, so they overlap whatever the
        // sphere's radius.
        FindAny("mover")->transform()->SetPosition({0.5f, 0, 0});
        w.Step(3);
        ContactLog* log = FindAny("target")->GetComponent<ContactLog>();
        // The target logs a trigger call even where it is the solid side.
        EXPECT_EQ(log->Count("TriggerEnter mover"), c.meets ? 1 : 0);
        if (!c.meets) {
            // Rules out stay, exit and collision calls as well.
            EXPECT_TRUE(log->calls.empty());
        }
    }
}

TEST(Contacts, ACollisionTellsBothSidesWhereTheyMetAndHowFast) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        Box("floor", {0, -0.5f, 0}, {10, 1, 10})->gameObject()->AddComponent<ContactLog>();
        GameObject* ball = GameObject::New("ball");
        ball->transform()->SetPosition({1, 2, 0});
        ball->AddComponent<SphereCollider>()->radius = 0.25f;
        ball->AddComponent<Rigidbody>();
        ball->AddComponent<ContactLog>();
    });
    // The fall takes about 0.6 s; the rest of the time would show a second landing as another
    // entry.
    w.RunFor(1.5f);
    ContactLog* ballLog = FindAny("ball")->GetComponent<ContactLog>();
    ContactLog* floorLog = FindAny("floor")->GetComponent<ContactLog>();
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    const Collision& onBall = ballLog->collisions[0];
    const Collision& onFloor = floorLog->collisions[0];
    EXPECT_EQ(onBall.gameObject()->name(), "floor");
    // The floor has no Rigidbody, so the ball is told of none.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_EQ(onFloor.rigidbody, FindAny("ball")->GetComponent<Rigidbody>());
    // 1.75 m of fall: about 5.9 m/s down, as each side sees it.
    EXPECT_NEAR(onBall.relativeVelocity.y, -5.86f, 0.25f);
    // The two sides get opposite velocities, which cancel in the sum.
    EXPECT_NEAR((onBall.relativeVelocity + onFloor.relativeVelocity).magnitude(), 0, 1e-4f);
    ASSERT_EQ(onBall.contactCount(), 1);
    ContactPoint p = onBall.GetContact(0);
    EXPECT_NEAR(p.point.x, 1, 0.01f);
    // The step finds them a little into each other: the point lies between the surfaces.
    EXPECT_NEAR(p.point.y, 0, 0.07f);
    EXPECT_NEAR((p.normal - Vector3::up()).magnitude(), 0, 1e-3f);  // towards the ball
    // Each side finds its own collider in thisCollider.
    EXPECT_EQ(p.thisCollider->name(), "ball");
    // The normal points towards the side that receives the call, so the floor's is reversed.
    EXPECT_NEAR((onFloor.GetContact(0).normal - Vector3::down()).magnitude(), 0, 1e-3f);
}
