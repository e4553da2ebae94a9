// The scene countdown and the periodic ad timer: their minutes-and-seconds text, scaled time,
// the finished event, the one-countdown-per-scene rule, and the ad cycle's pace and gates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ads/remote_configuration_setting.hpp"
#include "platform/services/mediation.hpp"
#include "scenes/builder.hpp"
#include "shell/repeat_ui_timer.hpp"
#include "shell/time_controller.hpp"
#include "shell/timer_text.hpp"
#include "support/test_world.hpp"

using namespace platform;
using game::RemoteConfigurationSetting;
using game::RepeatUITimer;
using game::TimeController;
using testing_support::TestWorld;

namespace {

// Part seconds are cut off, never rounded: 418.5 becomes 418 = 6 * 60 + 58, hence "06:58", and
// 59.99 stays at 59. Minutes have no upper width, and the last row has more of them than a 64-bit
// integer can hold.
TEST(TimerText, WholeMinutesAndSecondsWithAtLeastTwoDigitsEach) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {480, "08:00"}, {418.5f, "06:58"}, {59.99f, "00:59"},
        {0, "00:00"},   {6000, "100:00"},  {307.9f, "05:07"},
        {60, "01:00"},  {0.4f, "00:00"},   {1e30f, "16666666917457770331278147584:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::TimerText(c.seconds), c.text) << c.seconds;
}

// A scene with one countdown (a second when asked) and a count of its finished events.
struct CountdownScene {
    void Open(float length, bool second = false) {
        // The objects are made inside the callback so that they belong to the loaded scene and
        // disappear with it.
        w.LoadFixture([&](Scene&) {
            timer = Make("TimeController", length);
            if (second) other = Make("SecondTimeController", length);
        });
    }
    TimeController* Make(const std::string& name, float length) {
        auto* t = scenes::NewObject(name)->AddComponent<TimeController>();
        t->timerText = scenes::MakeText("timerText", t->transform(), "--:--");
        t->totalTimeInSeconds = length;
        // The listener keeps `this` and reads the text through `timer`, so it records what the
        // first countdown showed at the moment of the event, before the text is rewritten.
        t->OnTimerFinished.AddListener([this] {
            ++finished;
            textWhenFinished = timer->timerText->text;
        });
        return t;
    }
    std::string Text() { return timer->timerText->text; }

    TestWorld w;
    // These references turn false once their object is destroyed, which is how the tests notice a
    // countdown that is gone.
    Ref<TimeController> timer, other;
    int finished = 0;
    std::string textWhenFinished;
};

// The scene is a separate base so that a plain test can build a fresh one for each value in a
// loop.
class CountdownTest : public ::testing::Test, public CountdownScene {};

TEST_F(CountdownTest, ShowsTheSceneTextUntilStartedThenCountsDownInScaledTime) {
    Open(480);
    w.RunFor(2);
    EXPECT_EQ(Text(), "--:--");
    EXPECT_FALSE(timer->IsTimerRunning());
    timer->StartTimer();
    EXPECT_EQ(Text(), "08:00");
    EXPECT_TRUE(timer->IsTimerRunning());
    // 480 - 61.5 leaves 418.5 s, shown as 06:58.
    w.RunFor(61.5f);
    EXPECT_EQ(Text(), "06:58");
    EXPECT_NEAR(timer->GetRemainingTime(), 418.5f, 0.05f);
    Time::SetTimeScale(0);
    w.RunFor(30);
    EXPECT_NEAR(timer->GetRemainingTime(), 418.5f, 0.05f) << "a paused game stops the count";
    Time::SetTimeScale(2);
    // Ten seconds at double speed take 20 off the count: 418.5 - 20 = 398.5.
    w.RunFor(10);
    EXPECT_NEAR(timer->GetRemainingTime(), 398.5f, 0.05f);
}

TEST_F(CountdownTest, AFrameThatOvershootsZeroEndsAtZeroAndRaisesTheEventOnce) {
    Open(3);
    timer->StartTimer();
    // Frames longer than the platform's cap on the frame time, which is raised to allow them.
    w.app().time().maximumDeltaTime = 2;
    w.dt = 1.6f;
    // With frames of 1.6 s the first leaves 3 - 1.6 = 1.4, shown as 00:01. The second would reach
    // -0.2, which is cut to 0 and raises the event.
    w.Step();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Text(), "00:01");
    w.Step();
    EXPECT_EQ(finished, 1) << "raised in the frame that crossed zero";
    EXPECT_EQ(timer->GetRemainingTime(), 0);
    EXPECT_FALSE(timer->IsTimerRunning());
    EXPECT_EQ(Text(), "00:00");
    EXPECT_EQ(textWhenFinished, "00:01") << "the event comes before the text is rewritten";
    w.Step(10);
    timer->ResumeTimer();
    w.Step(10);
    EXPECT_EQ(finished, 1) << "resuming a finished countdown has no time left to count";
    // Two more frames of 1.6 s cover the full 3 s again, so exactly one further event is due.
    timer->ResetTimer();
    w.Step(2);
    EXPECT_EQ(finished, 2) << "a restart counts from the full length and ends again";
}

