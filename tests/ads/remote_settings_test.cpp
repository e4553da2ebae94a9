// The remote settings: class defaults, the start sequence, the fetch-completed handler and
// what it hands to the ad manager.
#include "ads_fixture.hpp"
#include "shell/spash.hpp"

using namespace platform;
using game::AdsManager;
using game::RemoteConfigurationSetting;
using R = RemoteConfigurationSetting;

namespace ads_testing {
namespace {

// Tests arrange the simulated services first, then call Build, then step frames: the core's start,
// the fetch and the completed handler run across those frames, so nothing can be read right after
// Build.
class RemoteSettingsTest : public ::testing::Test {
  protected:
    SimulatedRemoteConfig& remote() { return RemoteConfigState(); }
    SimulatedMediation& med() { return MediationState(); }

    /// The splash's pair: an ad manager and the remote settings that start it.
    void Build(bool withManager = true) {
        w.LoadFixture([this, withManager](Scene&) {
            GameObject* root = scenes::NewObject("AdsManager");
            ads = root->AddComponent<AdsManager>();
            settings = scenes::NewObject("RemoteConfigurationSetting", root->transform())
                           ->AddComponent<RemoteConfigurationSetting>();
            // With withManager false the AdsManager component is still in the scene; only the
            // settings' field stays unset. That shows the settings start the manager they were
            // given and do not look one up.
            if (withManager) settings->ads_Manager = ads.get();
        });
    }
    void Serve(RemoteConfiguration config) { remote().settings.served = std::move(config); }

