// Navigation: the bake from navigation-static colliders, sampling the mesh, and agents walking
// it around walls and furniture, through doorways, to partial goals, stopping, warping and
// pausing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// A solid box of the level: floor, wall or furniture.
struct Block {
    Vector3 center, size;
    bool navigationStatic = true;
    bool trigger = false;
};

constexpr float kFloorSize = 20;

// Walls 3 m high and 0.2 m thick, along x at `z` from x0 to x1, or along z at `x`.
Block WallX(float z, float x0, float x1) {
    return {{(x0 + x1) / 2, 1.5f, z}, {x1 - x0, 3, 0.2f}};
}

// A 20 m floor whose top is at y 0, the blocks on it, and the bake.
SceneBuilder Level(std::vector<Block> blocks, std::vector<Vector3> seeds = {}) {
    return [blocks, seeds](Scene&) {
        std::vector<Block> all = blocks;
        all.insert(all.begin(), Block{{0, -0.5f, 0}, {kFloorSize, 1, kFloorSize}});
        int i = 0;
        for (const Block& b : all) {
            GameObject* g = GameObject::New("block" + std::to_string(i++));
            g->transform()->SetPosition(b.center);
            g->SetNavigationStatic(b.navigationStatic);
            auto* c = g->AddComponent<BoxCollider>();
            c->size = b.size;
            c->isTrigger = b.trigger;
        }
        NavMeshBuildSettings settings;
        settings.seeds = seeds;
        NavMesh::Bake(settings);
    };
}

NavMeshAgent* Agent(Vector3 at, float stoppingDistance = 0) {
    GameObject* g = GameObject::New("agent");
    g->transform()->SetPosition(at);
    auto* a = g->AddComponent<NavMeshAgent>();
    a->stoppingDistance = stoppingDistance;
    return a;
}

float Flat(Vector3 a, Vector3 b) {
    a.y = b.y = 0;
    return Vector3::Distance(a, b);
}

// Steps frames until the agent has no path or `seconds` pass; returns its positions.
std::vector<Vector3> Walk(TestWorld& w, NavMeshAgent* a, float seconds = 20) {
    std::vector<Vector3> trail{a->transform()->position()};
    for (int f = 0; f < static_cast<int>(seconds / w.dt) && a->hasPath(); ++f) {
        w.Step();
        trail.push_back(a->transform()->position());
        // Sliding along the mesh's edges may add a millimetre to a frame's step.
        EXPECT_LE(a->velocity().magnitude(), a->speed * 1.01f);
    }
    return trail;
}

class NavigationTest : public ::testing::Test {
  protected:
    TestWorld w;
};

// ---- Bake and sampling --------------------------------------------------------------------

TEST_F(NavigationTest, BakeTakesOnlySolidNavigationStaticCollidersAndLogsItsTime) {
    // A non-static box and a static trigger on the floor leave it walkable; a static solid
    // box does not.
    w.LoadFixture(Level({{{-5, 1, 0}, {2, 2, 2}, false, false},
                         {{0, 1, 0}, {2, 2, 2}, true, true},
                         {{5, 1, 0}, {2, 2, 2}, true, false}}));
    ASSERT_TRUE(NavMesh::IsBaked());
    EXPECT_TRUE(w.LogContains("NavMesh baked for 'Fixture'"));
    struct Case {
        const char* what;
        Vector3 at;
        bool onMesh;
    } cases[] = {
        {"under a box that is not navigation-static", {-5, 0, 0}, true},
        {"inside a navigation-static trigger", {0, 0, 0}, true},
        {"under a navigation-static solid box", {5, 0, 0}, false},
        {"on the open floor", {0, 0, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        bool found = NavMesh::SamplePosition(c.at, hit, 0.2f, NavMesh::AllAreas);
        EXPECT_EQ(found, c.onMesh);
        if (found) {
            EXPECT_NEAR(hit.position.y, 0, 1e-4f);  // on the floor, not above it
        }
    }
}

TEST_F(NavigationTest, SampleFindsTheNearestPointInASphereNotABox) {
    // Two blocks leave only the quarter x, z > 1 walkable; eroded by the agent's radius, its
    // nearest point to the origin is (1.3, 0, 1.3), 1.84 m away, though a 1.5 m box reaches
    // it.
    w.LoadFixture(
        Level({{{-4, 1, 0}, {10, 2, kFloorSize}}, {{6, 1, -4}, {10, 2, 10}}}, {{5, 0, 5}}));
    struct Case {
        const char* what;
        Vector3 from;
        float radius;
        bool found;
        Vector3 expected;
    } cases[] = {
        {"within the radius", {0, 0, 0}, 2, true, {1.3f, 0, 1.3f}},
        {"in the box but beyond the sphere", {0, 0, 0}, 1.5f, false, {}},
        {"above the floor, within", {5, 1, 5}, 1.5f, true, {5, 0, 5}},
        {"above the floor, beyond", {5, 1, 5}, 0.9f, false, {}},
        {"a negative radius", {5, 0, 5}, -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.from, hit, c.radius, NavMesh::AllAreas), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.11f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.11f);
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.from, hit.position), 1e-4f);
        EXPECT_EQ(hit.mask, 1);
    }
}

