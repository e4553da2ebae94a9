// The level designers' small components: a zone that fires once, an object whose hard hits
// make a noise that calls the mother, and an object removed some game time after it starts.
#include <memory>
#include <string>

#include "gameplay/collide_event.hpp"
#include "gameplay/destroy_delay.hpp"
#include "gameplay/enemy_call.hpp"
#include "gameplay/trigger_events.hpp"
#include "interact_fixture.hpp"

using namespace platform;

namespace gameplay_tests {
namespace {

// Exercises three small components on the stage: a zone that fires once, a box whose hard hits are
// heard and call the enemy, and an object that removes itself after a delay. Zone and NoisyBox
// build the objects, and the tests then move the child, hand over a collision or let time run.
// Results are read from the two event counters, the sounds played and the log. The counters belong
// to the fixture, so a test that builds several zones has to reset them in between.
class LevelTriggersTest : public StageTest {
  protected:
    /// A trigger zone on the stage `ahead` metres in front of the child, counting its events.
    game::TriggerEvents* Zone(float ahead) {
        GameObject* g = scenes::NewObject("zone");
        g->transform()->SetPosition({0, kStageHeight + 1, ahead});
        auto* box = g->AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        g->SetLayer(Layers::IgnoreRaycast);
        auto* zone = g->AddComponent<game::TriggerEvents>();
        zone->interactEvent.AddListener([this] { ++fired; });
        zone->OnSaveEvent.AddListener([this] { ++refired; });
        return zone;
    }
    /// A noisy box with a body, `height` metres above the stage.
    game::CollideEvent* NoisyBox(float height, bool withCall = true) {
        GameObject* g = scenes::NewObject("box");
        // The cube is 0.4 on a side, so its centre is raised by half of that. With a height of 1
        // the centre is 1.2 above the stage and the bottom exactly 1.
        g->transform()->SetPosition({2, kStageHeight + 0.2f + height, 2});
        g->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        g->AddComponent<Rigidbody>();
        // The call goes on before the CollideEvent, so it is already there when that one is
        // created.
        if (withCall) g->AddComponent<game::EnemyCall>();
        auto* noise = g->AddComponent<game::CollideEvent>();
        noise->collideSound = std::make_shared<AudioClip>("BoxHit", 0.5f);
        return noise;
    }
    int fired = 0, refired = 0;
};

TEST_F(LevelTriggersTest, AZoneFiresOnceWhenThePlayerFirstWalksIn) {
    game::TriggerEvents* zone = Zone(4);
    // Something else that moves in fires nothing.
    GameObject* cart = scenes::NewObject("cart");
    cart->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    cart->AddComponent<Rigidbody>()->isKinematic = true;
    // The cart is put at the centre of the zone, and being kinematic it stays there instead of
    // falling out.
    cart->transform()->SetPosition({0, kStageHeight + 1, 4});
    w.Step(3);
    EXPECT_EQ(fired, 0);
    PlaceFeetAt({0, kStageHeight, 4});
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(zone->activated);
    w.Step(10);  // staying inside
    // The zone is 2 metres deep around z 4, from 3 to 5, so z -4 is well outside and the next move
    // is a true second entry.
    PlaceFeetAt({0, kStageHeight, -4});
    PlaceFeetAt({0, kStageHeight, 4});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(refired, 0);
}

TEST_F(LevelTriggersTest, LoadStateReplaysOnlyTheSaveEventOfAFiredZone) {
    for (bool activated : {true, false}) {
        SCOPED_TRACE(activated ? "fired" : "not fired");
        fired = refired = 0;
        game::TriggerEvents* zone = Zone(4);
        // The flag is set by hand, as if restored from a save, so that LoadState can be tried
        // without a walk-in first.
        zone->activated = activated;
        zone->LoadState();
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(refired, activated ? 1 : 0);
        // A zone restored as fired stays fired.
        PlaceFeetAt({0, kStageHeight, 4});
        EXPECT_EQ(fired, activated ? 0 : 1);
        // The child leaves before the next row builds its zone in the same place; otherwise he
        // would already stand in it.
        PlaceFeetAt({0, kStageHeight, -4});
        Object::Destroy(zone->gameObject());
        w.Step();
    }
}

TEST_F(LevelTriggersTest, OnlyAHitFasterThanTwoMetresASecondMakesANoise) {
    struct Case {
        float speed;
        bool noise;
    } cases[] = {{1.5f, false}, {2.0f, false}, {2.5f, true}};
    game::CollideEvent* box = NoisyBox(0);
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.speed) + " m/s");
        int before = Plays("BoxHit");
        Collision hit;
        // The direction has length 1 (0.36 + 0.64), so the hit is exactly as fast as the row says.
        // At 2.5 the downward part is only 2.0, a speed that is silent by itself, so the noise
        // shows that the whole length counts.
        hit.relativeVelocity = Vector3(0.6f, -0.8f, 0) * c.speed;
        box->OnCollisionEnter(hit);
        EXPECT_EQ(Plays("BoxHit") - before, c.noise ? 1 : 0);
        if (c.noise) {
            EXPECT_EQ(AudioState().plays.back().position, box->transform()->position());
        }
    }
    EXPECT_FALSE(w.LogContains("calls nobody"));  // the mother was found and called
}

