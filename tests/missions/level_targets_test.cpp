// The missions' targets in both levels: what stands where, tagged as the missions expect, and
// the back garden's buried props that the child knocks free by walking into them.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/level_fixture.hpp"
#include "missions/basketball_hoop.hpp"
#include "missions/interactable_collision_detect.hpp"

using namespace platform;
using game::InteractableCollisionDetect;

namespace {

class LevelTargetsTest : public gameplay_tests::LevelTest {
  protected:
    // Prop names run from "Prop0" to "Prop3". The result is used without a check, so another
    // number fails at the lookup.
    InteractableCollisionDetect* Prop(int i) {
        return Find("Prop" + std::to_string(i))->GetComponent<InteractableCollisionDetect>();
    }
    // The child just east of prop `i`, walking backwards (west, the spawn faces east) into it
    // and stopping once he touched it.
    void WalkInto(int i) {
        // East is +x, so he starts 0.8 m to that side on the same z, and the negative axis backs
        // him straight towards the prop.
        Vector3 at = Find("Prop" + std::to_string(i))->transform()->position();
        PlaceFeetAt({at.x + 0.8f, 0, at.z});
        In().SetTouchAxis("Vertical", -1);
        // The log line is the sign of the touch, so it must not be in the log already when this is
        // called. After 60 frames the walk gives up, and the caller has to check the log to tell
        // the two endings apart.
        for (int frame = 0; frame < 60 && !w.LogContains("Collide with player"); ++frame)
            w.Step();
        In().SetTouchAxis("Vertical", 0);
    }
};

TEST_F(LevelTargetsTest, BothLevelsHoldTheTargetsAsTheMissionsFindThem) {
    for (bool tease : {false, true}) {
        SCOPED_TRACE(tease ? "Tease" : "School Env");
        OpenLevel(tease);
        w.Step(2);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("ballon").size(), 5u);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("bottles").size(), 5u);
        for (GameObject* board : GameObject::FindGameObjectsWithTag("DartBoard")) {
            SCOPED_TRACE(board->name());
            EXPECT_TRUE(board->GetComponent<Collider>()->isTrigger);
            EXPECT_GT(board->transform()->childCount(), 0) << "the effect each hit restarts";
        }
        // Guards the loop above, which would pass without checking anything if no board were
        // tagged.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("DartBoard").size(), 2u);
        auto* hoop = Find("BasketballHoop")->GetComponent<game::BasketballHoop>();
        ASSERT_NE(hoop, nullptr);
        EXPECT_EQ(hoop->hoops.size(), 2u);
        EXPECT_FALSE(hoop->confetti->activeSelf());
        GameObject* grass = GameObject::FindGameObjectWithTag("Grass");
        ASSERT_NE(grass, nullptr);
        // The terrain the engine reports as active has to be the one on the tagged lawn, not some
        // second terrain in the level.
        EXPECT_EQ(Terrain::activeTerrain(), grass->GetComponent<Terrain>());
        EXPECT_NE(GameObject::FindGameObjectWithTag("Station"), nullptr);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(Prop(i)->isBuried);
            EXPECT_FALSE(Prop(i)->isCollided) << "no down-kick at the start";
            EXPECT_FALSE(Prop(i)->rb->useGravity);
            // A buried prop is held twice over, with gravity off and all its axes frozen, so
            // nothing moves it before the child does.
            EXPECT_EQ(Prop(i)->rb->constraints, RigidbodyConstraints::FreezeAll);
        }
    }
}

TEST_F(LevelTargetsTest, WalkingIntoAPropKicksItUpOnceAndItComesBackDown) {
    OpenLevel();
    // With the enemy switched off, he cannot get in the way of the child's walk or of the 2 s that
    // follow.
    enemy->gameObject()->SetActive(false);
    w.Step();
    WalkInto(0);
    EXPECT_TRUE(w.LogContains("Collide with player"));
    EXPECT_FALSE(Prop(0)->isBuried);
    w.RunFor(2);
    // The flag was false at the start, so true means that the pull down has come since the kick
    // up.
    EXPECT_TRUE(Prop(0)->isCollided) << "the one pull down came";
    EXPECT_LT(Prop(0)->transform()->position().y, 0.3f) << "back on the lawn";
    EXPECT_TRUE(Prop(1)->isBuried) << "the others stay where they are";
}

TEST_F(LevelTargetsTest, ThePropOverTheStationIsFrozenAgainWhenItFallsBack) {
    OpenLevel();
    enemy->gameObject()->SetActive(false);
    w.Step();
    WalkInto(3);
    // This must stop the test if the touch never came, because the three checks at the end
    // describe the state a prop also has at the start and would pass on one that was never moved.
    ASSERT_TRUE(w.LogContains("Collide with player"));
    PlaceFeetAt({-11, 0, 3});  // out of its way
    w.RunFor(2);
    EXPECT_TRUE(Prop(3)->isBuried);
    EXPECT_EQ(Prop(3)->rb->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(Prop(3)->rb->useGravity);
}

}  // namespace