TEST_F(NavigationTest, UnreachableIslandsAreDroppedSoSamplesLandOnTheFloor) {
    // A table top 0.8 m up is too high to climb; without pruning it would be the nearest mesh
    // point to a point just above it.
    w.LoadFixture(Level({{{0, 0.4f, 0}, {3, 0.8f, 3}}}, {{-5, 0, -5}}));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 1.2f, 0}, hit, 3, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0, 1e-4f);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {0, 0.8f, 0}, NavMesh::AllAreas, path));
    EXPECT_NEAR(path.corners.back().y, 0, 1e-4f);
}

TEST_F(NavigationTest, NoMeshMeansNoSampleAndAnAgentThatCannotBeSent) {
    w.LoadFixture([](Scene&) {});  // nothing navigation-static: nothing baked
    EXPECT_FALSE(NavMesh::IsBaked());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10, NavMesh::AllAreas));
    NavMeshAgent* a = Agent({0, 0, 0});
    EXPECT_FALSE(a->SetDestination({1, 0, 1}));
    EXPECT_TRUE(w.LogContains("can only be called on an active agent"));
    EXPECT_FALSE(a->isOnNavMesh());
}

TEST_F(NavigationTest, ASceneLoadDropsTheMesh) {
    w.LoadFixture(Level({}));
    ASSERT_TRUE(NavMesh::IsBaked());
    w.LoadFixture([](Scene&) {}, "Empty");
    EXPECT_FALSE(NavMesh::IsBaked());
}

// ---- Walking ------------------------------------------------------------------------------

