// What the menu, the shop and the cutscenes ask of the ad manager, under the remote switches,
// with and without an ad manager and a network.
#include <gtest/gtest.h>

#include "ads/ads_manager.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "shell/cutscene_completion.hpp"
#include "shell/main_menu_handler.hpp"
#include "shell_world.hpp"

using namespace platform;
using game::AdsManager;
using game::MainMenuHandler;
using game::RemoteConfigurationSetting;
using shell_testing::ShellWorld;

namespace {

constexpr const char* kMediationInterstitial = "Inters AppLovin Show Call";
constexpr const char* kRewardedVideo = "Reward AppLovin Show Call";

// A run whose ad manager lives on a kept object, as the splash scene leaves it.
class AdsWorld : public ShellWorld {
  public:
    explicit AdsWorld(bool withAds = true) {
        if (!withAds) return;
        LoadFixture([](Scene&) {
            GameObject* g = GameObject::New("AdsManager");
            g->AddComponent<AdsManager>();
            Object::DontDestroyOnLoad(g);
        });
    }
    void SetOnline(bool online) {
        app().device().reachability = online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable;
    }
};

TEST(MenuAds, MenuFindsTheKeptAdManagerAndHidesTheMediumRectangleEvenOffline) {
    for (bool withAds : {true, false}) {
        SCOPED_TRACE(withAds ? "with an ad manager" : "without one");
        AdsWorld w(withAds);
        w.SetOnline(false);
        w.Open("MainMenu");
        EXPECT_EQ(static_cast<bool>(MainMenuHandler::Instance->mediation), withAds);
        EXPECT_EQ(w.LogCount("Hide MRec AppLovin"), withAds ? 1 : 0);
    }
}

TEST(MenuAds, InterstitialButtonsFollowTheirTwoSwitches) {
    struct Case {
        const char* button;
        bool* on;
        bool* secondNetwork;
    };
    const Case buttons[] = {
        {"ShowInters", &RemoteConfigurationSetting::MainMenuAds_One,
         &RemoteConfigurationSetting::IsShowAdMobMenuAds_One},
        {"ShowInters2", &RemoteConfigurationSetting::MainMenuAds_Two,
         &RemoteConfigurationSetting::IsShowAdMobMenuAds_Two},
        {"ShowInters3", &RemoteConfigurationSetting::MainMenuAds_three,
         &RemoteConfigurationSetting::IsShowAdMobMenuAds_Three},
    };
    struct Setting {
        bool on, second, withAds, online;
        bool mediationShown;
    };
    // Only a button that is on, not given to the second network, with an ad manager and a
    // network asks the mediation network; the second network's show tests its own gates.
    const Setting settings[] = {
        {false, false, true, true, false}, {false, true, true, true, false},
        {true, false, true, true, true},   {true, false, true, false, false},
        {true, false, false, true, false}, {true, true, true, true, false},
        {true, true, false, true, false},  {true, true, true, false, false},
    };
    for (const Case& b : buttons) {
        for (const Setting& s : settings) {
            SCOPED_TRACE(std::string(b.button) + (s.on ? " on" : " off") +
                         (s.second ? ", second network" : ", mediation") +
                         (s.withAds ? ", ad manager" : ", no ad manager") +
                         (s.online ? ", online" : ", offline"));
            AdsWorld w(s.withAds);
            w.Open("MainMenu");
            *b.on = s.on;
            *b.secondNetwork = s.second;
            w.SetOnline(s.online);
            w.Press(b.button);
            EXPECT_EQ(w.LogCount(kMediationInterstitial), s.mediationShown ? 1 : 0);
        }
    }
}

TEST(MenuAds, VideoUnlockAsksForARewardedVideoOnlyWithAnAdManagerAndANetwork) {
    struct Case {
        bool withAds, online, asked;
    };
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::string(c.withAds ? "ad manager" : "no ad manager") +
                     (c.online ? ", online" : ", offline"));
        AdsWorld w(c.withAds);
        w.SetOnline(c.online);
        w.Open("MainMenu");
        testing_support::FindAny("ShovelSelection")->SetActive(true);
        w.Press("NextModleBtn");
        w.Press("watchVideo");
        EXPECT_EQ(w.LogCount(kRewardedVideo), c.asked ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("ShovelUnlocked1", 0), 0) << "nothing without the reward";
        EXPECT_TRUE(w.Active("watchVideo"));
    }
}

TEST(CutsceneAds, SkipAsksForARewardedVideoOnlyWithAnAdManagerAndANetwork) {
    struct Case {
        bool withAds, online, asked;
    };
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::string(c.withAds ? "ad manager" : "no ad manager") +
                     (c.online ? ", online" : ", offline"));
        AdsWorld w(c.withAds);
        w.SetOnline(c.online);
        w.Open("CutsceneRun");
        w.Press("StartBtn");
        w.Press("SkipCutscene");
        EXPECT_EQ(w.LogCount(kRewardedVideo), c.asked ? 1 : 0);
        w.RunFor(3);
        EXPECT_EQ(w.SceneName(), "CutsceneRun") << "no reward, so the cutscene plays on";
        EXPECT_FALSE(w.Active("Loading"));
    }
}

TEST(CutsceneAds, FinishLoadsThePlaySceneTwoSecondsLaterWhateverTheInterstitialSwitch) {
    for (bool four : {true, false}) {
        for (bool online : {true, false}) {
            SCOPED_TRACE(std::string(four ? "switch on" : "switch off") +
                         (online ? ", online" : ", offline"));
            AdsWorld w;
            RemoteConfigurationSetting::MainMenuAds_four = four;
            w.SetOnline(online);
            w.Open("Cutscene");
            w.Find<game::CutsceneCompletion>("Cutscene1")->CutsceneComplete();
            EXPECT_TRUE(w.Active("Loading"));
            EXPECT_EQ(w.LogCount(kMediationInterstitial), 0) << "never the mediation network";
            w.RunFor(1.9f);
            EXPECT_EQ(w.SceneName(), "Cutscene");
            w.RunFor(0.2f);
            EXPECT_EQ(w.SceneName(), "School Env");
        }
    }
}

}  // namespace
