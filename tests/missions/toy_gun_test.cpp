// The toy gun: a shot leaves the muzzle with its impulse and sound; the first balloon or bottle
// a bullet hits scores (balloons pop, bottles are given a body if need be and blown away a
// frame later), and a bullet that scored goes 3 s later while one that missed stays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "missions/gun_script.hpp"
#include "missions/toy_bullet.hpp"
#include "support/test_world.hpp"

using namespace platform;
using game::GunScript;
using game::ToyBullet;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

constexpr float kBulletMass = 0.1f;

GameObject* Block(const std::string& name, const std::string& tag, Vector3 at, Vector3 size) {
    GameObject* g = GameObject::New(name);
    g->SetTag(tag);
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

// A gun at the origin aiming along +z at the height of 1 m, with its bullet and hit effect
// templates under an inactive holder; a balloon and a bottle 4 m off, a wall to the left.
void Range(Scene&) {
    Block("floor", "Ground", {0, -0.5f, 0}, {30, 1, 30});
    Transform* held = GameObject::New("Templates")->transform();
    held->gameObject()->SetActive(false);
    GameObject* effect =
        MakeTemplate([](Transform* parent) { return GameObject::New("HitEffect", parent); }, held);
    GameObject* bullet = MakeTemplate(
        [effect](Transform* parent) {
            GameObject* b = GameObject::New("ToyBullet", parent);
            b->AddComponent<SphereCollider>()->radius = 0.03f;
            b->AddComponent<Rigidbody>()->mass = kBulletMass;
            b->AddComponent<ToyBullet>()->Particle = effect;
            return b;
        },
        held);
    GameObject* gun = GameObject::New("gun");
    gun->transform()->SetPosition({0, 1, 0});
    GameObject* muzzle = GameObject::New("bulletPos", gun->transform());
    muzzle->transform()->SetLocalPosition({0, 0, 0.2f});
    auto* audio = gun->AddComponent<AudioSource>();
    audio->SetClip(std::make_shared<AudioClip>("Shot", 0.3f));
    auto* script = gun->AddComponent<GunScript>();
    script->bullet = bullet;
    script->bulletForce = 3.0f;  // 30 m/s for the bullet's mass
    script->bulletPos = muzzle->transform();
    script->audio = audio;
    Block("balloon", "ballon", {0, 1, 4}, {0.4f, 0.5f, 0.4f});
    Block("bottle", "bottles", {3, 0.15f, 4}, {0.1f, 0.3f, 0.1f});
    Block("wall", "Untagged", {-3, 1, 2}, {0.2f, 2, 6});
}

// Sends `bullet` from `from` at 10 m/s towards `to`.
void Throw(Rigidbody* bullet, Vector3 from, Vector3 to) {
    bullet->transform()->SetPosition(from);
    bullet->velocity = (to - from).normalized() * 10;
}

struct Gun {
    Gun() {
        w.dt = 0.02f;
        w.LoadFixture(Range);
    }
    GunScript* Script() { return FindAny("gun")->GetComponent<GunScript>(); }
    // A shot, and the bullet it made (the newest of its name).
    Rigidbody* Fire() {
        Script()->Fire();
        std::vector<ToyBullet*> all = FindObjectsOfType<ToyBullet>();
        return all.back()->GetComponent<Rigidbody>();
    }
    static int Count(const std::string& name) {
        int n = 0;
        VisitSceneObjects(false, [&](GameObject* g) {
            n += g->name() == name ? 1 : 0;
            return true;
        });
        return n;
    }
    TestWorld w;
};

TEST(ToyGun, AShotLeavesTheMuzzleAlongItsForwardAxisWithTheSound) {
    Gun g;
    Transform* muzzle = FindAny("bulletPos")->transform();
    muzzle->SetRotation(Quaternion::Euler(0, 90, 0));  // along +x now
    Rigidbody* bullet = g.Fire();
    EXPECT_NEAR((bullet->position() - muzzle->position()).magnitude(), 0, 1e-5f);
    EXPECT_NEAR(bullet->velocity.x, 3.0f / kBulletMass, 1e-3f);
    EXPECT_NEAR(bullet->velocity.z, 0, 1e-4f);
    EXPECT_TRUE(FindAny("gun")->GetComponent<AudioSource>()->isPlaying());
}

TEST(ToyGun, WithoutForceTheBulletDropsFromTheMuzzle) {
    Gun g;
    g.Script()->bulletForce = 0;
    Rigidbody* bullet = g.Fire();
    g.w.RunFor(0.3f);
    EXPECT_NEAR(bullet->position().x, 0, 1e-3f);
    EXPECT_NEAR(bullet->position().z, 0.2f, 1e-3f);
    EXPECT_LT(bullet->position().y, 0.7f);
}

TEST(ToyGun, ABalloonHitIsPoppedAndTheBulletGoesThreeSecondsLater) {
    Gun g;
    g.Fire();
    g.w.RunFor(0.5f);
    EXPECT_FALSE(FindAny("balloon")->activeSelf());
    EXPECT_EQ(g.Count("HitEffect"), 1);
    EXPECT_TRUE(FindObjectOfType<ToyBullet>()->isCollided);
    g.w.RunFor(2.3f);
    EXPECT_EQ(g.Count("ToyBullet"), 1) << "still there before its 3 s";
    g.w.RunFor(0.5f);
    EXPECT_EQ(g.Count("ToyBullet"), 0);
}

TEST(ToyGun, ABottleGetsABodyAndIsThrownByTheExplosionAFrameLater) {
    Gun g;
    GameObject* bottle = FindAny("bottle");
    Rigidbody* bullet = g.Fire();
    Throw(bullet, {3, 0.15f, 3}, {3, 0.15f, 4});
    // The step of the hit adds the body; the frame after, the explosion throws it.
    for (int i = 0; i < 10 && !bottle->GetComponent<Rigidbody>(); ++i)
        g.w.Step();
    Rigidbody* body = bottle->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(body->velocity.magnitude(), 0.5f) << "not yet: the body joins the world first";
    g.w.Step(2);
    EXPECT_GT(body->velocity.y, 1.0f) << "thrown upwards";
    g.w.RunFor(3.2f);
    EXPECT_EQ(g.Count("ToyBullet"), 0);
}

TEST(ToyGun, OnlyTheFirstScoringHitCountsAndMissesStay) {
    struct Case {
        const char* what;
        // Where the bullet is sent first and then (each 10 m/s from 1 m before it).
        std::vector<std::string> targets;
        bool balloonPopped;
        bool bottleHasBody;
        bool bulletStays;
    } cases[] = {
        {"a bottle, then a balloon: the bottle only", {"bottle", "balloon"}, false, true, false},
        {"a wall, then a balloon: it pops", {"wall", "balloon"}, true, false, false},
        {"only a wall: the bullet bounces on and stays", {"wall"}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gun g;
        Rigidbody* bullet = g.Fire();
        for (const std::string& name : c.targets) {
            Vector3 at = FindAny(name)->transform()->position();
            Vector3 from = name == "wall" ? at + Vector3(1, 0, 0) : at - Vector3(0, 0, 1);
            Throw(bullet, from, at);
            g.w.RunFor(0.3f);
        }
        EXPECT_EQ(!FindAny("balloon")->activeSelf(), c.balloonPopped);
        EXPECT_EQ(FindAny("bottle")->GetComponent<Rigidbody>() != nullptr, c.bottleHasBody);
        g.w.RunFor(4);
        EXPECT_EQ(g.Count("ToyBullet") == 1, c.bulletStays);
    }
}

TEST(ToyGun, TwoBulletsOnOneBottleThrowItTwiceWithOneBody) {
    Gun g;
    GameObject* bottle = FindAny("bottle");
    Throw(g.Fire(), {3, 0.15f, 3}, {3, 0.15f, 4});
    g.w.RunFor(1.5f);
    ASSERT_EQ(bottle->GetComponents<Rigidbody>().size(), 1u);
    Rigidbody* body = bottle->GetComponent<Rigidbody>();
    Vector3 at = body->position();
    // The second one meets it where the first left it, at rest or still moving.
    body->velocity = Vector3::zero();
    Throw(g.Fire(), at - Vector3(0, 0, 0.8f), at);
    g.w.Step(20);
    EXPECT_EQ(bottle->GetComponents<Rigidbody>().size(), 1u);
    EXPECT_EQ(g.Count("HitEffect"), 2);
    EXPECT_GT((body->position() - at).magnitude(), 0.2f) << "thrown again";
}

}  // namespace