TEST(NavigationWalkTest, AgentsFindTheirWayAndArriveExactly) {
    struct Case {
        const char* what;
        std::vector<Block> blocks;
        Vector3 start, goal;
        // A box the agent's centre must never enter (the obstacle and half the agent's radius:
        // the mesh's corners are cut, not rounded), and a point it must pass close to.
        Vector3 keepOutMin, keepOutMax;
        Vector3 via;
        float minimumLength;
    } cases[] = {
        {"around a free-standing wall",
         {WallX(0, -3, 3)},
         {0, 0, -3},
         {0, 0, 3},
         {-3.15f, -1, -0.25f},
         {3.15f, 5, 0.25f},
         {3.4f, 0, 0},
         8.5f},
        {"through a 1 m doorway",
         {WallX(0, -10, 2.5f), WallX(0, 3.5f, 10)},
         {-5, 0, -4},
         {-5, 0, 4},
         {-10, -1, -0.25f},
         {2.65f, 5, 0.25f},
         {3, 0, 0},
         17},
        {"around furniture",
         {{{0, 0.4f, 0}, {2, 0.8f, 1.2f}}},
         {0, 0, -3},
         {0, 0, 3},
         {-1.15f, -1, -0.75f},
         {1.15f, 5, 0.75f},
         {1.3f, 0, 0},
         6.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        world.LoadFixture(Level(c.blocks));
        NavMeshAgent* a = Agent(c.start);
        ASSERT_TRUE(a->SetDestination(c.goal));
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_GT(a->remainingDistance(), c.minimumLength);
        std::vector<Vector3> trail = Walk(world, a);
        EXPECT_FALSE(a->hasPath());
        EXPECT_LT(Vector3::Distance(a->transform()->position(), c.goal), 1e-3f);
        float length = 0, nearVia = 1e9f;
        for (size_t i = 0; i < trail.size(); ++i) {
            Vector3 p = trail[i];
            bool inside = p.x > c.keepOutMin.x && p.x < c.keepOutMax.x && p.z > c.keepOutMin.z &&
                          p.z < c.keepOutMax.z;
            EXPECT_FALSE(inside) << "at (" << p.x << ", " << p.z << ")";
            EXPECT_NEAR(p.y, 0, 1e-4f);  // on the floor all the way
            if (i > 0) length += Vector3::Distance(trail[i - 1], p);
            // The ways round are mirror images: either side will do.
            nearVia = std::min(nearVia, Flat({std::fabs(p.x), 0, p.z}, c.via));
        }
        EXPECT_GT(length, c.minimumLength);
        EXPECT_LT(nearVia, 0.5f);
        EXPECT_EQ(a->velocity(), Vector3::zero());
    }
}

TEST_F(NavigationTest, AgentAcceleratesTurnsTowardsItsMotionAndStandsOnAStep) {
    // A 0.2 m step in the way: the agent walks up it and stands on its top, not on the mesh
    // floating above it.
    w.LoadFixture(Level({{{0, 0.1f, 0}, {6, 0.2f, 2}}}));
    NavMeshAgent* a = Agent({0, 0, -5});
    a->speed = 2;
    a->acceleration = 4;
    a->angularSpeed = 720;
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    w.Step();
    EXPECT_NEAR(a->velocity().magnitude(), 4 * w.dt, 1e-3f);  // one frame of acceleration
    float topSpeed = 0, onStep = -1;
    while (a->hasPath() && Time::time() < 20) {
        w.Step();
        topSpeed = std::max(topSpeed, a->velocity().magnitude());
        Vector3 p = a->transform()->position();
        if (std::fabs(p.z) < 0.6f) onStep = p.y;
    }
    EXPECT_NEAR(topSpeed, 2, 0.05f);
    EXPECT_NEAR(onStep, 0.2f, 1e-4f);
    EXPECT_LT(Vector3::Angle(a->transform()->forward(), Vector3::forward()), 1);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {0, 0, 5}), 1e-3f);
}

TEST(NavigationWalkTest, StoppingDistanceEndsTheWalkThatFarFromTheGoal) {
    struct Case {
        float stoppingDistance;
        float least, most;  // straight-line distance left at the stop
    } cases[] = {{0, 0, 1e-3f}, {0.5f, 0.45f, 0.5f}, {2, 1.95f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stoppingDistance);
        TestWorld world;
        world.LoadFixture(Level({}));
        NavMeshAgent* a = Agent({-4, 0, 0}, c.stoppingDistance);
        ASSERT_TRUE(a->SetDestination({4, 0, 0}));
        for (int f = 0; f < 60 * 10; ++f)
            world.Step();
        float left = Vector3::Distance(a->transform()->position(), {4, 0, 0});
        EXPECT_GE(left, c.least);
        EXPECT_LE(left, c.most);
        EXPECT_EQ(a->velocity(), Vector3::zero());
        EXPECT_LE(a->remainingDistance(), c.stoppingDistance + 1e-3f);
    }
}

