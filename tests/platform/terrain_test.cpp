// Terrains: heights sampled between the grid's points, the active terrain of the run, and the
// height field collider that bodies land on, casts hit and the walker walks over.
#include <gtest/gtest.h>

#include <cmath>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

// A 3 × 3 grid over 8 m by 8 m, its corner at (10, 1, 20): a ridge 1 m high along the middle
// row (z 24), and the far corner 2 m up.
Terrain* Ridge(const char* name = "Ridge") {
    // The object's position is the grid's corner, not its centre. Three points a side over 8 m lie
    // 4 m apart, at x 10, 14 and 18 and at z 20, 24 and 28.
    GameObject* g = GameObject::New(name);
    g->transform()->SetPosition({10, 1, 20});
    auto* t = g->AddComponent<Terrain>();
    t->size = {8, 0, 8};
    t->resolution = 3;
    // Stored row by row along z, with x running fastest, so the point in column c of row r is at
    // index r * 3 + c. The last value, index 8, belongs to (18, 28).
    t->heights = {0, 0, 0, 1, 1, 1, 0, 0, 2};
    g->AddComponent<TerrainCollider>();
    return t;
}

TEST(TerrainTest, SampledHeightsLieBetweenTheGridsPointsAndHoldPastItsEdges) {
    TestWorld w;
    w.LoadFixture([](Scene&) { Ridge(); });
    Terrain* t = FindAny("Ridge")->GetComponent<Terrain>();
    // The far cell tells blending of all four corners from a split into triangles. At (17, 26) the
    // point lies 0.75 along x and 0.5 along z: the near row gives 1, the far row 0.75 * 2 = 1.5,
    // and half-way between them is 1.25.
    struct Case {
        const char* what;
        Vector3 at;
        float height;
    } cases[] = {
        {"on the first point", {10, 0, 20}, 0},
        {"on the ridge", {12, 0, 24}, 1},
        {"half-way up the ridge", {11, 0, 22}, 0.5f},
        {"in the far cell, towards its high corner", {17, 0, 26}, 1.25f},
        {"on the high corner", {18, 0, 28}, 2},
        {"before the grid: the edge holds", {4, 0, 24}, 1},
        {"past the far corner", {30, 0, 40}, 2},
        {"the height of the probe does not count", {12, -50, 24}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Heights count from the terrain's own position: the first point gives 0 although it
        // stands at world y 1. Whoever needs a world height adds the object's y, as the landing
        // test does.
        EXPECT_NEAR(t->SampleHeight(c.at), c.height, 1e-5f);
    }
}

TEST(TerrainTest, TheActiveTerrainIsTheFirstEnabledOne) {
    TestWorld w;
    EXPECT_EQ(Terrain::activeTerrain(), nullptr);
    w.LoadFixture([](Scene&) {
        Ridge("First");
        Ridge("Second");
    });
    Terrain* first = FindAny("First")->GetComponent<Terrain>();
    Terrain* second = FindAny("Second")->GetComponent<Terrain>();
    EXPECT_EQ(Terrain::activeTerrain(), first);
    // A terrain leaves the choice in two ways, by its component being disabled and by its object
    // being deactivated. Both take effect at once, with no step between.
    first->SetEnabled(false);
    EXPECT_EQ(Terrain::activeTerrain(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

TEST(TerrainTest, BodiesLandOnItCastsHitItAndTheWalkerWalksOverIt) {
    TestWorld w;
    w.dt = 0.02f;
    w.LoadFixture([](Scene&) {
        Ridge();
        GameObject* ball = GameObject::New("ball");
        ball->transform()->SetPosition({13, 4, 21});
        ball->AddComponent<SphereCollider>()->radius = 0.2f;
        // With x and z frozen the ball cannot roll down the slope, so it rests at z 21, where the
        // height is known: a quarter of the way up the ridge, 0.25.
        ball->AddComponent<Rigidbody>()->constraints =
            RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
        GameObject* child = GameObject::New("child");
        child->transform()->SetPosition({11, 2.2f, 27});
        child->AddComponent<CharacterController>();
    });
    Terrain* t = FindAny("Ridge")->GetComponent<Terrain>();
    RaycastHit hit;
    // The ray starts at y 5 and the surface below it is at 1 + 0.5 = 1.5, well within its length
    // of 10.
    ASSERT_TRUE(Physics::Raycast({11, 5, 22}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ridge");
    EXPECT_NEAR(hit.point.y, 1 + t->SampleHeight({11, 0, 22}), 0.02f);
    // The slope rises 1 in 4, which gives a normal with y near 0.97. The bound leaves room for
    // that tilt but rejects a normal that points sideways or down.
    EXPECT_GT(hit.normal.y, 0.8f);
    EXPECT_FALSE(Physics::Raycast({11, 5, 22}, Vector3::up(), hit, 10));

    w.RunFor(2);
    Rigidbody* ball = FindAny("ball")->GetComponent<Rigidbody>();
    // Resting on the slope 1 + 0.25 up: its centre a radius over the slope's cosine above it.
    EXPECT_NEAR(ball->position().y, 1 + 0.25f + 0.2f * std::sqrt(1 + 0.25f * 0.25f), 0.02f);

    auto* child = FindAny("child")->GetComponent<CharacterController>();
    int grounded = 0, frames = 0;
    // The walk goes from z 27 over the ridge at z 24 and down to z 21. At 3 m/s and 0.02 s a frame
    // that is about 100 frames, so the limit of 300 ends the loop only for a walker that is stuck.
    for (; child->transform()->position().z > 21; ++frames) {
        child->SimpleMove({0, 0, -3});
        w.Step();
        grounded += child->isGrounded() ? 1 : 0;
        ASSERT_LT(frames, 300) << "stuck at z " << child->transform()->position().z;
    }
    // Three frames off the ground are allowed, for instance while the walker settles from its
    // starting height.
    EXPECT_GE(grounded, frames - 3) << "grounded over the ridge";
    Vector3 at = child->transform()->position();
    EXPECT_NEAR(at.y - child->height * 0.5f, 1 + t->SampleHeight(at), 0.1f);
}

}  // namespace
