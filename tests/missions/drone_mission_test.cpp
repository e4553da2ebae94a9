// The drone scene: the objective and the countdown, the balls, the exit button on the ground,
// pause, success and failure, the respawn behind a rewarded interstitial, restart and home.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay/game_controll.hpp"
#include "missions/drone_player.hpp"
#include "missions/heli_manager.hpp"
#include "platform/services/mediation.hpp"
#include "scenes/builder.hpp"
#include "shell/shell_world.hpp"
#include "shell/time_controller.hpp"
#include "support/test_world.hpp"

using namespace platform;
using game::DronePlayer;
using game::HeliManager;
using game::TimeController;
using shell_testing::ShellWorld;
using testing_support::FindAny;

namespace {

// The drone scene of the game's build, entered through the splash (with the kept ad manager)
// or straight away (without one). Every frame holds one fixed step.
struct HeliScene {
    /// `arrange` runs on the new run before anything starts (to set up the stand-in services).
    explicit HeliScene(bool withAds = false, const std::function<void()>& arrange = {}) {
        // At 0.02 s a frame, Step(20) is 0.4 s of play and RunFor(1) is about 50 frames.
        w.dt = 0.02f;
        // This has to come before StartWithAds, so that the ad manager already starts up with the
        // fill and ending a test chose.
        if (arrange) arrange();
        if (withAds) w.StartWithAds();
        w.Open("Heli");
    }
    // Looked up by name on each call and not kept, because Restart builds the scene anew and a
    // stored pointer would still mean the old drone.
    Transform* Drone() { return FindAny("Drone")->transform(); }
    DronePlayer* Player() { return FindAny("Drone")->GetComponent<DronePlayer>(); }
    // Puts the drone into ball `n` (1 to 25) and lets the physics find it.
    void FlyInto(int n) {
        // The ball is found even when it is switched off, which lets a test fly into a collected
        // one again.
        Drone()->SetPosition(FindAny("HeliBall" + std::to_string(n))->transform()->position());
        w.Step(2);
    }
    // Holds the sticks for `seconds`, then runs another half second before the caller checks
    // anything, so Sticks(0, 0, 1, 1) takes 1.5 s of play in all.
    void Sticks(float x, float y, float climb, float seconds) {
        w.HoldSticks(x, y, climb, seconds);
        w.RunFor(0.5f);
    }
    // Ends the countdown after `seconds` of flying (the scene's 480 s made short).
    void RunOutOfTime(float seconds = 2) {
        // The length must be set before the OK is pressed, because that press starts the countdown
        // from it. With the default of 2 s the scene then runs 2.1 s, about five frames past the
        // end.
        TimeController::Instance->totalTimeInSeconds = seconds;
        w.Press("OnObjectiveOk");
        w.RunFor(seconds + 0.1f);
    }
    int Shows() { return MediationState().log().Count("ShowInterstitial"); }

