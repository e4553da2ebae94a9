// The tutorial mission pointer, the tease items' hits on the mother, and the goal zone.
#include <string>
#include <vector>

#include "gameplay/complete_game.hpp"
#include "gameplay/mission_selector.hpp"
#include "gameplay/tease_item.hpp"
#include "level_fixture.hpp"
#include "scenes/builder.hpp"
#include "shell/constants.hpp"

using namespace platform;
using game::Constants;
using game::GameControll;
using game::MissionSelector;

namespace gameplay_tests {
namespace {

// Five buttons in a row with a hand and a text, the pointer reading the stored step.
struct PointerScene {
    // The step goes into PlayerPrefs before the fixture loads, because the tests read the
    // pointer's state straight after construction. Passing fewer than five statements gives the
    // case where some buttons have no text.
    explicit PointerScene(int step, int statements = 5) {
        PlayerPrefs::SetInt(Constants::CurrentTutorialNum, step);
        w.LoadFixture([&](Scene&) {
            GameObject* g = scenes::NewObject("missionSelector");
            selector = g->AddComponent<MissionSelector>();
            selector->missionText = scenes::MakeText("missionText", g->transform(), "");
            Transform* hand = scenes::MakeImage("handImage", g->transform(), false)->transform();
            // The offset is deliberately not zero: a hand whose local position was reset on
            // changing parent would otherwise pass the same-offset check.
            hand->SetLocalPosition({5, 6, 0});
            selector->handImage = hand;
            for (int i = 0; i < 5; ++i) {
                GameObject* b = scenes::NewObject("Mission" + std::to_string(i));
                b->transform()->SetPosition({100.0f * static_cast<float>(i), 0, 0});
                auto* button = b->AddComponent<Button>();
                // This listener counts presses apart from whatever the pointer does with them. It
                // is also the one listener an idle button is expected to have. It captures `this`,
                // so the scene must stay where it was built.
                button->onClick.AddListener([this, i] { ++sceneClicks[i]; });
                selector->missionButtons.push_back(button);
            }
            for (int i = 0; i < statements; ++i)
                selector->missionStatement.push_back("Statement " + std::to_string(i));
        });
    }
    Button* ButtonAt(int i) { return selector->missionButtons[static_cast<size_t>(i)].get(); }
    std::vector<bool> Pressable() {
        std::vector<bool> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(ButtonAt(i)->interactable);
        return out;
    }
    int Step() { return Constants::Getprefs(Constants::CurrentTutorialNum); }

