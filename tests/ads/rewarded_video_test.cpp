// The rewarded video: its request matrix, the no-ad panel and the reward event.
#include "ads_fixture.hpp"

using namespace platform;
using game::AdsManager;

namespace ads_testing {
namespace {

TEST(AdsRewardedVideo, RequestMatrix) {
    using Ad = AdsWorld::AdCase;
    struct Case {
        const char* name;
        Ad ad;
        int rewards;       // runs of the new callback
        bool slotIsNew;    // the slot holds the new callback afterwards
        bool panel;        // the no-ad panel came up
        bool loadStarted;  // a load went out because of the request or the ad's end
        bool skipResume;   // the next resume app-open ad is skipped
        const char* line;
    };
    const Case cases[] = {
        {"offline", Ad::Offline, 0, false, true, false, false, nullptr},
        {"not ready", Ad::NotReady, 0, false, true, true, false, "Reward AppLovin Not Loaded"},
        {"watched", Ad::Watched, 1, true, false, true, true, "Rewarded ad received reward"},
        {"closed early", Ad::ClosedEarly, 0, true, false, true, true, "Rewarded ad dismissed"},
        {"display fails", Ad::DisplayFails, 0, true, false, true, false,
         "Rewarded ad failed to display with error code: -23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld a;
        RewardCaller* previous = a.ArrangeRewardedRequest(MediationFormat::Rewarded, c.ad);
        AdsManager::OppenApp_Not_Shown = false;
        int loadsBefore = a.med().log().Count("LoadRewardedAd");
        Time::SetTimeScale(0);

        a.ads->ShowRewardedVideo(a.caller->Callback());
        EXPECT_EQ(a.PanelUp(), c.panel);
        a.w.Step(AdsWorld::kSettle);

        EXPECT_EQ(a.caller->rewards, c.rewards);
        EXPECT_EQ(previous->rewards, 0);
        if (c.rewards > 0) {
            EXPECT_EQ(a.caller->timeScaleAtReward, 1) << "unpaused before the reward runs";
        }
        EXPECT_EQ(a.med().log().Count("LoadRewardedAd") > loadsBefore, c.loadStarted);
        EXPECT_EQ(AdsManager::OppenApp_Not_Shown, c.skipResume);
        if (c.line) {
            EXPECT_TRUE(a.w.LogContains(c.line));
        }
        int before = a.caller->rewards;
        AdsManager::NotifyReward();
        EXPECT_EQ(a.caller->rewards - before, c.slotIsNew ? 1 : 0);
        EXPECT_EQ(previous->rewards, c.slotIsNew ? 0 : 1);
        // The panel goes 1 s of game time after it came up.
        Time::SetTimeScale(1);
        a.w.RunFor(1.1f);
        EXPECT_FALSE(a.PanelUp());
    }
}

TEST_F(AdsTest, RewardedVideoNeverTouchesTheInterstitialsRewardFlag) {
    BuildAndStart();
    AdsManager::interReward = true;
    ads->ShowRewardedVideo(caller->Callback());
    w.Step(kSettle);
    EXPECT_TRUE(AdsManager::interReward);
    EXPECT_EQ(caller->rewards, 1);
}

TEST_F(AdsTest, RewardedVideoShowsEvenBelowTheMemoryGate) {
    BuildAndStart(512);
    ads->ShowRewardedVideo(caller->Callback());
    w.Step(kSettle);
    EXPECT_EQ(caller->rewards, 1);
}

TEST_F(AdsTest, TheSlotKeepsTheLastCallbackAfterThePayment) {
    BuildAndStart();
    ads->ShowRewardedVideo(caller->Callback());
    w.Step(kSettle);
    EXPECT_EQ(caller->rewards, 1);
    // A second reward event without a new request pays the same callback again.
    med().Rewarded.OnAdReceivedRewardEvent.Invoke(kRewarded, MediationReward{}, MediationAdInfo{});
    EXPECT_EQ(caller->rewards, 2);
}

}  // namespace
}  // namespace ads_testing