    ShellWorld w;
};

TEST(DroneMission, TheObjectiveComesFirstAndItsOkStartsTheCountdown) {
    HeliScene s;
    EXPECT_TRUE(ShellWorld::Active("ObjectivePanel"));
    EXPECT_EQ(ShellWorld::TextOf("timerText"), "08:00");
    s.w.RunFor(1);
    // A whole second has passed by now, so this shows that the countdown waits for the OK and not
    // merely for the first frame.
    EXPECT_FALSE(TimeController::Instance->IsTimerRunning());
    EXPECT_EQ(ShellWorld::TextOf("ballCounterText"), "BALLS COLLECTED: 0");
    s.w.Press("OnObjectiveOk");
    EXPECT_FALSE(ShellWorld::Active("ObjectivePanel"));
    s.w.RunFor(1.5f);
    // 480 s less 1.5 s leaves 478.5 s, and the display drops the fraction: 478 s is 07:58.
    EXPECT_EQ(ShellWorld::TextOf("timerText"), "07:58");
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

TEST(DroneMission, EnteredAsATutorialStepTheCountdownRunsFromTheFirstFrame) {
    ShellWorld w;
    // The flag is static and has to be set before Open, since the panel is already missing and the
    // timer running when Open returns.
    game::GameControll::isHeliFromTutorial = true;
    w.Open("Heli");
    EXPECT_FALSE(ShellWorld::Active("ObjectivePanel"));
    EXPECT_TRUE(TimeController::Instance->IsTimerRunning());
    w.Step();
    // One frame takes the time just below 480 s, and with the fraction dropped that already reads
    // 479 s, or 07:59.
    EXPECT_EQ(ShellWorld::TextOf("timerText"), "07:59");
}

TEST(DroneMission, TheTwentyFifthBallIsTheSuccessAndABallCountsOnce) {
    HeliScene s;
    s.w.Press("OnObjectiveOk");
    s.FlyInto(1);
    // The drone stays inside the ball for 20 more steps, so a count that grew with every step of
    // contact would show up below.
    s.w.Step(20);
    // Moving well away ends the contact, which makes the next FlyInto a new touch and not the old
    // one going on.
    s.Drone()->SetPosition({0, 10, -20});
    s.w.Step(2);
    s.FlyInto(1);
    EXPECT_EQ(s.Player()->ballCounter, 1) << "a ball touched again was switched off at the first";
    EXPECT_FALSE(FindAny("HeliBall1")->activeSelf());
    EXPECT_TRUE(ShellWorld::Active("confetti"));
    // Stops one short of the goal, so the checks below prove that 24 balls neither open the
    // success panel nor stop time.
    for (int n = 2; n <= 24; ++n)
        s.FlyInto(n);
    EXPECT_EQ(ShellWorld::TextOf("ballCounterText"), "BALLS COLLECTED: 24");
    EXPECT_FALSE(ShellWorld::Active("SuccessPanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    s.FlyInto(25);
    EXPECT_EQ(ShellWorld::TextOf("ballCounterText"), "BALLS COLLECTED: 25");
    EXPECT_TRUE(ShellWorld::Active("SuccessPanel"));
    EXPECT_FALSE(ShellWorld::Active("Pause")) << "the success panel hides the pause button";
    EXPECT_EQ(Time::timeScale(), 0);
    // Read after the panel has stopped time. The exact comparison below works because not even one
    // frame may be taken off.
    float left = TimeController::Instance->GetRemainingTime();
    s.w.RunFor(5);
    EXPECT_EQ(TimeController::Instance->GetRemainingTime(), left) << "time stands still";
}

TEST(DroneMission, TheExitButtonShowsOnlyOnTheGroundAfterTheFirstTakeOff) {
    HeliScene s;
    s.w.Press("OnObjectiveOk");
    s.w.RunFor(1);
    EXPECT_FALSE(ShellWorld::Active("exitBtn"))
        << "standing on the ground at the start shows nothing";
    // This is the first take-off. It sets `colliderExit`, and only with that set does a later
    // landing bring up the button.
    s.Sticks(0, 0, 1, 1);
    EXPECT_TRUE(s.Player()->colliderExit);
    EXPECT_FALSE(ShellWorld::Active("exitBtn"));
    // Going down is held twice as long as going up was, so the drone is surely on the ground when
    // the button is checked.
    s.Sticks(0, 0, -1, 2);
    EXPECT_TRUE(ShellWorld::Active("exitBtn")) << "landed after a take-off";
    s.Sticks(0, 0, 1, 1);
    EXPECT_FALSE(ShellWorld::Active("exitBtn")) << "lifting off hides it";
    // A landing on something that is no ground shows nothing.
    scenes::MakeBlock("Roof", nullptr, {0, 1, 10}, {4, 2, 4});
    // The last climb left the drone in the air, so the forward stick can carry it over the block,
    // which covers z from 8 to 12.
    s.Sticks(0, 1, 0, 1.2f);
    s.Sticks(0, 0, -1, 2);
    // The block is 2 m high around y = 1, so its top is at y = 2 and the drone comes to rest with
    // its origin 0.25 m above that.
    EXPECT_NEAR(s.Drone()->position().y, 2.25f, 0.05f) << "it stands on the roof";
    EXPECT_FALSE(ShellWorld::Active("exitBtn"));
}

TEST(DroneMission, PauseStopsTheGameAndHidesTheDisplayUntilResumed) {
    HeliScene s;
    s.w.Press("OnObjectiveOk");
    s.w.RunFor(1);
    s.w.Press("Pause");
    EXPECT_TRUE(ShellWorld::Active("PausePanel"));
    EXPECT_FALSE(ShellWorld::Active("HUD"));
    EXPECT_EQ(Time::timeScale(), 0);
    s.w.Press("Resume");
    EXPECT_FALSE(ShellWorld::Active("PausePanel"));
    EXPECT_TRUE(ShellWorld::Active("HUD"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(DroneMission, TheCountdownsEndFailsAndARespawnNeedsAnAdThatIsDismissed) {
    // `fill` and `ending` are set before the splash, while `online` is applied only once the
    // failure panel is up. `respawns` is the outcome expected after the press.
    struct Case {
        const char* what;
        bool withAds, online;
        AdFill fill;
        AdEnding ending;
        bool respawns;
    };
    // The first three cases each lack one thing a respawn needs: the manager, the network or a
    // loaded ad. The last two differ only in how the ad ends, and both respawn, so closing it is
    // enough and watching to the end is not required.
    const Case cases[] = {
        {"no ad manager", false, true, AdFill::Fill, AdEnding::Watched, false},
        {"offline", true, false, AdFill::Fill, AdEnding::Watched, false},
        {"no interstitial ready", true, true, AdFill::Empty, AdEnding::Watched, false},
        {"watched", true, true, AdFill::Fill, AdEnding::Watched, true},
        {"closed early", true, true, AdFill::Fill, AdEnding::ClosedEarly, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeliScene s(c.withAds, [&] {
            MediationState().settings.fill = c.fill;
            MediationState().settings.ending = c.ending;
        });
        // The ball is collected before the OK is pressed, so contacts count while the objective is
        // still on screen.
        s.FlyInto(3);
        s.RunOutOfTime();
        EXPECT_TRUE(ShellWorld::Active("FailPanel"));
        EXPECT_FALSE(ShellWorld::Active("Pause")) << "the failure panel hides the pause button";
        EXPECT_EQ(Time::timeScale(), 0);
        // The network goes only now, after the ad manager has started online, so the respawn has
        // to look at the connection at the moment of the press.
        if (!c.online) s.w.app().device().reachability = NetworkReachability::NotReachable;
        s.w.Press("OnPress_Respawn");
        s.w.RunFor(1);
        EXPECT_EQ(ShellWorld::Active("FailPanel"), !c.respawns);
        EXPECT_EQ(Time::timeScale(), c.respawns ? 1 : 0);
        if (!c.respawns) continue;
        EXPECT_TRUE(ShellWorld::Active("Pause"));
        EXPECT_TRUE(TimeController::Instance->IsTimerRunning());
        // The full length here is the shortened 2 s, and less than the 1 s just run may have gone
        // from it. A countdown that was not reset would still be at its end.
        EXPECT_GT(TimeController::Instance->GetRemainingTime(), 1) << "from the full length";
        EXPECT_EQ(ShellWorld::TextOf("ballCounterText"), "BALLS COLLECTED: 1")
            << "the balls stay collected";
        EXPECT_FALSE(FindAny("HeliBall3")->activeSelf());
    }
}

TEST(DroneMission, RestartIsAFreshSceneAndHomeIsTheLevelBothWithTimeRunning) {
    HeliScene s;
    s.w.Press("OnObjectiveOk");
    s.FlyInto(1);
    s.w.Press("Pause");
    s.w.Press("Restart");
    // Checked before the next step: the press itself sets time running again, while the new scene
    // is there only after the step.
    EXPECT_EQ(Time::timeScale(), 1);
    s.w.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Heli");
    // Player() finds the drone of the new scene here, so the zero is a fresh counter and not the
    // old one set back.
    EXPECT_EQ(s.Player()->ballCounter, 0);
    EXPECT_EQ(ShellWorld::TextOf("ballCounterText"), "BALLS COLLECTED: 0");
    EXPECT_TRUE(ShellWorld::Active("ObjectivePanel"));
    EXPECT_TRUE(FindAny("HeliBall1")->activeSelf());
    s.w.Press("Pause");
    s.w.Press("Home");
    EXPECT_EQ(Time::timeScale(), 1);
    s.w.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "School Env");
}

// Notes the order in which panels come up.
class ShownOrder : public Behaviour {
  public:
    // Runs each time the panel is switched on. The component is added while the panel is still
    // hidden, so `order` has been set before the first call.
    void OnEnable() override { order->push_back(name()); }
    // Points at the test's own vector, which both panels share so that their entries fall into one
    // sequence.
    std::vector<std::string>* order = nullptr;
};

TEST(DroneMission, TheLastBallAndTheCountdownsEndInOneFrameShowBothPanelsSuccessFirst) {
    HeliScene s;
    std::vector<std::string> order;
    for (const char* panel : {"SuccessPanel", "FailPanel"})
        FindAny(panel)->AddComponent<ShownOrder>()->order = &order;
    s.w.Press("OnObjectiveOk");
    for (int n = 1; n <= 24; ++n)
        s.FlyInto(n);
    // Less than one frame of 0.02 s, so the very next step ends the countdown.
    TimeController::Instance->remainingTime = 0.01f;
    // Placed by hand because FlyInto runs two steps, and the contact and the end of the countdown
    // must fall into a single one.
    s.Drone()->SetPosition(FindAny("HeliBall25")->transform()->position());
    s.w.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"SuccessPanel", "FailPanel"}))
        << "contacts come before Update, where the countdown ends";
    EXPECT_EQ(Time::timeScale(), 0);
}

}  // namespace
