// What the menu, the shop and the cutscenes ask of the ad networks, under the remote switches,
// with and without an ad manager and a network, and what a reward does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "platform/services/ad_network.hpp"
#include "platform/services/mediation.hpp"
#include "shell/cutscene_completion.hpp"
#include "shell/main_menu_handler.hpp"
#include "shell_world.hpp"

using namespace platform;
using game::AdsManager;
using game::MainMenuHandler;
using game::RemoteConfigurationSetting;
using shell_testing::ShellWorld;

namespace {

// Frames enough for the remote fetch, the ad start and every simulated answer.
constexpr int kSettle = 20;

// A run that went through the splash, so the ad manager is kept and both networks are up, or
// (without ads) one that opens its scenes directly and has no ad manager at all.
class AdsWorld : public ShellWorld {
  public:
    // Without ads neither network is started, so the tests below read the network counters in
    // worlds with ads and skip them otherwise.
    explicit AdsWorld(bool withAds = true) {
        if (withAds) StartWithAds();
    }
    // Can be changed in the middle of a run, so a test can bring the networks up online and then
    // lose the connection before a press.
    void SetOnline(bool online) {
        app().device().reachability = online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable;
    }
    SimulatedMediation& med() { return MediationState(); }
    SimulatedAdNetwork& second() { return AdNetworkState(); }
    // These counts run over the whole log of the network. Where earlier shows may be in it, a test
    // takes the count before its action and compares the difference.
    int MediationShows() { return med().log().Count("ShowInterstitial"); }
    int SecondNetworkShows() { return second().log().Count("Interstitial.Show"); }
    int RewardedShows() { return med().log().Count("ShowRewardedAd"); }
    bool NoAdPanel() { return ActiveSelf("NoAdLoaded"); }
    // Shows the shop panel directly instead of walking through the selection steps. The shop
    // starts at item 0 and each press moves one item on, so item 1 takes one press.
    void OpenShopAt(int item) {
        Open("MainMenu");
        testing_support::FindAny("ShovelSelection")->SetActive(true);
        for (int i = 0; i < item; ++i)
            Press("NextModleBtn");
    }
};

TEST(MenuAds, MenuFindsTheKeptAdManagerAndHidesTheMediumRectangleEvenOffline) {
    for (bool withAds : {true, false}) {
        SCOPED_TRACE(withAds ? "with an ad manager" : "without one");
        AdsWorld w(withAds);
        // Set after the world is built, so the networks had already started. Hiding the rectangle
        // must not depend on being online.
        w.SetOnline(false);
        int before = withAds ? w.med().log().Count("HideMRec") : 0;
        w.Open("MainMenu");
        // The handler's reference is the only thing checked without an ad manager; opening the
        // menu must simply work then.
        EXPECT_EQ(static_cast<bool>(MainMenuHandler::Instance->mediation), withAds);
        // Hidden twice: by the menu handler and by the main panel's banner component.
        if (withAds) {
            EXPECT_EQ(w.med().log().Count("HideMRec"), before + 2);
        }
    }
}

TEST(MenuAds, InterstitialButtonsFollowTheirTwoSwitches) {
    struct Button {
        // Holds pointers to the static switches, so one loop can drive the three buttons, each
        // with its own pair.
        const char* name;
        bool* on;
        bool* secondNetwork;
    };
    const Button buttons[] = {
        {"ShowInters", &RemoteConfigurationSetting::MainMenuAds_One,
         &RemoteConfigurationSetting::IsShowAdMobMenuAds_One},
        {"ShowInters2", &RemoteConfigurationSetting::MainMenuAds_Two,
         &RemoteConfigurationSetting::IsShowAdMobMenuAds_Two},
        {"ShowInters3", &RemoteConfigurationSetting::MainMenuAds_three,
         &RemoteConfigurationSetting::IsShowAdMobMenuAds_Three},
    };
    struct Setting {
        bool on, second, withAds, online;
        int mediationShows, secondShows;
    };
    // With the first switch off nothing is shown, whatever the second says. With it on, the second
    // picks the network: off gives one mediation show, on gives one show of the second network.
    // Being offline or having no ad manager brings both counts to 0.
    const Setting settings[] = {
        {false, false, true, true, 0, 0}, {false, true, true, true, 0, 0},
        {true, false, true, true, 1, 0},  {true, false, true, false, 0, 0},
        {true, false, false, true, 0, 0}, {true, true, true, true, 0, 1},
        {true, true, false, true, 0, 0},  {true, true, true, false, 0, 0},
    };
    for (const Button& b : buttons) {
        for (const Setting& s : settings) {
            SCOPED_TRACE(std::string(b.name) + (s.on ? " on" : " off") +
                         (s.second ? ", second network" : ", mediation") +
                         (s.withAds ? ", ad manager" : ", no ad manager") +
                         (s.online ? ", online" : ", offline"));
            AdsWorld w(s.withAds);
            // The menu opens before the switches are written, so the press has to read their
            // current values and cannot rely on ones taken at start.
            w.Open("MainMenu");
            *b.on = s.on;
            *b.secondNetwork = s.second;
            w.SetOnline(s.online);
            int medBefore = s.withAds ? w.MediationShows() : 0;
            int secondBefore = s.withAds ? w.SecondNetworkShows() : 0;
            w.Press(b.name);
            // Gives an answer that comes some frames later time to reach the log before the counts
            // are compared.
            w.Step(kSettle);
            // Without an ad manager the case proves that the press and the following frames run
            // through; there are no counters to compare.
            if (!s.withAds) continue;
            EXPECT_EQ(w.MediationShows() - medBefore, s.mediationShows);
            EXPECT_EQ(w.SecondNetworkShows() - secondBefore, s.secondShows);
            // The second network's path notes the call even when offline, so the log tells a
            // refused call from one that was never made.
            if (s.on && s.second && !s.online) {
                EXPECT_TRUE(w.LogContains("QV >> Admob:iad:ShowCall:Offline"));
            }
        }
    }
}

TEST(ShopAds, VideoUnlockOwnsTheItemShownWhenTheRewardArrives) {
    // Watched is the plain case and needs no setup. Each other value names the one condition that
    // is changed before the press.
    enum class Ad { Watched, ClosedEarly, NotReady, Offline, NoAdManager };
    struct Case {
        const char* name;
        Ad ad;
        bool asked;
        bool unlocked;
        bool panel;
    };
    const Case cases[] = {
        {"watched", Ad::Watched, true, true, false},
        {"closed early", Ad::ClosedEarly, true, false, false},
        {"no video ready", Ad::NotReady, true, false, true},
        {"offline", Ad::Offline, false, false, false},
        {"no ad manager", Ad::NoAdManager, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w(c.ad != Ad::NoAdManager);
        PlayerPrefs::SetInt("Cash", 10);
        // Item 1 is a locked item, so an unlock shows up both in its stored key and in the select
        // button.
        w.OpenShopAt(1);
        if (c.ad == Ad::ClosedEarly) w.med().settings.ending = AdEnding::ClosedEarly;
        if (c.ad == Ad::NotReady) {
            // The loaded video went to an earlier show; the next load comes back empty.
            w.med().settings.fill = AdFill::Empty;
            AdsManager::instance->ShowRewardedVideo({});
            // The reload after the used-up video has to come back empty before the button is
            // pressed; otherwise a video could still be on its way.
            w.Step(kSettle);
        }
        if (c.ad == Ad::Offline) w.SetOnline(false);
        // Taken after the setup above, whose own show call would otherwise be counted as the
        // button's.
        int before = c.ad == Ad::NoAdManager ? 0 : w.RewardedShows();
        w.Press("watchVideo");
        if (c.ad != Ad::NoAdManager) {
            // A show call reaches the network for the watched and the early closed video. With no
            // video ready the request ends at the notice panel and no call is logged.
            EXPECT_EQ(w.RewardedShows() > before, c.asked && c.ad != Ad::NotReady);
            // Read straight after the press, before any frame runs, so the panel must open at
            // once.
            EXPECT_EQ(w.NoAdPanel(), c.panel);
        }
        // The reward arrives during these frames, so the unlock can be checked only after them.
        w.Step(kSettle);
        EXPECT_EQ(PlayerPrefs::GetInt("ShovelUnlocked1", 0) == 1, c.unlocked);
        EXPECT_EQ(w.Active("SelectBtn"), c.unlocked);
        EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 10) << "an unlock never costs coins";
    }
}

TEST(ShopAds, RewardUnlocksTheItemBrowsedToWhileTheVideoPlayed) {
    AdsWorld w;
    w.OpenShopAt(1);
    // No frame runs between this press and the next one, so the shop has already moved to item 2
    // when the reward comes.
    w.Press("watchVideo");
    w.Press("NextModleBtn");  // item 2 shows when the reward comes in
    w.Step(kSettle);
    // The reward is not tied to the item shown at the press: item 1 stays locked and item 2 is
    // unlocked.
    EXPECT_EQ(PlayerPrefs::GetInt("ShovelUnlocked1", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ShovelUnlocked2", 0), 1);
    EXPECT_TRUE(w.Active("SelectBtn"));
}

TEST(CutsceneAds, SkipWithARewardFinishesTheCutsceneForTheStoredMode) {
    struct Case {
        int mode;
        const char* scene;
    };
    for (Case c : {Case{0, "School Env"}, Case{2, "Tease"}}) {
        SCOPED_TRACE(c.mode);
        AdsWorld w;
        // The mode is stored before the cutscene opens. The finish uses it to choose the play
        // scene: 0 leads to the school, 2 to the tease scene.
        PlayerPrefs::SetInt("SelectedMode", c.mode);
        w.Open("CutsceneRun");
        w.Press("StartBtn");
        w.RunFor(1);
        w.Press("SkipCutscene");
        // Long enough for the reward, but well short of the two-second load delay, so the overlay
        // is up while the scene is still the cutscene.
        w.Step(kSettle);
        EXPECT_TRUE(w.Active("Loading"));
        EXPECT_EQ(w.SceneName(), "CutsceneRun");
        w.RunFor(2);
        EXPECT_EQ(w.SceneName(), c.scene) << "skipped past \"Cutscene\" as well";
    }
}

TEST(CutsceneAds, SkipWithoutAVideoOrOfflineLeavesTheCutscenePlaying) {
    enum class Ad { NotReady, Offline, ClosedEarly, NoAdManager };
    struct Case {
        const char* name;
        Ad ad;
        bool panel;
    };
    const Case cases[] = {
        {"no video ready", Ad::NotReady, true},
        {"offline", Ad::Offline, false},
        {"closed early", Ad::ClosedEarly, false},
        {"no ad manager", Ad::NoAdManager, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w(c.ad != Ad::NoAdManager);
        if (c.ad == Ad::NotReady) {
            w.med().settings.fill = AdFill::Empty;
            // Uses up the video that is already loaded. The load that follows meets the empty
            // fill, so the skip finds nothing to show.
            AdsManager::instance->ShowRewardedVideo({});
            w.Step(kSettle);
        }
        if (c.ad == Ad::Offline) w.SetOnline(false);
        if (c.ad == Ad::ClosedEarly) w.med().settings.ending = AdEnding::ClosedEarly;
        w.Open("CutsceneRun");
        w.Press("StartBtn");
        w.Press("SkipCutscene");
        if (c.ad != Ad::NoAdManager) {
            EXPECT_EQ(w.NoAdPanel(), c.panel);
        }
        // Three seconds is longer than the two-second delay of a finish, so a finish started by
        // mistake would have changed the scene by now.
        w.RunFor(3);
        EXPECT_FALSE(w.Active("Loading"));
        EXPECT_EQ(w.SceneName(), "CutsceneRun");
        // Together with the three seconds above this makes 10.5 s, enough for the timeline to end
        // by itself and lead to the next cutscene scene.
        w.RunFor(7.5f);
        EXPECT_EQ(w.SceneName(), "Cutscene") << "the timeline plays to its own end";
    }
}

TEST(CutsceneAds, FinishShowsTheSecondNetworksInterstitialOnlyWhenItsSwitchIsOn) {
    struct Case {
        bool four, withAds, online;
        int secondShows;
    };
    // One show needs all three: the switch, an ad manager and a connection. Each case after the
    // first lacks at least one of them.
    const Case cases[] = {
        {true, true, true, 1},  {false, true, true, 0},  {true, true, false, 0},
        {true, false, true, 0}, {false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.four ? "switch on" : "switch off") +
                     (c.withAds ? ", ad manager" : ", no ad manager") +
                     (c.online ? ", online" : ", offline"));
        AdsWorld w(c.withAds);
        // Written after the world has started, so that the start and its remote fetch cannot
        // replace the value.
        RemoteConfigurationSetting::MainMenuAds_four = c.four;
        w.SetOnline(c.online);
        w.Open("Cutscene");
        int secondBefore = c.withAds ? w.SecondNetworkShows() : 0;
        int medBefore = c.withAds ? w.MediationShows() : 0;
        // Calls the finish directly, so neither the start button nor a timeline's end plays a part
        // in the result.
        w.Find<game::CutsceneCompletion>("Cutscene1")->CutsceneComplete();
        EXPECT_TRUE(w.Active("Loading"));
        if (c.withAds) {
            EXPECT_EQ(w.SecondNetworkShows() - secondBefore, c.secondShows);
            EXPECT_EQ(w.MediationShows(), medBefore) << "never the mediation network";
        }
        // The play scene loads 2 s after the finish, whatever the interstitial did.
        w.RunFor(1.9f);
        EXPECT_EQ(w.SceneName(), "Cutscene");
        w.RunFor(0.2f);
        EXPECT_EQ(w.SceneName(), "School Env");
    }
}

// A rewarded skip close to a timeline's end, whichever comes first of the reward and the
// timeline's own end signal: the finish runs once, it stops every timeline of the scene, and the
// child lands in one scene only.
TEST(CutsceneAds, ASkipNearATimelinesEndFinishesOnceAndStopsTheTimelines) {
    constexpr float kFrame = 1.0f / 60;
    struct Case {
        const char* name;
        const char* scene;
        const char* timeline;  // the object of the timeline playing when the skip is pressed
        float left;            // seconds of that timeline left then
        const char* end;       // the scene the child lands in
        int finishes;          // interstitial show calls of the finish
    };
    // The end of the first timeline in "Cutscene" leads on to the second, so a late reward still
    // has something to finish. The end of the second is itself a finish, and the reward after it
    // must not add another.
    const Case cases[] = {
        {"\"CutsceneRun\", 0.5 s before its end", "CutsceneRun", "Cutscene1", 0.5f, "School Env",
         1},
        // The end signal comes before the reward, which then has no cutscene left to finish.
        {"\"CutsceneRun\", a frame before its end", "CutsceneRun", "Cutscene1", kFrame, "Cutscene",
         0},
        {"the first timeline of \"Cutscene\", 0.5 s before its end", "Cutscene", "Cutscene1", 0.5f,
         "School Env", 1},
        {"the first timeline of \"Cutscene\", a frame before its end", "Cutscene", "Cutscene1",
         kFrame, "School Env", 1},
        {"the second timeline, 0.5 s before its end", "Cutscene", "nextCutsceneObj", 0.5f,
         "School Env", 1},
        {"the second timeline, a frame before its end", "Cutscene", "nextCutsceneObj", kFrame,
         "School Env", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        RemoteConfigurationSetting::MainMenuAds_four = true;
        w.Open(c.scene);
        w.Press("StartBtn");
        // Gives the timeline when it exists and is playing, otherwise null. It is looked up anew
        // on every call because the second timeline starts later than the first.
        auto playing = [&] {
            auto* t = w.Find<TimelinePlayer>(c.timeline);
            return t && t->isPlaying() ? t : nullptr;
        };
        // The guard of 1200 frames, 20 s at 60 frames a second, keeps a timeline that never gets
        // near its end from hanging the test.
        for (int guard = 0; guard < 60 * 20; ++guard) {
            TimelinePlayer* t = playing();
            // The small tolerance absorbs rounding in the summed frame times. Without it the
            // one-frame cases could step once more and miss the last frame.
            if (t && t->duration - t->time() <= c.left + 1e-4) break;
            w.Step();
        }
        // Ends the test if the timeline is no longer playing, since the skip would then not be
        // close to its end at all.
        ASSERT_TRUE(playing());
        // Each finish logs this call once while the switch is on, so the difference from here
        // counts the finishes.
        int finishesBefore = w.LogCount("QV >> Admob:iad:ShowCall");
        w.Press("SkipCutscene");
        // A name is added only when the scene changes. A second landing would therefore appear as
        // a third entry and fail the comparison with start and end.
        std::vector<std::string> scenes{w.SceneName()};
        bool playedOn = false;
        // Four seconds cover the reward and the two-second load, and leave time for a wrong second
        // load to show itself.
        for (int frame = 0; frame < 60 * 4; ++frame) {
            w.Step();
            if (scenes.back() != w.SceneName()) scenes.push_back(w.SceneName());
            // Looks at the timelines only while the overlay is up in the starting scene, which is
            // the time between the finish and the load.
            if (w.SceneName() == c.scene && w.Active("Loading"))
                for (TimelinePlayer* t : FindObjectsOfType<TimelinePlayer>())
                    playedOn = playedOn || t->isPlaying();
        }
        EXPECT_EQ(scenes, (std::vector<std::string>{c.scene, c.end}));
        EXPECT_EQ(w.LogCount("QV >> Admob:iad:ShowCall") - finishesBefore, c.finishes);
        EXPECT_FALSE(playedOn) << "a timeline played on behind the finish";
    }
}

}  // namespace
