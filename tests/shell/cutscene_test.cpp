// The cutscene scenes: start, chained timelines, the destinations by stored mode and the skip.
#include <gtest/gtest.h>

#include "shell/cutscene_completion.hpp"
#include "shell_world.hpp"

using namespace platform;
using game::CutsceneCompletion;
using shell_testing::ShellWorld;

namespace {

constexpr float kRunLength = 10;      // the timeline of "CutsceneRun"
constexpr float kCutsceneLength = 6;  // each of the two timelines of "Cutscene"

TEST(CutsceneRunTest, NothingPlaysBeforeStartThenTheTimelineRuns) {
    // Each test builds its own world, so no scene or component found here is shared with another
    // test.
    ShellWorld w;
    w.Open("CutsceneRun");
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    auto* timeline = w.Find<TimelinePlayer>("Cutscene1");
    // Thirty seconds is three times the timeline's length: had it started by itself, its end would
    // have changed the scene by the check below.
    w.RunFor(30);
    EXPECT_EQ(w.SceneName(), "CutsceneRun");
    EXPECT_FALSE(timeline->isPlaying());
    w.Press("StartBtn");
    EXPECT_FALSE(w.Active("StartBtn"));
    EXPECT_TRUE(timeline->isPlaying());
    w.RunFor(2);
    EXPECT_TRUE(w.Active("Caption1")) << "a signal on the timeline shows the caption";
    // About 8 of the 10 seconds are left here, so thirty seconds of real time would carry an
    // unscaled timeline past its end.
    Time::SetTimeScale(0);
    w.RunFor(30);
    EXPECT_EQ(w.SceneName(), "CutsceneRun") << "the timeline runs in scaled time";
}

TEST(CutsceneRunTest, EndOfTheFirstCutsceneGoesOnByTheStoredMode) {
    struct Case {
        int stored;  // -100: nothing stored
        const char* next;
        bool warned;
    };
    const Case cases[] = {
        {-100, "Cutscene", false}, {0, "Cutscene", false}, {1, "Cutscene", false},
        {2, "Tease", false},       {5, "Cutscene", true},  {-1, "Cutscene", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        ShellWorld w;
        // With -100 the key stays absent, so that case covers the default, which goes the same way
        // as mode 0 and gives no warning.
        if (c.stored != -100) PlayerPrefs::SetInt("SelectedMode", c.stored);
        w.Open("CutsceneRun");
        w.Press("StartBtn");
        // The two checks straddle the end: at 9.8 s the scene must still be there, at 10.1 s it
        // must have changed.
        w.RunFor(kRunLength - 0.2f);
        EXPECT_EQ(w.SceneName(), "CutsceneRun");
        w.RunFor(0.3f);
        EXPECT_EQ(w.SceneName(), c.next);
        EXPECT_EQ(w.LogContains("is not a mode"), c.warned);
    }
}

TEST(CutsceneTest, FirstTimelineHandsOverToTheNextWhoseEndFinishes) {
    ShellWorld w;
    w.Open("Cutscene");
    auto* next = w.Find<TimelinePlayer>("nextCutsceneObj");
    EXPECT_FALSE(w.Active("nextCutsceneObj"));
    w.Press("StartBtn");
    // The first timeline ends at 6 s and starts the second, which ends at about 12 s. The checks
    // fall at 6.1 s and 12.1 s, then at 13.9 s and 14.2 s, on either side of the two-second wait
    // that follows the second end.
    w.RunFor(kCutsceneLength + 0.1f);
    EXPECT_FALSE(w.Active("Cutscene1"));
    EXPECT_TRUE(w.Active("nextCutsceneObj"));
    EXPECT_TRUE(next->isPlaying());
    EXPECT_FALSE(w.Active("Loading"));
    w.RunFor(kCutsceneLength);
    EXPECT_TRUE(w.Active("Loading"));
    EXPECT_EQ(w.SceneName(), "Cutscene");
    w.RunFor(1.8f);
    EXPECT_EQ(w.SceneName(), "Cutscene");
    w.RunFor(0.3f);
    EXPECT_EQ(w.SceneName(), "School Env");
}

TEST(CutsceneTest, FinishLoadsThePlaySceneOfTheStoredModeTwoSecondsLater) {
    struct Case {
        int stored;
        const char* scene;
    };
    for (Case c : {Case{0, "School Env"}, Case{1, "School Env"}, Case{2, "Tease"},
                   Case{3, "School Env"}, Case{-7, "School Env"}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        ShellWorld w;
        PlayerPrefs::SetInt("SelectedMode", c.stored);
        w.Open("Cutscene");
        auto* flow = w.Find<CutsceneCompletion>("Cutscene1");
        // The direct call skips both timelines, so the two seconds count from here: 1.9 s is just
        // before the load and 2.1 s just after. Stored values 3 and -7 end up where mode 0 does.
        flow->CutsceneComplete();
        EXPECT_TRUE(w.Active("Loading"));
        w.RunFor(1.9f);
        EXPECT_EQ(w.SceneName(), "Cutscene");
        w.RunFor(0.2f);
        EXPECT_EQ(w.SceneName(), c.scene);
    }
}

TEST(CutsceneTest, SceneLoadOneAlwaysOpensTheSecondCutscene) {
    // Mode 2 is the telling value: the normal end of this scene would then lead to "Tease", so
    // reaching "Cutscene" shows that the stored mode is not consulted.
    for (int stored : {0, 2}) {
        ShellWorld w;
        PlayerPrefs::SetInt("SelectedMode", stored);
        w.Open("CutsceneRun");
        // The method is looked up by its string, so renaming it without keeping this name would
        // fail here.
        w.Find<CutsceneCompletion>("Cutscene1")->CallByName("SceneLoad1");
        w.Step();
        EXPECT_EQ(w.SceneName(), "Cutscene") << stored;
    }
}

TEST(CutsceneTest, SkipWithoutAnAdManagerDoesNothingAndTheCutsceneGoesOn) {
    ShellWorld w;
    w.Open("CutsceneRun");
    w.Press("StartBtn");
    w.RunFor(1);
    w.Press("SkipCutscene");
    // This brings the run to 4 s, more than the two-second wait of a load, so a skip that had
    // started one would show. The last run goes to 14 s, past the timeline's end at 10 s.
    w.RunFor(3);
    EXPECT_FALSE(w.Active("Loading"));
    EXPECT_EQ(w.SceneName(), "CutsceneRun");
    w.RunFor(kRunLength);
    EXPECT_EQ(w.SceneName(), "Cutscene");
}

}  // namespace
