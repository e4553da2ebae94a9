// The mission entries with their tutorial gates and ads, the car drive, the toy gun and the
// carried mission item.
#include <cmath>
#include <string>

#include "ads/ads_manager.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/mission_selector.hpp"
#include "level_fixture.hpp"
#include "platform/services/mediation.hpp"
#include "shell/constants.hpp"

using namespace platform;
using game::Constants;
using game::GameControll;

namespace gameplay_tests {
namespace {

// The tests start missions through the game controller and read the outcome from the scene: which
// objects are active, where the child stands, what he carries, and which ads and events were
// counted. The entry tests set the tutorial step, the network and the ad fill first, because these
// decide whether an entry starts at once, behind an ad or not at all. The remaining tests call the
// missions directly, past those gates, and check the car drive, the gun, and how items are taken
// and thrown.
class MissionsTest : public LevelTest {
  protected:
    GameObject* Item() { return gc->CurrentItem.get(); }
    Rigidbody* BodyOf(const std::string& name) { return Find(name)->GetComponent<Rigidbody>(); }
    float CameraPitchUp() {
        // Euler x lies in [0, 360) and grows as the camera looks down, so 30 degrees up reads as
        // 330 and gives 30, while 20 degrees down reads as 20 and gives -20.
        float x = gc->playerInteract->transform()->localEulerAngles().x;
        return x > 180 ? 360 - x : -x;
    }
    bool At(const std::string& stand) {
        return (pc->transform()->position() - Find(stand)->transform()->position()).magnitude() <
               1e-3f;
    }
    // The count covers plain and rewarded interstitials alike and only grows, so callers compare
    // it with a reading taken before the press.
    int Interstitials() { return MediationState().log().Count("ShowInterstitial"); }
};

// The entries' cases: what is pressed at which tutorial step, with or without a network and
// an interstitial ready; whether an ad shows and whether the mission starts.
struct EntryCase {
    const char* op;
    int step;
    bool online;
    bool adReady;
    // The two results are separate: a rewarded entry past its gate starts only if the ad shows,
    // while a plain one starts either way.
    bool adShown, starts;
};
// Gated entries have rows on both sides of their gate, such as the gun at steps 2 and 3. Step 10
// lies beyond every gate in the table.
const EntryCase kEntryCases[] = {
    // The gun is free below step 3, then the reward of a rewarded interstitial.
    {"OnGunActivate", 0, true, true, false, true},
    {"OnGunActivate", 2, true, true, false, true},
    {"OnGunActivate", 3, true, true, true, true},
    {"OnGunActivate", 10, true, false, false, false},
    {"OnGunActivate", 10, false, true, false, false},
    // The drone: its tutorial branch below step 2.
    {"OnPress_HeliMode", 1, false, true, false, true},
    {"OnPress_HeliMode", 2, true, true, true, true},
    {"OnPress_HeliMode", 10, false, true, false, false},
    {"OnPress_HeliMode", 10, true, false, false, false},
    // The piano and the colouring book always go through the rewarded interstitial.
    {"OnPress_PianoMode", 0, true, true, true, true},
    {"OnPress_PianoMode", 0, false, true, false, false},
    {"ColorBook", 10, true, true, true, true},
    {"ColorBook", 10, true, false, false, false},
    // Car (from step 1), ball (4) and dart (5) try a plain interstitial, then start anyway.
    {"CarEnter", 0, true, true, false, true},
    {"CarEnter", 1, true, true, true, true},
    {"CarEnter", 10, false, true, false, true},
    {"OnPress_SmallBall", 3, true, true, false, true},
    {"OnPress_SmallBall", 4, true, true, true, true},
    {"OnPress_SmallBall", 10, false, true, false, true},
    {"OnPress_DartMission", 4, true, true, false, true},
    {"OnPress_DartMission", 5, true, true, true, true},
    {"OnPress_DartMission", 10, true, false, false, true},
};

class EntriesTest : public MissionsTest {
  protected:
    // What the entry starts, one second after its press.
    bool Started(const std::string& op) {
        // Three of the entries leave the level for another scene, so the active scene's name is
        // the evidence for them; the others change objects within the level.
        auto scene = [] { return SceneManager::GetActiveScene().name(); };
        if (op == "OnGunActivate") return Active("gun");
        if (op == "OnPress_HeliMode") return scene() == "Heli";
        if (op == "OnPress_PianoMode") return scene() == "Piano Game";
        if (op == "ColorBook") return scene() == "Album";
        if (op == "CarEnter") return Active("carCanvas");
        if (op == "OnPress_SmallBall") return Item() == Find("firstSmallBall");
        // The dart mission is the one operation left here, so an entry added to the table needs
        // its own line above.
        return Item() == Find("firstDart");
    }
    // Plays the cases with an interstitial ready or, with no fill from the start, never.
    void PlayCases(bool adReady) {
        // The fill is chosen before any level opens, so it holds from the first ad request on.
        // That is why the table is played in two passes and not row by row with changing fill.
        MediationState().settings.fill = adReady ? AdFill::Fill : AdFill::Empty;
        for (const EntryCase& c : kEntryCases) {
            // Rows of the other pass are skipped; the two tests below together play each row once.
            if (c.adReady != adReady) continue;
            SCOPED_TRACE(std::string(c.op) + " at step " + std::to_string(c.step) +
                         (c.online ? " online" : " offline"));
            // Each row gets a fresh level, since the one before may have changed scene, moved the
            // child or put an item in his hand.
            OpenLevelWithAds();
            w.RunFor(0.5f);
            // The network goes only after the level has run for half a second with it, so an
            // offline row with an ad ready tests the network check and not a missing ad.
            if (!c.online) w.app().device().reachability = NetworkReachability::NotReachable;
            // The step is stored after the level has opened, so the entry has to read it when it
            // is pressed.
            Constants::SetPref(Constants::CurrentTutorialNum, c.step);
            int shown = Interstitials();
            gc->CallByName(c.op);
            w.RunFor(1);
            EXPECT_EQ(Interstitials() > shown, c.adShown);
            EXPECT_EQ(Started(c.op), c.starts);
            // Only the drone's tutorial branch moves the step on by itself here: pressed at step
            // 1, it leaves 2 behind.
            if (std::string(c.op) == "OnPress_HeliMode" && c.step < 2) {
                EXPECT_TRUE(GameControll::isHeliFromTutorial);
                EXPECT_EQ(Constants::Getprefs(Constants::CurrentTutorialNum), c.step + 1)
                    << "the tutorial branch completes its step";
            }
            // The next row's level has to open with a network again, whatever this row did.
            w.app().device().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
};

TEST_F(EntriesTest, GoByTheTutorialStepAtOnceBehindAPlainAdOrAsAnAdsReward) {
    PlayCases(true);
}

TEST_F(EntriesTest, WithNoInterstitialReadyOnlyThePlainAdEntriesStart) {
    PlayCases(false);
}

TEST_F(EntriesTest, ThePointersStepsFollowTheGatesSoEachEntryIsFreeAtItsOwnStep) {
    // The position in this list is the tutorial step at which the entry is offered. The gates lie
    // one step later: the car is free at 0 and has an ad from 1, the drone is free at 1 and has an
    // ad from 2, and so on to the dart at 4 and 5.
    const char* const order[] = {"CarEnter", "OnPress_HeliMode", "OnGunActivate",
                                 "OnPress_SmallBall", "OnPress_DartMission"};
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        OpenLevelWithAds();
        w.RunFor(0.5f);
        const auto& buttons = gc->missionSelector->missionButtons;
        // Checked before the list is indexed by step, as a shorter list would be read past its
        // end.
        ASSERT_EQ(buttons.size(), std::size(order));
        Button* button = buttons[static_cast<size_t>(step)].get();
        // A single binding makes sure that the press runs this one entry and nothing else beside
        // it.
        ASSERT_EQ(button->onClick.bindings().size(), 1u);
        EXPECT_EQ(button->onClick.bindings()[0].method, order[step]);
        Constants::SetPref(Constants::CurrentTutorialNum, step);
        // Shown as its zone or panel would show it.
        for (Transform* t = button->transform(); !button->isActiveAndEnabled(); t = t->parent())
            t->gameObject()->SetActive(true);
        int shown = Interstitials();
        // The press goes through the button and not through CallByName, so its wiring is tested
        // along with the gate.
        ASSERT_TRUE(button->Press());
        w.RunFor(1);
        EXPECT_EQ(Interstitials(), shown) << "no ad at its own step";
        EXPECT_TRUE(Started(order[step]));
    }
}

TEST_F(MissionsTest, TheCarDriveSwitchesToTheCarAndBackAndEveryFinishPays) {
    OpenLevel();
    w.RunFor(4);
    // Kept to compare with his place after the drive, since his object is switched off meanwhile
    // and has to come back where it was.
    Vector3 childAt = pc->transform()->position();
    CarController* car = gc->vehicle.get();
    gc->CarEnter();
    w.Step(2);
    EXPECT_FALSE(Active("player"));
    EXPECT_FALSE(Active("gameControllPanel"));
    EXPECT_TRUE(Active("carCanvas"));
    EXPECT_FALSE(Active("TouchControlsTool"));
    EXPECT_TRUE(Active("carCam"));
    EXPECT_TRUE(Active("carPickups"));
    EXPECT_TRUE(car->engineRunning());
    EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic);
    // The car's body is no longer kinematic and has had two frames to move, so it is only near its
    // start. Back at its parking place it is kinematic again, and the check there is a thousand
    // times finer than a metre.
    EXPECT_LT((car->transform()->position() - gc->carStartPos->position()).magnitude(), 0.2f);
    // The child's camera went off with his object, which leaves the car's camera as the main one.
    EXPECT_EQ(Camera::main(), gc->carCam->GetComponent<Camera>()) << "the car camera shows";
    EXPECT_LT((gc->carCam->transform()->position() - car->transform()->position()).magnitude(),
              7.0f)
        << "it follows the car";
    EXPECT_EQ(AnalyticsState().Count("Car_Mission_Start"), 1);

