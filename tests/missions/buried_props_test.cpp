// Buried props: frozen in the "Grass" terrain until something knocks them, which kicks them up
// once; past 0.2 above the ground they get one downward kick in their life; a "Station" freezes
// a free prop again and "Interactables" never free one.
#include <gtest/gtest.h>

#include <string>

#include "missions/interactable_collision_detect.hpp"
#include "support/test_world.hpp"

using namespace platform;
using game::InteractableCollisionDetect;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

// A 12 m flat terrain on the floor, a 30 cm prop hovering 4 cm over it (sunk in, untouched), a
// second one over a "Station" pad, and the things that knock them, out of the way.
void Field(Scene&) {
    GameObject* ground = GameObject::New("Terrain");
    ground->SetTag("Grass");
    ground->transform()->SetPosition({-6, 0, -6});
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->size = {12, 0, 12};
    terrain->resolution = 5;
    terrain->heights.assign(25, 0.0f);
    ground->AddComponent<TerrainCollider>();
    auto prop = [](const char* name, Vector3 at) {
        GameObject* g = GameObject::New(name);
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        g->AddComponent<Rigidbody>();
        g->AddComponent<InteractableCollisionDetect>();
    };
    prop("prop", {0, 0.19f, 0});
    GameObject* pad = GameObject::New("Station");
    pad->SetTag("Station");
    pad->transform()->SetPosition({3, 0.01f, 0});
    pad->AddComponent<BoxCollider>()->size = {1, 0.02f, 1};
    prop("stationProp", {3, 0.19f, 0});
    for (const char* tag : {"Interactables", "Untagged"}) {
        GameObject* k = GameObject::New(std::string("knock ") + tag);
        k->SetTag(tag);
        k->transform()->SetPosition({0, 5, -3});
        k->AddComponent<SphereCollider>()->radius = 0.1f;
        k->AddComponent<Rigidbody>()->isKinematic = true;
    }
}

struct Props {
    Props() {
        w.dt = 0.02f;
        w.LoadFixture(Field);
    }
    static InteractableCollisionDetect* Prop(const std::string& name = "prop") {
        return FindAny(name)->GetComponent<InteractableCollisionDetect>();
    }
    static Rigidbody* Body(const std::string& name = "prop") {
        return FindAny(name)->GetComponent<Rigidbody>();
    }
    // Moves the knocker of `tag` into the prop's side and back out of the way.
    void Knock(const char* tag, const std::string& name = "prop") {
        Transform* k = FindAny(std::string("knock ") + tag)->transform();
        k->SetPosition(FindAny(name)->transform()->position() + Vector3(0, 0, -0.24f));
        w.Step(2);
        k->SetPosition({0, 5, -3});
    }
    TestWorld w;
};

TEST(BuriedProps, ARestingPropStaysFrozenWithGravityOffUntilSomethingKnocksIt) {
    Props p;
    p.w.RunFor(2);
    InteractableCollisionDetect* prop = Props::Prop();
    EXPECT_TRUE(prop->isBuried);
    EXPECT_FALSE(prop->isCollided);
    EXPECT_FALSE(Props::Body()->useGravity);
    EXPECT_EQ(Props::Body()->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(Props::Body()->isKinematic);
    EXPECT_NEAR(Props::Body()->position().y, 0.19f, 1e-5f);
}

TEST(BuriedProps, AKnockKicksItUpOnceAndOnePullDownFollowsAboveTwentyCentimetres) {
    Props p;
    p.w.Step();
    p.Knock("Untagged");
    EXPECT_TRUE(p.w.LogContains("Collide with knock Untagged"));
    InteractableCollisionDetect* prop = Props::Prop();
    EXPECT_FALSE(prop->isBuried);
    EXPECT_EQ(Props::Body()->constraints, RigidbodyConstraints::None);
    EXPECT_TRUE(Props::Body()->useGravity);
    float highest = 0;
    for (int i = 0; i < 100; ++i) {
        p.w.Step();
        highest = std::max(highest, Props::Body()->position().y);
    }
    EXPECT_TRUE(prop->isCollided) << "the pull down came";
    EXPECT_GT(highest, 0.2f);
    EXPECT_LT(highest, 1.5f) << "the pull down took the kick's speed away at once";
    EXPECT_LT(Props::Body()->position().y, 0.2f) << "back on the ground";
    // Knocked again once free: no second kick of either kind.
    p.Knock("Untagged");
    EXPECT_EQ(p.w.LogCount("Collide with knock Untagged"), 1);
}

TEST(BuriedProps, AGemTouchLeavesItFrozen) {
    Props p;
    p.w.Step();
    p.Knock("Interactables");
    EXPECT_TRUE(p.w.LogContains("Collide with gem............"));
    EXPECT_TRUE(Props::Prop()->isBuried);
    EXPECT_EQ(Props::Body()->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(p.w.LogContains("Collide with knock"));
}

TEST(BuriedProps, AFreePropLandingOnAStationIsFrozenAgainAndTheNextKnockFreesIt) {
    Props p;
    p.w.Step();
    p.Knock("Untagged", "stationProp");
    p.w.RunFor(2);
    InteractableCollisionDetect* prop = Props::Prop("stationProp");
    EXPECT_TRUE(prop->isBuried) << "frozen again on the pad";
    EXPECT_FALSE(Props::Body("stationProp")->useGravity);
    EXPECT_EQ(Props::Body("stationProp")->constraints, RigidbodyConstraints::FreezeAll);
    p.Knock("Untagged", "stationProp");
    EXPECT_FALSE(prop->isBuried);
    EXPECT_EQ(p.w.LogCount("Collide with knock Untagged"), 2);
}

TEST(BuriedProps, WithoutATerrainOrABodyItWarnsOnceAndDoesNothing) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        GameObject* g = GameObject::New("lonely");
        g->transform()->SetPosition({0, 1, 0});
        g->AddComponent<InteractableCollisionDetect>();
    });
    w.RunFor(1);
    EXPECT_EQ(w.LogCount("InteractableCollisionDetect on 'lonely' has no rigid body"), 1);
}

}  // namespace