    testing_support::TestWorld w;
    Ref<MissionSelector> selector;
    int sceneClicks[5] = {};
};

// Steps 0 to 4 are the indexes of the five buttons. Any step outside them, such as 5 or 10, must
// leave the hand hidden, the text empty and all the buttons pressable.
TEST(MissionPointer, StartsOnlyWhileTheStepHasAButton) {
    struct Case {
        const char* what;
        int step;
        bool handShown;
        int handOn;  // the button the hand sits on
        const char* text;
        std::vector<bool> pressable;
    } cases[] = {
        {"the level's step 10: idle", 10, false, -1, "", {true, true, true, true, true}},
        {"step 2", 2, true, 2, "Statement 2", {false, false, true, false, false}},
        {"step 0", 0, true, 0, "Statement 0", {true, false, false, false, false}},
        {"the last step", 4, true, 4, "Statement 4", {false, false, false, false, true}},
        {"one past the last", 5, false, -1, "", {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerScene s(c.step);
        Transform* hand = s.selector->handImage.get();
        EXPECT_EQ(hand->gameObject()->activeSelf(), c.handShown);
        // For the idle cases, marked -1, the hand is hidden and its parent does not matter.
        if (c.handOn >= 0) {
            EXPECT_EQ(hand->parent(), s.ButtonAt(c.handOn)->transform());
            EXPECT_EQ(hand->localPosition(), Vector3(5, 6, 0)) << "the same offset on each";
        }
        EXPECT_EQ(s.selector->missionText->text, c.text);
        EXPECT_EQ(s.Pressable(), c.pressable);
        // Button 0 is checked even when it is not the current one: at step 2 it still has two
        // listeners, the scene's counter and one from the pointer.
        EXPECT_EQ(s.ButtonAt(0)->onClick.listenerCount(), c.handShown ? 2u : 1u);
    }
}

TEST(MissionPointer, PressingTheCurrentButtonCompletesItsStepThreeSecondsLater) {
    PointerScene s(2);
    ASSERT_TRUE(s.ButtonAt(2)->Press());
    EXPECT_EQ(s.sceneClicks[2], 1) << "the button's own action stays";
    EXPECT_TRUE(s.w.LogContains("Starting Mission 2"));
    // The two runs straddle the delay: at 2.9 s the step is still 2, at 3.1 s it has become 3 and
    // the hand, text and pressable button have moved with it.
    s.w.RunFor(2.9f);
    EXPECT_EQ(s.Step(), 2);
    s.w.RunFor(0.2f);
    EXPECT_EQ(s.Step(), 3);
    EXPECT_TRUE(s.w.LogContains("Mission 0 Completed!"));
    EXPECT_EQ(s.selector->handImage->parent(), s.ButtonAt(3)->transform());
    EXPECT_EQ(s.selector->missionText->text, "Statement 3");
    EXPECT_EQ(s.Pressable(), (std::vector<bool>{false, false, false, true, false}));

    // A button that is not the step's (made pressable by the scene) does nothing here.
    s.ButtonAt(1)->interactable = true;
    ASSERT_TRUE(s.ButtonAt(1)->Press());
    // Longer than the three-second delay, so a completion wrongly started by this press would have
    // shown by now.
    s.w.RunFor(3.5f);
    EXPECT_EQ(s.Step(), 3);

    // Two presses within the three seconds complete two steps: past the last, the hand goes
    // and every button is free.
    ASSERT_TRUE(s.ButtonAt(3)->Press());
    // No time has run since the first press, so the stored step is still 3 and the second press
    // lands on the same button.
    s.selector->SetAvailability();
    ASSERT_TRUE(s.ButtonAt(3)->Press());
    // Both completions fall due within this run, taking the step from 3 to 4 to 5. As 5 is no
    // button's index, the pointer goes idle.
    s.w.RunFor(3.1f);
    EXPECT_EQ(s.Step(), 5);
    EXPECT_FALSE(s.selector->handImage->gameObject()->activeSelf());
    EXPECT_EQ(s.Pressable(), (std::vector<bool>(5, true)));
}

TEST(MissionPointer, FewerStatementsThanButtonsShowNoTextWithAWarning) {
    // Only statements 0 and 1 exist, so step 3 has a button but no text: the hand must still reach
    // button 3.
    PointerScene s(3, 2);
    EXPECT_EQ(s.selector->missionText->text, "");
    EXPECT_EQ(s.selector->handImage->parent(), s.ButtonAt(3)->transform());
    EXPECT_TRUE(s.w.LogContains("has 2 statements for 5 buttons"));
}

// ---- Tease items and the goal, in the level ------------------------------------------------

class TeaseTest : public LevelTest {
  protected:
    void SetUp() override {
        OpenLevel(true);
        w.RunFor(4);
        // The audio source and the named clip are given here so that the tests can count her
        // reactions by the clip's plays.
        enemy->gameObject()->AddComponent<AudioSource>();
        enemy->hitSound = scenes::MakeAudioClip("MotherHit", 0.5f);
    }
    // Throws the tease ball from 1.5 m south of `feet`, a metre up, northwards at it.
    void ThrowAt(Vector3 feet) {
        // The ball is placed afresh for each throw, so one ball serves repeated hits. It must stop
        // being kinematic for its velocity to carry it. At 8 m/s, half a second covers about 4 m,
        // well beyond the 1.5 m gap.
        Transform* ball = Find("TeaseBall")->transform();
        Vector3 at = feet + Vector3(0, 1, -1.5f);
        ball->SetPosition(at);
        auto* body = ball->GetComponent<Rigidbody>();
        body->isKinematic = false;
        body->velocity = Vector3(0, 0, 8);
        w.RunFor(0.5f);
    }
};

TEST_F(TeaseTest, AnItemThatHitsTheMotherMakesHerReactEachTimeAndAWallNothing) {
    enemy->transform()->SetPosition({-6, 0, 0});
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        ThrowAt(enemy->transform()->position());
        // The play count is a running total, so 1 and then 2 shows that the second hit is not
        // swallowed by the first reaction.
        EXPECT_EQ(AudioState().CountPlays("MotherHit"), hit);
        EXPECT_EQ(enemy->GetComponent<Animator>()->currentState(), "Hit");
    }
    ThrowAt({-3, 0, 6});  // the north wall
    EXPECT_EQ(AudioState().CountPlays("MotherHit"), 2);
}

TEST_F(TeaseTest, AnEnemyWithoutItsPartsIsSkippedWithAWarning) {
    // The block carries the enemy tag but is given none of the mother's parts here. It is 2 m tall
    // and centred at height 1, so the ball, thrown a metre up, meets its middle.
    GameObject* stand =
        scenes::MakeBlock("Stand-in", nullptr, {-6, 1, 0}, {0.6f, 2, 0.6f})->gameObject();
    stand->SetTag("Enemy");
    ThrowAt({-6, 0, 0});
    EXPECT_TRUE(w.LogContains("no reaction"));
}

TEST_F(TeaseTest, TheGoalWinsForTheChildOnlyEvenDuringAChase) {
    Transform* goal = Find("Goal")->transform();
    // The goal's position is a metre above the feet level used here, hence the subtraction;
    // ThrowAt adds the metre back. The mother and the ball come first, while isWin must still be
    // false, and the child enters last.
    enemy->transform()->SetPosition(goal->position() - Vector3(0, 1, 0));
    ThrowAt(goal->position() - Vector3(0, 1, 0));
    EXPECT_FALSE(GameControll::isWin) << "neither the mother nor a thrown thing";
    enemy->seePlayer = true;
    PlaceFeetAt(goal->position() - Vector3(0, 1, 0));
    EXPECT_TRUE(GameControll::isWin);
    EXPECT_TRUE(Active("gameWinPanel"));
    EXPECT_FALSE(Active("player"));
}

}  // namespace
}  // namespace gameplay_tests