TEST_F(NavigationTest, UnreachableGoalGivesThePartialPathToTheNearestReachablePoint) {
    // A wall right across the floor with no door; both halves are kept.
    w.LoadFixture(Level({WallX(0, -10, 10)}, {{0, 0, -5}, {0, 0, 5}}));
    NavMeshAgent* a = Agent({2, 0, -5});
    ASSERT_TRUE(a->SetDestination({0, 0, 4}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    Walk(w, a);
    Vector3 p = a->transform()->position();
    EXPECT_NEAR(p.x, 0, 0.15f);
    EXPECT_NEAR(p.z, -0.4f, 0.15f);  // against the wall, its half-thickness and the radius off
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, -5}, {0, 0, 4}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(Vector3::Distance(path.corners.back(), p), 1e-3f);
}

TEST_F(NavigationTest, DisabledAgentStandsStillAndResumesItsDestinationWhenEnabled) {
    w.LoadFixture(Level({}));
    NavMeshAgent* a = Agent({-4, 0, 0});
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    w.Step(30);
    a->SetEnabled(false);
    Vector3 held = a->transform()->position();
    w.Step(60);
    EXPECT_EQ(a->transform()->position(), held);
    EXPECT_EQ(a->velocity(), Vector3::zero());
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->SetDestination({0, 0, 4}));  // refused: the game checks before it asks
    EXPECT_TRUE(w.LogContains("can only be called on an active agent"));
    a->SetEnabled(true);
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->destination(), Vector3(4, 0, 0));
    Walk(w, a);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {4, 0, 0}), 1e-3f);
}

TEST(NavigationWalkTest, WarpsAndTransformsMovedByCodeReplanFromTheNewPlace) {
    struct Case {
        const char* what;
        bool byWarp;
    } cases[] = {{"Warp", true}, {"a transform moved by code", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        world.LoadFixture(Level({WallX(0, -10, 2.5f), WallX(0, 3.5f, 10)}));
        NavMeshAgent* a = Agent({-5, 0, -4});
        ASSERT_TRUE(a->SetDestination({-5, 0, -1}));
        world.Step(20);
        // Put on the far side of the wall: the way back goes through the doorway.
        if (c.byWarp)
            ASSERT_TRUE(a->Warp({-5, 0, 4}));
        else
            a->transform()->SetPosition({-5, 0, 4});
        world.Step();
        EXPECT_GT(a->transform()->position().z, 3.9f);
        EXPECT_GT(a->remainingDistance(), 14);
        Walk(world, a);
        EXPECT_LT(Vector3::Distance(a->transform()->position(), {-5, 0, -1}), 1e-3f);
    }
}

TEST_F(NavigationTest, ZeroTimeScaleHoldsAgentsWhereTheyAre) {
    w.LoadFixture(Level({}));
    NavMeshAgent* a = Agent({-4, 0, 0});
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    w.Step(30);
    Time::SetTimeScale(0);
    Vector3 held = a->transform()->position();
    float remaining = a->remainingDistance();
    w.Step(60);
    EXPECT_EQ(a->transform()->position(), held);
    EXPECT_EQ(a->remainingDistance(), remaining);
    Time::SetTimeScale(1);
    Walk(w, a);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {4, 0, 0}), 1e-3f);
}

TEST_F(NavigationTest, DestinationsSetEveryFrameReplanOnlyWhenTheyMoveAway) {
    w.LoadFixture(Level({WallX(0, -10, 2.5f), WallX(0, 3.5f, 10)}));
    NavMeshAgent* a = Agent({-5, 0, -4});
    ASSERT_TRUE(a->SetDestination({-5, 0, 4}));
    EXPECT_EQ(a->pathsPlanned(), 1);
    // The same point every frame, then one drifting by a centimetre a frame: no new plan.
    for (int f = 0; f < 30; ++f) {
        ASSERT_TRUE(a->SetDestination({-5, 0, 4}));
        w.Step();
    }
    for (int f = 0; f < 30; ++f) {
        ASSERT_TRUE(a->SetDestination({-5 + 0.01f * static_cast<float>(f), 0, 4}));
        w.Step();
    }
    EXPECT_EQ(a->pathsPlanned(), 1);
    EXPECT_NEAR(a->destination().x, -4.71f, 1e-4f);
    // Sent back to its own side: one new plan.
    ASSERT_TRUE(a->SetDestination({-5, 0, -4}));
    EXPECT_EQ(a->pathsPlanned(), 2);
    Walk(w, a);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {-5, 0, -4}), 1e-3f);
    // Standing at its goal and told to stay there, frame after frame: no plan either.
    for (int f = 0; f < 30; ++f) {
        a->SetDestination(a->transform()->position());
        w.Step();
    }
    EXPECT_EQ(a->pathsPlanned(), 2);
}

}  // namespace
