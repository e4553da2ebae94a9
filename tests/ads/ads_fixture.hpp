// A small ad world for the ad manager's tests: one kept ad manager with its no-ad panel and
// known ad-unit identifiers over the simulated services, and a caller that owns reward
// callbacks and notes what it saw when one ran.
#pragma once

#include <gtest/gtest.h>

#include "ads/ads_manager.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "platform/services/ad_network.hpp"
#include "platform/services/ad_revenue.hpp"
#include "platform/services/mediation.hpp"
#include "platform/services/remote_config.hpp"
#include "scenes/builder.hpp"
#include "support/test_world.hpp"

namespace ads_testing {

/// Owns reward callbacks, as a shop or a game controller does.
class RewardCaller : public platform::Behaviour {
    PLATFORM_COMPONENT(RewardCaller)
    int rewards = 0;
    /// The time scale when the last reward ran (-1: never ran).
    float timeScaleAtReward = -1;
    void GiveReward() {
        ++rewards;
        timeScaleAtReward = platform::Time::timeScale();
    }
    game::RewardUserDelegate Callback() { return {this, &RewardCaller::GiveReward}; }
};

inline constexpr const char* kBanner1 = "unit-banner-1";
inline constexpr const char* kBanner2 = "unit-banner-2";
inline constexpr const char* kMRec = "unit-mrec";
inline constexpr const char* kInter = "unit-inter";
inline constexpr const char* kRewarded = "unit-rewarded";
inline constexpr const char* kAppOpen = "unit-app-open";
inline constexpr const char* kAdmobBanner = "second-banner";
inline constexpr const char* kAdmobInter = "second-inter";
inline constexpr const char* kAdmobAppOpen = "second-app-open";

/// What the scene sets on the ad manager before it wakes.
struct SceneValues {
    bool isShowBanner = false;
    game::AdsManager::BannerPos admobBannerPos = game::AdsManager::BannerPos::Top;
    game::AdsManager::BannerSize admobBannerSize = game::AdsManager::BannerSize::Small;
};

/// One run with the ad manager; tests that need a fresh run per table row make their own.
class AdsWorld {
  public:
    /// Frames enough for any simulated answer chain to arrive.
    static constexpr int kSettle = 20;

    platform::SimulatedMediation& med() { return platform::MediationState(); }
    platform::SimulatedAdNetwork& second() { return platform::AdNetworkState(); }
    platform::SimulatedAdRevenue& revenue() { return platform::AdRevenueState(); }
    platform::SimulatedAnalytics& analytics() { return platform::AnalyticsState(); }

    /// Builds the ad manager (and a reward caller) in a fixture scene on a device with
    /// `memoryMB` of memory. Once per test: the fixture scene keeps its first builder.
    void Build(int memoryMB = 4096, SceneValues values = {}) {
        w.app().device().systemMemoryMB = memoryMB;
        // Shown ads leave the focus alone; the tests about focus give it to the ads again.
        med().settings.fullScreenTakesFocus = false;
        second().settings.fullScreenTakesFocus = false;
        w.LoadFixture([this, values](platform::Scene&) {
            platform::GameObject* root = scenes::NewObject("AdsManager");
            auto* a = root->AddComponent<game::AdsManager>();
            a->LovinBanner = kBanner1;
            a->LovinBanner2 = kBanner2;
            a->LovinMRec = kMRec;
            a->LovinInterstitial = kInter;
            a->LovinRewarded = kRewarded;
            a->LovinAppOpen = kAppOpen;
            a->MaxSdkKey = "secret-key";
            a->ADMOB_ID.ADMOB_BANNER_AD_ID = kAdmobBanner;
            a->ADMOB_ID.ADMOB_INTERTITIAL_AD_ID = kAdmobInter;
            a->ADMOB_ID.ADMOB_AppOpen_AD_ID = kAdmobAppOpen;
            a->isShowBanner = values.isShowBanner;
            a->_AdmobBannerPos = values.admobBannerPos;
            a->_AdmobBannerSize = values.admobBannerSize;
            a->NoAdLoaded = scenes::NewObject("NoAdLoaded", root->transform(), false);
            ads = a;
            caller = scenes::NewObject("Caller")->AddComponent<RewardCaller>();
        });
    }
    /// Builds the manager and starts both networks, letting every first load come back; the
    /// first-open app-open ad of the mediation network shows and pays one impression.
    void BuildAndStart(int memoryMB = 4096, SceneValues values = {}) {
        Build(memoryMB, values);
        ads->InitializeMaxlovin();
        w.Step(kSettle);
    }
    void SetOnline(bool online) {
        w.app().device().reachability =
            online ? platform::NetworkReachability::ReachableViaCarrierDataNetwork
                   : platform::NetworkReachability::NotReachable;
    }
    bool PanelUp() { return ads->NoAdLoaded && ads->NoAdLoaded->activeSelf(); }
    /// A second caller, whose callback a test puts in the reward slot beforehand.
    RewardCaller* MakeOtherCaller() {
        return platform::GameObject::New("OtherCaller")->AddComponent<RewardCaller>();
    }

    /// How a rewarded request's ad turns out in the request tables.
    enum class AdCase { Offline, NotReady, Watched, ClosedEarly, DisplayFails };
    /// Builds and starts the networks with the first load of `format` (a MediationFormat name)
    /// coming back as `ad` asks, puts another caller's callback in the reward slot and sets the
    /// network up so the ad ends as `ad` says; a load started from now on succeeds. Returns that
    /// other caller.
    RewardCaller* ArrangeRewardedRequest(const char* format, AdCase ad) {
        Build();
        if (ad == AdCase::NotReady) med().settings.fillByFormat[format] = platform::AdFill::Empty;
        ads->InitializeMaxlovin();
        w.Step(kSettle);
        RewardCaller* previous = MakeOtherCaller();
        game::AdsManager::NotifyReward = previous->Callback();
        if (ad == AdCase::Offline) SetOnline(false);
        if (ad == AdCase::ClosedEarly) med().settings.ending = platform::AdEnding::ClosedEarly;
        if (ad == AdCase::DisplayFails) med().settings.displayFails = true;
        med().settings.fillByFormat.clear();
        return previous;
    }

    testing_support::TestWorld w;
    platform::Ref<game::AdsManager> ads;
    platform::Ref<RewardCaller> caller;
};

class AdsTest : public ::testing::Test, public AdsWorld {};

}  // namespace ads_testing
