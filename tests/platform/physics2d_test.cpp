// 2D colliders and the queries for the collider under a point or along a ray.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Places 2D colliders in an empty scene and asks Physics2D which of them lies under a point or
// along a ray. At makes the posed object, the test adds and sizes a collider on it, and Under
// turns the answer into a name. No test steps the world, so the queries have to see new, disabled
// and deactivated colliders at once.
class Physics2DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LoadFixture([](Scene&) {});
    }
    GameObject* At(const std::string& name, Vector3 position, float degrees = 0,
                   Vector3 scale = {1, 1, 1}) {
        GameObject* g = GameObject::New(name);
        g->transform()->SetPosition(position);
        g->transform()->SetRotation(Quaternion::Euler(0, 0, degrees));
        g->transform()->SetLocalScale(scale);
        return g;
    }
    // Gives an empty string where nothing lies, so hits and misses share one comparison.
    static std::string Under(Vector2 p) {
        Collider2D* c = Physics2D::OverlapPoint(p);
        return c ? c->name() : "";
    }
    TestWorld w;
};

TEST_F(Physics2DTest, EachShapeAnswersForThePointsInsideIt) {
    // Scaled to 4 by 2 and turned 45 degrees. The point (1.3, 1.3) is 1.84 from the centre along
    // the long axis, within the half length of 2; (1.3, -1.3) is as far along the short one,
    // beyond its half of 1.
    At("box", {0, 0, 0}, 45, {2, 1, 1})->AddComponent<BoxCollider2D>()->size = {2, 2};
    auto* circle = At("circle", {10, 0, 0}, 0, {1, 3, 1})->AddComponent<CircleCollider2D>();
    circle->radius = 1;
    // The centre moves to x = 11 and the scaled radius is 3, so x = 7.5 is 3.5 away and misses.
    // Without the offset it would be 2.5 away and hit.
    circle->offset = {1, 0};
    auto* ring = At("ring", {-10, 0, 0})->AddComponent<PolygonCollider2D>();
    ring->SetPath(0, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
    ring->SetPath(1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    struct Case {
        Vector2 point;
        const char* expected;
    };
    for (const Case& c : {
             Case{{0, 0}, "box"},
             Case{{1.3f, 1.3f}, "box"},   // along the turned, stretched x axis
             Case{{1.3f, -1.3f}, ""},     // along its short axis
             Case{{11, 2.9f}, "circle"},  // the radius grows with the larger scale
             Case{{11, 3.1f}, ""},
             Case{{7.5f, 0}, ""},  // the offset moved it right
             Case{{-10, 0}, ""},   // the inner path is a hole
             Case{{-11.5f, 0}, "ring"},
             Case{{-12.5f, 0}, ""},
         })
        EXPECT_EQ(Under(c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(Physics2DTest, WhereCollidersOverlapTheOneMadeLastComesFirst) {
    At("under", {0, 0, 0})->AddComponent<BoxCollider2D>()->size = {4, 4};
    At("over", {1, 0, 0})->AddComponent<BoxCollider2D>()->size = {1, 1};
    EXPECT_EQ(Under({1, 0}), "over");
    EXPECT_EQ(Under({-1, 0}), "under");
    // The list keeps the same order as the single query, newest first.
    std::vector<Collider2D*> all = Physics2D::OverlapPointAll({1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->name(), "under");
    // Disabled colliders and inactive objects take no part.
    GameObject::Find("over")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Under({1, 0}), "under");
    GameObject::Find("under")->SetActive(false);
    EXPECT_EQ(Under({1, 0}), "");
}

TEST_F(Physics2DTest, ARayWithoutDirectionAsksForThePointAndOthersFindTheNearestOutline) {
    At("near", {3, 0, 0})->AddComponent<BoxCollider2D>()->size = {1, 1};
    At("far", {8, 0, 0})->AddComponent<CircleCollider2D>()->radius = 1;
    // The box spans x 2.5 to 3.5 and y -0.5 to 0.5, so this point is inside it.
    RaycastHit2D point = Physics2D::Raycast({3.2f, 0.2f}, Vector2::zero());
    ASSERT_TRUE(point);
    EXPECT_EQ(point.collider->name(), "near");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, Vector2::zero()));

    RaycastHit2D ray = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider->name(), "near");
    EXPECT_NEAR(ray.distance, 2.5f, 1e-4f);
    // The direction has length 2, yet the hit is still at x = 8 - 1 = 7; the near box lies behind
    // the start.
    RaycastHit2D past = Physics2D::Raycast({5, 0}, {2, 0});
    ASSERT_TRUE(past);
    EXPECT_EQ(past.collider->name(), "far");
    EXPECT_NEAR(past.point.x, 7, 1e-4f);
    // The outline is 2.5 away, beyond the limit of 2.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    // The start is inside the box, so the distance is 0 and not the 0.5 to the face ahead.
    RaycastHit2D inside = Physics2D::Raycast({3, 0}, {1, 0});
    EXPECT_EQ(inside.distance, 0);
}

}  // namespace