TEST_F(CountdownTest, StopKeepsTimeAndTextAndResumeGoesOnFromThere) {
    Open(200);
    timer->StartTimer();
    w.RunFor(10);
    ASSERT_EQ(Text(), "03:10");
    timer->StopTimer();
    float left = timer->GetRemainingTime();
    w.RunFor(5);
    // Exact equality is right here: a stopped countdown must not be touched at all, not even by a
    // rounding error.
    EXPECT_EQ(timer->GetRemainingTime(), left);
    EXPECT_EQ(Text(), "03:10");
    // 190 s were left at the stop. One more second gives 189, shown as 03:09; had the stopped 5 s
    // counted, it would be 03:04.
    timer->ResumeTimer();
    w.RunFor(1);
    EXPECT_EQ(Text(), "03:09");
    timer->StartTimer();
    EXPECT_EQ(Text(), "03:20") << "a start always begins from the full length";
}

TEST(Countdown, ALengthWithNoTimeInItRunsWithNothingLeftAndNeverFinishes) {
    // Not-a-number and infinity are treated like zero and negative lengths. Each gets a scene of
    // its own, so a count from one cannot hide in the next.
    for (float length : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(length);
        CountdownScene c;
        c.Open(length);
        c.timer->StartTimer();
        EXPECT_TRUE(c.timer->IsTimerRunning());
        EXPECT_EQ(c.timer->GetRemainingTime(), 0);
        EXPECT_EQ(c.Text(), "00:00");
        c.w.RunFor(5);
        // The event belongs to the step from some time left to none. With nothing left at the
        // start that step never comes.
        EXPECT_EQ(c.finished, 0);
        EXPECT_EQ(c.Text(), "00:00");
    }
}

TEST_F(CountdownTest, TheFirstCountdownOfASceneWinsAndTheNextSceneGetsItsOwn) {
    Open(60, true);
    EXPECT_EQ(TimeController::Instance, timer);
    EXPECT_FALSE(other) << "the second one destroyed its own object";
    EXPECT_EQ(testing_support::FindAny("SecondTimeController"), nullptr);
    // A second reference to the old countdown, taken before `timer` is pointed at the new scene's
    // one.
    Ref<TimeController> first = timer;
    w.LoadFixture([&](Scene&) { timer = Make("TimeController", 30); }, "Next");
    EXPECT_FALSE(first);
    EXPECT_EQ(TimeController::Instance, timer) << "the gone scene's countdown counts as absent";
}

// The ad timer in a scene of its own, after a start through the splash so the run has its
// kept ad manager with a loaded interstitial.
struct AdTimerScene {
    void Open(bool withAds = true, bool autoStart = true) {
        // The ads have to be started before the scene is loaded, so that the timer finds the ad
        // manager when it is created.
        if (withAds) w.StartWithAds();
        w.LoadFixture([&](Scene&) {
            timer = scenes::NewObject("RepeatUITimer")->AddComponent<RepeatUITimer>();
            timer->timerText = scenes::MakeText("timerText", timer->transform(), "");
            timer->autoStartFirstTime = autoStart;
        });
    }
    // Counts requests made to the mediation network, while Cycles counts the timer's own log line.
    // The two differ when a cycle ends without asking for an ad.
    int Shows() { return MediationState().log().Count("ShowInterstitial"); }
    int Cycles() { return w.LogCount("⏱ Timer Finished - Calling Function!"); }
    std::string Text() { return timer->timerText->text; }

    TestWorld w;
    Ref<RepeatUITimer> timer;
};

class AdTimerTest : public ::testing::Test, public AdTimerScene {};