    int cash = Constants::Getprefs(Constants::Cash);
    // Both calls come before the drive has ended and each adds 100, so a repeated finish is not
    // filtered out.
    gc->CarMissionCompleted();
    gc->CarMissionCompleted();
    EXPECT_EQ(Constants::Getprefs(Constants::Cash), cash + 200) << "every call pays";
    EXPECT_EQ(gc->playerInteract->popupText->text,
              "Congratulations!You have Completed Car Mission");
    // The checks at 1.4 s and 1.6 s enclose a delay of about 1.5 s, during which the car view
    // stays up with the congratulation.
    w.RunFor(1.4f);
    EXPECT_TRUE(Active("carCanvas"));
    w.RunFor(0.2f);
    EXPECT_FALSE(Active("carCanvas"));
    EXPECT_TRUE(Active("player"));
    EXPECT_TRUE(Active("gameControllPanel"));
    EXPECT_TRUE(Active("TouchControlsTool"));
    EXPECT_FALSE(Active("carCam"));
    EXPECT_FALSE(Active("carPickups"));
    EXPECT_FALSE(car->engineRunning());
    EXPECT_TRUE(car->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_LT((car->transform()->position() - gc->carSpawnPos->position()).magnitude(), 1e-3f);
    EXPECT_LT((pc->transform()->position() - childAt).magnitude(), 0.05f)
        << "the child stands where he got in";
    // The mission was finished twice above, so the test asks for at least one event and does not
    // fix the number.
    EXPECT_GE(AnalyticsState().Count("Car_Mission_End"), 1);
}

TEST_F(MissionsTest, TheGunComesOutOnARandomStandAndGoesAwayWhenAnItemIsTaken) {
    OpenLevel();
    w.RunFor(4);
    bool seen[2] = {false, false};
    // The stand is drawn at random, so the gun is taken out until both have come up, 20 times at
    // most. If both are equally likely, the chance of 20 draws landing on one stand is 2 in 2^20,
    // about one in 500,000.
    for (int i = 0; i < 20 && !(seen[0] && seen[1]); ++i) {
        gc->GunActivated();
        EXPECT_TRUE(Active("gun"));
        EXPECT_TRUE(Active("gunButton"));
        EXPECT_TRUE(Active("gunDeactivateButton"));
        // This is the button the gun zone shows as its entry, and it has to be gone while the gun
        // is out.
        EXPECT_FALSE(Active("gunButton2"));
        const std::string& text = gc->playerInteract->popupText->text;
        if (At("gunPlayerPos0")) {
            seen[0] = true;
            EXPECT_EQ(text, "Shoot the Ballons with Gun!");
            // The balloons need a raised view, while the bottles on the other stand are aimed at
            // with a level one.
            EXPECT_NEAR(CameraPitchUp(), 30, 1e-3f);
        } else {
            // Any place other than the two stands ends the test here.
            ASSERT_TRUE(At("gunPlayerPos1"));
            seen[1] = true;
            EXPECT_EQ(text, "Shoot the Bottles with Gun!");
            EXPECT_NEAR(CameraPitchUp(), 0, 1e-3f);
        }
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    // Seeing both stands takes at least two activations, and each sends its event.
    EXPECT_GE(AnalyticsState().Count("Gun_Mission_Start"), 2);
    // Gun and carried item exclude each other: taking the dart puts away the gun together with its
    // buttons.
    gc->AddItem(Find("firstDart"));
    EXPECT_FALSE(Active("gun"));
    EXPECT_FALSE(Active("gunButton"));
    EXPECT_FALSE(Active("gunDeactivateButton"));

    // Without stands the gun still comes out where the child is, and the event is sent.
    gc->gunPlayerPos.clear();
    Vector3 childAt = pc->transform()->position();
    int events = AnalyticsState().Count("Gun_Mission_Start");
    gc->GunActivated();
    EXPECT_TRUE(Active("gun"));
    // No frame runs between the reading and this check, so the positions can be compared exactly.
    EXPECT_EQ(pc->transform()->position(), childAt);
    EXPECT_EQ(AnalyticsState().Count("Gun_Mission_Start"), events + 1);
    EXPECT_TRUE(w.LogContains("no gun stands"));
}

TEST_F(MissionsTest, BallAndDartMissionsPutTheChildOnTheirStandWithTheFirstItemInHand) {
    OpenLevel();
    w.RunFor(4);
    struct Case {
        const char* op;
        const char* stand;
        const char* item;
        float pitchUp;
        const char* event;
    } cases[] = {
        {"SmallBallMission", "smallBallPlayerPos", "firstSmallBall", 0, "Ball_Mission_Start"},
        {"DartMission", "dartPlayerPos", "firstDart", 15, "Dart_Mission_Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // The mission is called under its own name, not through the "OnPress_" entry, so no
        // tutorial step or ad comes into it.
        gc->CallByName(c.op);
        EXPECT_TRUE(At(c.stand));
        EXPECT_EQ(Item(), Find(c.item));
        // Ball and dart are held at the same place, whatever its name says.
        EXPECT_EQ(Find(c.item)->transform()->parent(), gc->dartPos.get());
        // A kinematic body stays with its parent; otherwise gravity would pull the item out of the
        // hand.
        EXPECT_TRUE(BodyOf(c.item)->isKinematic);
        EXPECT_NEAR(CameraPitchUp(), c.pitchUp, 1e-3f);
        EXPECT_EQ(AnalyticsState().Count(c.event), 1);
    }
}

TEST_F(MissionsTest, TakingAnItemLetsTheCarriedOneFallWhereItIs) {
    OpenLevel();
    w.RunFor(4);
    struct Case {
        const char* what;
        // The member pointer lets both rows share the checks while each takes the dart through a
        // different method, which also decides which drop buttons are shown and hidden.
        void (GameControll::*take)(GameObject*);
        const char* shown;
        const char* hidden;
    } cases[] = {
        {"a dart taken", &GameControll::AddItem, "dropDartButton", "dropBallButton"},
        // Taken as a ball, the one carried before is let go as well, never left kinematic in
        // the hand.
        {"a ball taken", &GameControll::AddItemBall, "dropBallButton", "dropButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gc->AddItem(Find("firstSmallBall"));
        // Read while the ball is still in the hand, to show that letting go does not move it.
        Vector3 ballAt = Find("firstSmallBall")->transform()->position();
        (*gc.*c.take)(Find("firstDart"));
        Rigidbody* ball = BodyOf("firstSmallBall");
        EXPECT_FALSE(ball->isKinematic);
        EXPECT_TRUE(ball->useGravity);
        // Without a parent the ball no longer follows the child.
        EXPECT_EQ(ball->transform()->parent(), nullptr);
        EXPECT_LT((ball->transform()->position() - ballAt).magnitude(), 1e-3f);
        // No frame has run since the release, so gravity has added nothing yet and any speed found
        // here would come from a throw.
        EXPECT_LT(ball->velocity.magnitude(), 1e-3f) << "it falls, not thrown";
        EXPECT_EQ(Item(), Find("firstDart"));
        EXPECT_TRUE(BodyOf("firstDart")->isKinematic);
        EXPECT_TRUE(Active(c.shown));
        EXPECT_FALSE(Active(c.hidden));
        // Empties the hand, so that the next row starts with the ball as the only item taken
        // before the dart.
        gc->DropItem();
    }
}

TEST_F(MissionsTest, ADartFliesAlongTheViewAndABallAlongItsFixedDirectionWhereverTheChildFaces) {
    OpenLevel();
    w.RunFor(4);
    // With nothing carried, the drops do nothing.
    gc->DropItem();
    // With an empty hand neither kind of drop may fail or leave an item behind.
    gc->DropItemBall();
    EXPECT_EQ(Item(), nullptr);
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE("facing " + std::to_string(yaw));
        pc->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        gc->AddItem(Find("firstDart"));
        // Switched on by hand, so that the check after the throw can show that DropItem hides it.
        Find("dropButton")->SetActive(true);
        Vector3 view = Camera::main()->transform()->forward();
        Rigidbody* dart = BodyOf("firstDart");
        // The throw is measured as the change in velocity, so whatever speed the body kept from an
        // earlier round does not count.
        Vector3 before = dart->velocity;
        gc->DropItem();
        // The throw adds 15 m/s along the camera's forward direction, seen at once because no
        // frame runs in between.
        EXPECT_LT((dart->velocity - before - view * 15).magnitude(), 1e-3f);
        EXPECT_FALSE(Active("dropButton"));
        EXPECT_TRUE(Active("dropDartButton")) << "the dart's own drop button stays";

        gc->AddItemBall(Find("firstSmallBall"));
        Rigidbody* ball = BodyOf("firstSmallBall");
        before = ball->velocity;
        gc->DropItemBall();
        // The expected change has a length of 2, since 1.8974² + 0.6325² is about 3.6 + 0.4 = 4,
        // and it rises three parts for each part along +z. It is given in world axes, so turning
        // the child by 90 or 200 degrees makes no difference to it.
        EXPECT_LT((ball->velocity - before - Vector3(0, 1.8974f, 0.6325f)).magnitude(), 1e-3f);
        EXPECT_TRUE(ball->useGravity);
        EXPECT_FALSE(Active("dropBallButton"));
        EXPECT_EQ(Item(), nullptr);
    }

    // With no camera shown there is nothing to throw along: the dart is let go and falls.
    gc->AddItem(Find("firstDart"));
    // The child's camera goes off with this object, and the car's camera is not showing, so no
    // main camera is left.
    gc->playerInteract->gameObject()->SetActive(false);
    ASSERT_EQ(Camera::main(), nullptr);
    gc->DropItem();
    // The missing camera costs only the throw: the hand is emptied and the dart's body is handed
    // back to physics all the same.
    EXPECT_EQ(Item(), nullptr);
    EXPECT_FALSE(BodyOf("firstDart")->isKinematic);
    EXPECT_EQ(Find("firstDart")->transform()->parent(), nullptr);
    EXPECT_TRUE(w.LogContains("no main camera to throw along"));
}

}  // namespace
}  // namespace gameplay_tests