TEST_F(LevelTriggersTest, ADroppedBoxIsHeardOnlyWhenItLandsHard) {
    struct Case {
        float height;
        bool noise;
    } cases[] = {{0.05f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dropped from " + std::to_string(c.height) + " m");
        int before = Plays("BoxHit");
        game::CollideEvent* box = NoisyBox(c.height);
        // With a gravity of 9.81, a fall of 0.05 metres lands at about 1 m/s and one of 1 metre at
        // about 4.4, on either side of the limit of 2.
        w.RunFor(1.5f);
        EXPECT_EQ(Plays("BoxHit") - before, c.noise ? 1 : 0);
        Object::Destroy(box->gameObject());
        w.Step();
    }
}

TEST_F(LevelTriggersTest, TheNoiseCallsTheMotherOfTheLevel) {
    game::CollideEvent* box = NoisyBox(0);
    auto* call = box->GetComponent<game::EnemyCall>();
    EXPECT_EQ(call->enemy.get(), enemy.get());
    call->CallEnemy();
    EXPECT_FALSE(w.LogContains("calls nobody"));
}

TEST_F(LevelTriggersTest, ANoiseWithoutACallOrAMotherIsPlayedAndCallsNobody) {
    game::CollideEvent* box = NoisyBox(0, false);
    Collision hit;
    hit.relativeVelocity = {0, -5, 0};
    box->OnCollisionEnter(hit);
    // The second hit plays the sound again but must not repeat the warning, which is expected once
    // for two hits.
    box->OnCollisionEnter(hit);
    EXPECT_EQ(Plays("BoxHit"), 2);
    EXPECT_EQ(w.LogCount("has a CollideEvent but no EnemyCall"), 1);
    // A level whose mother is gone: the call is made at creation and finds nobody.
    enemy->gameObject()->SetActive(false);
    // The box is built after the enemy is switched off, because the search happens when the call
    // is created.
    game::CollideEvent* lonely = NoisyBox(0);
    EXPECT_TRUE(w.LogContains("finds no Enemy on an object tagged \"Enemy\""));
    lonely->OnCollisionEnter(hit);
    EXPECT_EQ(Plays("BoxHit"), 3);
}

TEST_F(LevelTriggersTest, ATimedDestroyWaitsItsGameTimeAndStandsStillWhilePaused) {
    GameObject* sign = scenes::NewObject("sign");
    sign->AddComponent<game::DestroyDelay>()->destroyDelay = 2;
    Ref<GameObject> handle = sign;
    w.Step();  // its start
    w.RunFor(1);
    Time::SetTimeScale(0);
    // At time scale 0 no game time passes, so these five seconds must not use up any of the delay.
    w.RunFor(5);
    EXPECT_TRUE(handle);
    Time::SetTimeScale(1);
    // Game time is now 1.9 of the 2 seconds, and the next 0.2 brings it to 2.1, which brackets the
    // moment of removal.
    w.RunFor(0.9f);
    EXPECT_TRUE(handle);
    w.RunFor(0.2f);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace gameplay_tests