    testing_support::TestWorld w;
    Ref<AdsManager> ads;
    Ref<RemoteConfigurationSetting> settings;
};

// First shows that ResetStatics undoes changed values (GamePlayAdTime goes 5 to 70), then that a
// completed fetch writes the statics again.
TEST_F(RemoteSettingsTest, ClassDefaultsHoldUntilAFetchCompletes) {
    R::IsPauesAds = true;
    R::GamePlayAdTime = 5;
    R::ResetStatics();
    EXPECT_FALSE(R::IsPauesAds);
    EXPECT_TRUE(R::IsFailAds);
    EXPECT_TRUE(R::IsCompleteAds);
    EXPECT_EQ(R::GamePlayAdTime, 70);
    EXPECT_EQ(R::AppOnenAdCounter, 2);
    // The served defaults are exactly the class defaults.
    Serve(R::ClassDefaults());
    Build();
    // Set to the opposite of the served value after Build, so the false read below can only come
    // from the completed fetch and not from the reset above.
    R::IsPauesAds = true;
    w.Step(30);
    EXPECT_FALSE(R::IsPauesAds);
    EXPECT_TRUE(R::IsFailAds);
    EXPECT_EQ(R::GamePlayAdTime, 70);
    EXPECT_EQ(R::IsShowAdMobMenuAds_Three, false);
    EXPECT_EQ(R::AppOnenAdCounter, 2);
    EXPECT_TRUE(settings->AdmobAppOpen);
    EXPECT_FALSE(settings->AdmobBanner);
}

// The latency of 10 frames applies to the core's start and again to the fetch, which spreads the
// sequence out: start requested by frame 1, fetch sent by frame 11, ad networks initialized by
// frame 23.
TEST_F(RemoteSettingsTest, NoAdNetworkStartsBeforeTheFetchCompletes) {
    remote().settings.latencyFrames = 10;
    Build();
    w.Step(1);
    EXPECT_EQ(remote().log().Count("InitializeAsync"), 1);
    EXPECT_EQ(remote().log().Count("FetchConfigs"), 0) << "the core's start is awaited first";
    w.Step(10);
    EXPECT_EQ(remote().log().Count("FetchConfigs"), 1);
    // The fetch has been sent but not answered here, so neither the SDK nor the log line may show
    // yet. Shortening the latency without changing the steps would break this check.
    EXPECT_EQ(med().log().Count("InitializeSdk"), 0);
    EXPECT_FALSE(w.LogContains("Initial Max AppLovin"));
    w.Step(12);
    EXPECT_EQ(med().log().Count("InitializeSdk"), 1);
    EXPECT_EQ(AdNetworkState().log().Count("Initialize"), 1);
    // Exactly one fetch for the run.
    w.RunFor(30);
    EXPECT_EQ(remote().log().Count("FetchConfigs"), 1);
}

// Only two keys are served. The handler still writes the settings whose keys are absent, so
// GamePlayAdTime drops from its class default 70 to 0 and IsFailAds from true to false.
TEST_F(RemoteSettingsTest, MissingKeysReadAsFalseOrZeroNotAsClassDefaults) {
    RemoteConfiguration config;
    config.Set("IsPauesAds", true);
    config.Set("PianoAdTimeInterval", 45.5);
    Serve(config);
    Build();
    w.Step(30);
    EXPECT_TRUE(R::IsPauesAds);
    EXPECT_FALSE(R::IsFailAds);
    EXPECT_FALSE(R::MainMenuAds_One);
    EXPECT_EQ(R::GamePlayAdTime, 0);
    // 45.5 has an exact binary form, so the stored double and the float compare equal without a
    // tolerance.
    EXPECT_EQ(R::PianoAdTimeInterval, 45.5f);
    EXPECT_EQ(R::AppOnenAdCounter, 0);
    EXPECT_EQ(ads->TempCounte, 1) << "a counter of 0 counts as 1";
    EXPECT_FALSE(settings->AdmobAppOpen) << "the construction default true is overwritten";
    EXPECT_FALSE(ads->isAdmobAppOpen);
    EXPECT_FALSE(ads->isAdmobBanner);
}

// No value is coerced across kinds: a string is not a bool even when it spells one, the integer 1
// is not true, and 2.5 is not cut to 2 for an integer setting. Whole numbers do widen to float
// settings.
TEST_F(RemoteSettingsTest, ValuesOfTheWrongTypeReadAsMissingKeysWithALine) {
    struct Case {
        const char* key;
        RemoteValue value;
        std::function<void()> check;
    };
    // Each row pairs a served value with a check that runs after the fetch. The checks read
    // statics only, which is why they need no captures.
    const Case cases[] = {
        {"IsGamePlayAds", std::string("yes"), [] { EXPECT_FALSE(R::IsGamePlayAds); }},
        {"IsFailAds", int64_t{1}, [] { EXPECT_FALSE(R::IsFailAds); }},
        {"GamePlayAdTime", std::string("soon"), [] { EXPECT_EQ(R::GamePlayAdTime, 0); }},
        {"TeaseInGameAdInterval", true, [] { EXPECT_EQ(R::TeaseInGameAdInterval, 0); }},
        {"AppOnenAdCounter", 2.5, [] { EXPECT_EQ(R::AppOnenAdCounter, 0); }},
        // Numbers that fit are read whichever way they were written.
        {"PianoAdTimeInterval", int64_t{30}, [] { EXPECT_EQ(R::PianoAdTimeInterval, 30); }},
        {"HeliAdTimeInterval", 12.25, [] { EXPECT_EQ(R::HeliAdTimeInterval, 12.25f); }},
    };
    RemoteConfiguration config;
    for (const Case& c : cases)
        config.Set(c.key, c.value);
    // Kept out of the table because its result is read from the manager instance, while the
    // table's checks capture nothing and see only statics.
    config.Set("AdmobBanner", std::string("true"));
    Serve(config);
    Build();
    w.Step(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.check();
    }
    EXPECT_FALSE(ads->isAdmobBanner);
    EXPECT_TRUE(w.LogContains("Remote setting \"GamePlayAdTime\" is string, not float"));
    EXPECT_TRUE(w.LogContains("Remote setting \"AppOnenAdCounter\" is float, not int"));
    EXPECT_TRUE(w.LogContains("Remote setting \"AdmobBanner\" is string, not bool"));
    // The two numeric rows that convert must log nothing, so a mismatch line always marks a value
    // that was dropped.
    EXPECT_FALSE(w.LogContains("\"PianoAdTimeInterval\""));
    EXPECT_FALSE(w.LogContains("\"HeliAdTimeInterval\""));
}

// Both choices are the reverse of the class defaults, where AdmobBanner is false and AdmobAppOpen
// true, so the manager's flags can match only if the fetched values were copied to it.
TEST_F(RemoteSettingsTest, TheNetworkChoicesReachTheManagerBeforeItStarts) {
    RemoteConfiguration config = R::ClassDefaults();
    config.Set("AdmobBanner", true);
    config.Set("AdmobAppOpen", false);
    Serve(config);
    Build();
    w.Step(40);
    EXPECT_TRUE(ads->isAdmobBanner);
    EXPECT_FALSE(ads->isAdmobAppOpen);
    // The second banner slot came from the second network from the first set-up on.
    EXPECT_FALSE(w.LogContains("Initialized Banner2"));
    EXPECT_EQ(AdNetworkState().log().Count("CreateBannerView"), 1);
}

// An error from the core's start does not end the sequence: the fetch is still sent and the ad
// system still starts.
TEST_F(RemoteSettingsTest, AFailedCoreStartStillFetches) {
    remote().settings.coreInitError = "no services";
    Build();
    w.Step(30);
    EXPECT_EQ(remote().log().Count("FetchConfigs"), 1);
    EXPECT_TRUE(w.LogContains("Initial Max AppLovin"));
    EXPECT_FALSE(w.LogContains("no services")) << "the component's own log discards it";
}

// A fetch that fails on the way still raises the completed event, here with an empty
// configuration. The handler therefore runs as usual, zeroes the settings and starts the ads,
// unlike a fetch that could not be sent at all.
TEST_F(RemoteSettingsTest, AFailedFetchStillCompletesAndStartsTheAdSystem) {
    remote().settings.fetchFails = true;
    Build();
    w.Step(30);
    EXPECT_EQ(remote().fetchesCompleted(), 1);
    EXPECT_EQ(R::GamePlayAdTime, 0) << "nothing was fetched: every key is missing";
    EXPECT_TRUE(w.LogContains("Initial Max AppLovin"));
}

// When sending itself raises, the start routine ends and the completed handler never runs. That is
// why GamePlayAdTime keeps 70 here, where a failed but completed fetch leaves 0.
TEST_F(RemoteSettingsTest, AFetchThatCannotBeSentIsLoggedAndNotRetried) {
    remote().settings.fetchRaises = true;
    // Announced before Build, because the error is raised while the frames below run.
    w.ExpectErrorContaining("the remote configuration request could not be sent");
    Build();
    w.RunFor(10);
    EXPECT_TRUE(w.LogContains("RemoteConfigurationSetting.routine"));
    EXPECT_EQ(remote().log().Count("FetchConfigs"), 1);
    EXPECT_EQ(med().log().Count("InitializeSdk"), 0) << "no fetch, no ads";
    EXPECT_EQ(R::GamePlayAdTime, 70);
}

// The handler stays subscribed after the first completion, so a fetch sent by anyone runs it
// again.
TEST_F(RemoteSettingsTest, EveryCompletedFetchStartsTheAdSystemAgain) {
    Build();
    w.Step(30);
    RemoteConfiguration later;
    later.Set("GamePlayAdTime", 20.0);
    Serve(later);
    // Sent straight through the service, not by the component. The later configuration holds one
    // key, so GamePlayAdTime becomes 20 while IsFailAds falls back to false.
    remote().FetchConfigs(R::UserAttributes{}, R::AppAttributes{});
    w.Step(30);
    EXPECT_EQ(w.LogCount("Initial Max AppLovin"), 2);
    EXPECT_EQ(R::GamePlayAdTime, 20);
    EXPECT_FALSE(R::IsFailAds);
    // Started twice, the manager still reports each impression once.
    ads->ShowInterstitial();
    w.Step(30);
    // Two starts must not leave two sets of ad callbacks: a doubled subscription would show up
    // here as two impressions, two revenue reports and two dismissed lines.
    EXPECT_EQ(AnalyticsState().Count("ad_impression"), 1);
    EXPECT_EQ(AdRevenueState().reports().size(), 1u);
    EXPECT_EQ(w.LogCount("Interstitial dismissed"), 1);
}

TEST_F(RemoteSettingsTest, WithoutAnAdManagerTheSettingsAreCopiedAndNoAdStarts) {
    RemoteConfiguration config;
    config.Set("GamePlayAdTime", 33.0);
    Serve(config);
    Build(false);
    w.Step(30);
    EXPECT_EQ(R::GamePlayAdTime, 33);
    EXPECT_EQ(med().log().Count("InitializeSdk"), 0);
}

// At a latency of 8 frames, 10 frames are enough to send the fetch but not to complete it, so the
// component is destroyed while the answer is still pending.
TEST_F(RemoteSettingsTest, ADestroyedComponentLeavesTheFetchEvent) {
    remote().settings.latencyFrames = 8;
    Build();
    w.Step(10);  // subscribed, fetch sent
    ASSERT_EQ(remote().FetchCompleted.size(), 1u);
    // The settings sit on a child object, so the manager on the root survives. No ad start below
    // is therefore due to the missing handler, not to a missing manager.
    Object::Destroy(settings->gameObject());
    w.Step(20);
    // The service still finishes its fetch. With no subscriber left, the statics keep their class
    // defaults.
    EXPECT_EQ(remote().fetchesCompleted(), 1);
    EXPECT_TRUE(remote().FetchCompleted.empty());
    EXPECT_EQ(R::GamePlayAdTime, 70);
    EXPECT_FALSE(w.LogContains("Initial Max AppLovin"));
}

// Runs the real game build in place of the small fixture scene, so it checks how the splash scene
// wires the objects together.
TEST(RemoteSettingsInTheGame, SplashHoldsTheKeptPairAndStartsAdsWhetherOrNotConsentIsGiven) {
    testing_support::TestWorld w;
    w.UseGameBuild();
    w.app().Start();
    w.Step();
    auto* settings = platform::FindObjectOfType<RemoteConfigurationSetting>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->ads_Manager.get(), AdsManager::instance.get());
    EXPECT_NE(AdsManager::instance->NoAdLoaded.get(), nullptr);
    // Objects held in fields carry the fields' names, so scripts can name them.
    EXPECT_EQ(AdsManager::instance->gameObject()->name(), "ads_Manager");
    EXPECT_EQ(AdsManager::instance->NoAdLoaded->name(), "NoAdLoaded");
    auto* splash = platform::FindObjectOfType<game::Spash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Loading->name(), "Loading");
    EXPECT_EQ(splash->Privicy->name(), "Privicy");
    EXPECT_EQ(PlayerPrefs::GetInt("gdprok"), 0);
    w.Step(30);
    EXPECT_TRUE(w.LogContains("Initial Max AppLovin"));
    EXPECT_TRUE(MediationState().consent());
    // Ad identifiers come from the build's settings and never reach the log.
    for (const auto& line : w.LogLines())
        EXPECT_EQ(line.find("placeholder"), std::string::npos) << line;
    // The pair must outlive the scene change. Finding the same settings pointer afterwards shows
    // that the object was kept and not built anew.
    SceneManager::LoadScene("MainMenu");
    w.Step(2);
    EXPECT_TRUE(settings == platform::FindObjectOfType<RemoteConfigurationSetting>());
    ASSERT_TRUE(AdsManager::instance);
    EXPECT_FALSE(AdsManager::instance->NoAdLoaded->activeSelf());
}

}  // namespace
}  // namespace ads_testing