TEST_F(AdTimerTest, CountsTheRemoteIntervalFromTheFirstFrameAndAsksForAnAdEachTimeItEnds) {
    Open();
    ASSERT_TRUE(timer->mediation);
    EXPECT_EQ(timer->timerDuration, 70);
    EXPECT_EQ(Text(), "01:09") << "the first step already took off one frame";
    EXPECT_TRUE(timer->firstRunDone);
    w.RunFor(69.9f);
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(Text(), "00:00") << "zero shows one frame before the cycle completes";
    // 69.9 + 0.2 s passes the 70 s length, so the first cycle ends within this stretch.
    w.RunFor(0.2f);
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(Cycles(), 1);
    EXPECT_TRUE(w.LogContains("💥 Function Called after 60 sec!"));
    EXPECT_TRUE(timer->timerRoutine.IsRunning()) << "the next cycle starts at once";
    // The shown ad sets the time scale back as it is dismissed; the cycle goes on.
    w.RunFor(70);
    EXPECT_EQ(Cycles(), 2);
    w.RunFor(70);
    EXPECT_EQ(Cycles(), 3);
    EXPECT_GE(Shows(), 2);
}

TEST(AdTimer, WithoutInGameAdsOrAnAdManagerTheCycleOnlyLogs) {
    for (bool withAds : {true, false}) {
        SCOPED_TRACE(withAds ? "in-game ads switched off" : "no ad manager");
        AdTimerScene t;
        if (withAds) {
            // Started by hand and not through Open, because the switch must be changed after the
            // start and before the timer's scene is loaded.
            t.w.StartWithAds();
            RemoteConfigurationSetting::IsGamePlayAds = false;
        }
        t.Open(false);
        EXPECT_EQ(static_cast<bool>(t.timer->mediation), withAds);
        // Two cycles of 70 s end at 140, and a third would need 210, so 141 s gives exactly two.
        t.w.RunFor(141);
        EXPECT_EQ(t.Cycles(), 2);
        EXPECT_EQ(t.w.LogCount("💥 Function Called after 60 sec!"), 2);
        EXPECT_EQ(t.Shows(), 0);
    }
}

TEST_F(AdTimerTest, KeepsTheLengthItReadAtCreation) {
    Open(false);
    // Changed after the timer was created. Had it been read again, a 10 s cycle would have ended
    // within the 15 s that follow; instead 70 - 15 leaves just under 55, shown as 00:54.
    RemoteConfigurationSetting::GamePlayAdTime = 10;
    w.RunFor(15);
    EXPECT_EQ(timer->timerDuration, 70);
    EXPECT_EQ(Cycles(), 0);
    EXPECT_EQ(Text(), "00:54");
}

TEST_F(AdTimerTest, StartReplacesTheCycleOnlyBeforeTheAutomaticStart) {
    Open(false, false);
    EXPECT_FALSE(timer->timerRoutine.IsRunning()) << "no automatic start";
    timer->StartTimer();
    w.RunFor(30);
    timer->StartTimer();
    // No frame runs between the call and this check, so the first step of the cycle, which takes
    // off one frame, happens inside StartTimer.
    EXPECT_EQ(Text(), "01:09") << "before the first automatic start a call starts over";
    // Set by hand to stand in for the automatic start, which was switched off for this scene. From
    // here on StartTimer leaves a running cycle alone.
    timer->firstRunDone = true;
    w.RunFor(30);
    timer->StartTimer();
    EXPECT_EQ(Text(), "00:39") << "afterwards a call while one runs changes nothing";
    // Once its object is switched off the cycle is gone, and a call starts a new one.
    timer->gameObject()->SetActive(false);
    timer->gameObject()->SetActive(true);
    // Switching the object on again does not bring the cycle back by itself.
    EXPECT_FALSE(timer->timerRoutine.IsRunning());
    timer->StartTimer();
    EXPECT_EQ(Text(), "01:09");
}

TEST(AdTimer, ALengthThatIsNoPositiveNumberWarnsOnceAndRunsNoCycle) {
    for (float length : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(length);
        AdTimerScene t;
        t.w.StartWithAds();
        // Must be set before the scene is opened, since the timer reads its length once, at
        // creation.
        RemoteConfigurationSetting::GamePlayAdTime = length;
        t.Open(false);
        t.w.RunFor(5);
        t.timer->StartTimer();
        // Both calls are made by hand to show that neither gets a cycle going nor repeats the
        // warning, which is counted once below.
        t.timer->CloseAdPanel();
        t.w.RunFor(5);
        EXPECT_EQ(t.Text(), "00:00");
        EXPECT_EQ(t.w.LogCount("no positive number of seconds"), 1);
        EXPECT_EQ(t.Cycles(), 0);
        EXPECT_LE(t.Shows(), 1) << "only the one asked for by hand";
    }
}

}  // namespace
