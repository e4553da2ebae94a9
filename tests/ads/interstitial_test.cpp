// The mediation interstitial with its rewarded use, load retries, and the second network's
// interstitial.
#include <cmath>
#include <functional>

#include "ads_fixture.hpp"

using namespace platform;
using game::AdsManager;

namespace ads_testing {
namespace {

/// Seconds between consecutive calls of `operation`, less the SDK's answer time.
std::vector<int> RetryDelays(const ServiceCallLog& log, const char* operation, int latency,
                             float dt) {
    // Collects the frames in call order. With n calls there are n - 1 delays, and fewer than two
    // calls give an empty list.
    std::vector<uint64_t> frames;
    for (const auto& c : log.calls())
        if (c.operation == operation) frames.push_back(c.frame);
    std::vector<int> delays;
    // The answer time is taken off because the wait only starts once the failure has arrived. At
    // 60 frames a second, a gap of the latency plus 120 frames gives 2; rounding absorbs a frame
    // of slack.
    for (size_t i = 1; i < frames.size(); ++i)
        delays.push_back(static_cast<int>(
            std::lround(static_cast<double>(frames[i] - frames[i - 1] - latency) * dt)));
    return delays;
}

TEST(AdsRetry, FailedLoadsBackOffUpToSixtyFourSecondsAndResetAfterASuccess) {
    struct Format {
        const char* name;
        const char* loadCall;
        const char* format;
        std::function<void(AdsWorld&)> consume;  // shows the loaded ad so that it reloads
        // Points to the manager's retry counter for this format, so one loop body can read either
        // counter through `.*`.
        int32_t AdsManager::*attempts;
    };
    const Format formats[] = {
        {"interstitial", "LoadInterstitial", MediationFormat::Interstitial,
         [](AdsWorld& a) { a.ads->ShowInterstitial(); }, &AdsManager::interstitialRetryAttempt},
        {"rewarded video", "LoadRewardedAd", MediationFormat::Rewarded,
         [](AdsWorld& a) { a.ads->ShowRewardedVideo(a.caller->Callback()); },
         &AdsManager::rewardedRetryAttempt},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        AdsWorld a;
        a.Build();
        a.med().settings.fillByFormat[f.format] = AdFill::Fail;
        a.ads->InitializeMaxlovin();
        // Ten failures in a row: the waits grow to 64 s and stay there; nothing loops.
        a.w.RunFor(400);
        const int latency = a.med().settings.latencyFrames;
        // The ten waits add up to 62 + 5 * 64 = 382 s and an eleventh would end only at 446 s, so
        // a run of 400 s gives exactly ten entries.
        EXPECT_EQ(RetryDelays(a.med().log(), f.loadCall, latency, a.w.dt),
                  (std::vector<int>{2, 4, 8, 16, 32, 64, 64, 64, 64, 64}));
        EXPECT_TRUE(
            a.w.LogContains(std::string(f.format == MediationFormat::Interstitial ? "Interstitial"
                                                                                  : "Rewarded ad") +
                            " failed to load with error code: -1"));
        // A success resets the count: the next failure waits 2 s again.
        a.med().settings.fillByFormat[f.format] = AdFill::Fill;
        // A wait of up to 64 s may still be running when the fill changes. 65 s let that retry go
        // out and be answered.
        a.w.RunFor(65);
        EXPECT_EQ((*a.ads).*f.attempts, 0);
        a.med().settings.fillByFormat[f.format] = AdFill::Fail;
        // The loads so far end with the successful one. The reload after the show adds entry
        // `before`, whose length depends on when the ad was shown, so the first true retry wait is
        // entry `before + 1`.
        size_t before = RetryDelays(a.med().log(), f.loadCall, latency, a.w.dt).size();
        f.consume(a);
        a.w.RunFor(10);
        auto delays = RetryDelays(a.med().log(), f.loadCall, latency, a.w.dt);
        // Guards the index used below, and fails if the reload or its retry did not happen within
        // the 10 s.
        ASSERT_GE(delays.size(), before + 2);
        EXPECT_EQ(delays[before + 1], 2);
    }
}

TEST_F(AdsTest, NothingIsRetriedWhileOffline) {
    Build();
    med().settings.fill = AdFill::Fail;
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    // The connection is cut while a retry is already scheduled, so the test covers a wait in
    // progress and not just a failure that happens offline.
    ASSERT_TRUE(ads->IsInvoking("LoadInterstitial"));
    SetOnline(false);
    w.RunFor(300);
    EXPECT_EQ(med().log().Count("LoadInterstitial"), 1);
    EXPECT_EQ(med().log().Count("LoadRewardedAd"), 1);
    // The retry has come due and been dropped, not put off: no timer remains that would fire when
    // the connection returns. That is why a show request has to start the loading again.
    EXPECT_FALSE(ads->IsInvoking("LoadInterstitial"));
    EXPECT_FALSE(ads->IsInvoking("LoadRewardedVideo"));
    // The next show request starts the loads again.
    SetOnline(true);
    ads->ShowInterstitial();
    EXPECT_EQ(med().log().Count("LoadInterstitial"), 2);
}

TEST(AdsRewardedInterstitial, RequestMatrix) {
    using Ad = AdsWorld::AdCase;
    struct Case {
        const char* name;
        Ad ad;
        int rewards;       // runs of the new callback
        bool slotIsNew;    // the slot holds the new callback afterwards
        float timeScale;   // after the ad, the game having paused at 0 before
        bool loadStarted;  // a load went out because of the request
        const char* line;  // logged by the request
        int dismissedAt;   // the frame after the request in which the ad is dismissed (0: none)
    };
    // The stand-in answers every second frame: the ad displays, then it is closed early, or
    // watched to its end a step later.
    constexpr int kStep = 2;
    const Case cases[] = {
        {"offline", Ad::Offline, 0, false, 0, false, nullptr, 0},
        {"not ready", Ad::NotReady, 0, false, 0, true, "Rewarded Inters AppLovin Not Loaded", 0},
        {"watched", Ad::Watched, 1, true, 1, true, "Rewarded Inters AppLovin Will Display",
         3 * kStep},
        {"closed early", Ad::ClosedEarly, 1, true, 1, true, "Give Reward On Inter Dismissed",
         2 * kStep},
        {"display fails", Ad::DisplayFails, 0, true, 0, true,
         "Interstitial failed to display with error code: -23", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld a;
        // The reward slot already holds the `previous` callback before the request, which lets
        // each row tell whether the request replaced it.
        RewardCaller* previous = a.ArrangeRewardedRequest(MediationFormat::Interstitial, c.ad);
        int loadsBefore = a.med().log().Count("LoadInterstitial");
        size_t linesBefore = a.w.LogLines().size();
        // The pause is set by hand, so a time scale of 1 afterwards can only come from the ad's
        // dismissal. Where no ad was shown, the game's own pause has to stay at 0.
        Time::SetTimeScale(0);

        a.ads->ShowInterstitial(a.caller->Callback());
        // Stops one frame short of the dismissal, then takes the last step. The ad closed early is
        // dismissed at frame 2 * 2 = 4, so it must have paid nothing after 3 frames and once after
        // the fourth.
        if (c.dismissedAt > 0) {
            a.w.Step(c.dismissedAt - 1);
            EXPECT_EQ(a.caller->rewards, 0) << "still showing";
            a.w.Step();
            EXPECT_EQ(a.caller->rewards, 1) << "dismissed, whether watched or not";
        }
        a.w.Step(AdsWorld::kSettle);

        EXPECT_EQ(a.caller->rewards, c.rewards);
        EXPECT_EQ(previous->rewards, 0);
        if (c.rewards > 0) {
            EXPECT_EQ(a.caller->timeScaleAtReward, 0) << "the reward runs before the unpause";
        }
        // Has to be false after each outcome, a failed display included, so that the request
        // leaves no reward pending for a later plain interstitial.
        EXPECT_FALSE(AdsManager::interReward);
        EXPECT_EQ(Time::timeScale(), c.timeScale);
        EXPECT_EQ(a.med().log().Count("LoadInterstitial") > loadsBefore, c.loadStarted);
        if (c.line) {
            EXPECT_TRUE(a.w.LogContains(c.line));
        } else {
            EXPECT_EQ(a.w.LogLines().size(), linesBefore) << "nothing is logged";
        }
        // Which callback the slot holds now.
        int before = a.caller->rewards;
        // Calling the slot directly shows who owns it: either the new callback's count rises by
        // one, or the previous one's goes from 0 to 1. This comes last because it changes the
        // counts checked above.
        AdsManager::NotifyReward();
        EXPECT_EQ(a.caller->rewards - before, c.slotIsNew ? 1 : 0);
        EXPECT_EQ(previous->rewards, c.slotIsNew ? 0 : 1);
    }
}

TEST_F(AdsTest, AfterADisplayFailureThePlainInterstitialPaysNothing) {
    BuildAndStart();
    med().settings.displayFails = true;
    ads->ShowInterstitial(caller->Callback());
    w.Step(kSettle);
    // The second ad must really display and be dismissed, or the zero rewards would say nothing.
    // The slot still holds the caller's callback from the failed request, as the "display fails"
    // row of the matrix shows.
    med().settings.displayFails = false;
    ads->ShowInterstitial();
    w.Step(kSettle);
    EXPECT_TRUE(w.LogContains("Interstitial dismissed"));
    EXPECT_EQ(caller->rewards, 0);
    EXPECT_FALSE(w.LogContains("Give Reward On Inter Dismissed"));
}

TEST_F(AdsTest, PlainInterstitialUnpausesReloadsAndSkipsTheNextResumeAd) {
    BuildAndStart();
    // Fills the slot with a counting callback, so a reward paid by the plain show would be
    // noticed.
    AdsManager::NotifyReward = caller->Callback();
    Time::SetTimeScale(0);
    AdsManager::OppenApp_Not_Shown = false;
    // The start has already sent loads, so the reload after the ad closes is counted from here.
    int loads = med().log().Count("LoadInterstitial");
    ads->ShowInterstitial();
    EXPECT_TRUE(w.LogContains("Inters AppLovin Will Display"));
    w.Step(kSettle);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(caller->rewards, 0) << "the plain show leaves the reward slot alone";
    EXPECT_TRUE(AdsManager::OppenApp_Not_Shown);
    EXPECT_EQ(med().log().Count("LoadInterstitial"), loads + 1);
    EXPECT_TRUE(med().IsInterstitialReady(kInter));
}

TEST_F(AdsTest, ShowsDoNothingOfflineAndFindNoAdBeforeTheStart) {
    Build();
    SetOnline(false);
    const size_t linesBefore = w.LogLines().size();
    ads->ShowInterstitial();
    ads->ShowInterstitial(caller->Callback());
    ads->ShowSmallBanner();
    ads->ShowMediumBanner();
    // The manager is built but not started, so the mediation log is empty beforehand and a call
    // from one of the four shows would stand out.
    EXPECT_TRUE(med().log().calls().empty());
    EXPECT_EQ(w.LogLines().size(), linesBefore) << "the offline calls add no log line";
    // Online but before the start: the request finds nothing ready and only asks for a load.
    SetOnline(true);
    ads->ShowInterstitial();
    EXPECT_TRUE(w.LogContains("Inters AppLovin Not Loaded"));
    EXPECT_EQ(med().log().Count("LoadInterstitial"), 1);
    w.Step(kSettle);
    EXPECT_FALSE(med().IsInterstitialReady(kInter)) << "the SDK loads nothing before its start";
}

class AdmobInterstitialTest : public AdsTest {};

TEST_F(AdmobInterstitialTest, ShowsTheLoadedAdAndRequestsTheNextWhenItCloses) {
    BuildAndStart();
    EXPECT_EQ(AdsManager::iAdStatus, AdsManager::AdLoadingStatus::Loaded);
    EXPECT_TRUE(ads->IsInterstitialAdAvailable());
    Time::SetTimeScale(0);
    AdsManager::OppenApp_Not_Shown = false;
    // Mediation ads can report revenue during the start, so the check at the end compares with
    // this number and not with zero.
    size_t reports = revenue().reports().size();
    ads->ShowAdmobInterstitial();
    EXPECT_TRUE(w.LogContains("QV >> Admob:iad:WillDisplay"));
    w.Step(kSettle);
    EXPECT_TRUE(w.LogContains("QV >> Admob:Interstitial Ad open."));
    EXPECT_TRUE(w.LogContains("QV >> Admob:Interstitial Ad recorded an impression."));
    EXPECT_TRUE(
        w.LogContains("Interstitial ad received a paid event. (currency: USD, value: 2500"));
    EXPECT_TRUE(w.LogContains("QV >> Admob: Interstitial Ad closed."));
    EXPECT_TRUE(AdsManager::OppenApp_Not_Shown);
    // One load from the start and one sent when the shown ad closed.
    EXPECT_EQ(second().log().Count("LoadInterstitial"), 2);
    EXPECT_EQ(Time::timeScale(), 0) << "the second network never changes the time scale";
    EXPECT_EQ(revenue().reports().size(), reports) << "its paid events are only logged";
}

TEST_F(AdmobInterstitialTest, RequestsAreGated) {
    Build();
    second().settings.fill = AdFill::Empty;
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    EXPECT_TRUE(w.LogContains("QV >> Admob:Interstitial Ad failed to load with error: No fill."));
    EXPECT_EQ(AdsManager::iAdStatus, AdsManager::AdLoadingStatus::NoInventory);
    // Not retried on a timer; the next show asks again, and a second ask while one is out
    // does nothing.
    w.RunFor(120);
    // In two minutes the mediation formats would have retried several times, beginning after 2 s.
    // This interstitial stays at its first load.
    EXPECT_EQ(second().log().Count("LoadInterstitial"), 1);
    // The show finds no ad and sends the second load. The direct request follows in the same
    // frame, while that load is still unanswered, so the count stops at 2.
    ads->ShowAdmobInterstitial();
    EXPECT_TRUE(w.LogContains("QV >> Admob:Interstitial Ad No Inventory."));
    ads->LoadAdmobInterstitial();
    EXPECT_EQ(second().log().Count("LoadInterstitial"), 2);
    SetOnline(false);
    // Offline the show logs its line but sends no load, even though the last answer was empty and
    // a request would otherwise be due.
    ads->ShowAdmobInterstitial();
    EXPECT_TRUE(w.LogContains("QV >> Admob:iad:ShowCall:Offline"));
    w.Step(kSettle);
    EXPECT_EQ(second().log().Count("LoadInterstitial"), 2);
}

TEST_F(AdmobInterstitialTest, ALoadWithNeitherAdNorErrorCountsAsNoInventory) {
    Build();
    // The callback arrives with both the ad and the error absent. It has to end in NoInventory all
    // the same: a status left at loading would hold back later requests as if one were still out.
    second().settings.answer = SimulatedAdNetwork::LoadAnswer::Nothing;
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    EXPECT_TRUE(w.LogContains("QV >> Admob:Interstitial Ad failed to load."));
    EXPECT_EQ(AdsManager::iAdStatus, AdsManager::AdLoadingStatus::NoInventory);
    EXPECT_FALSE(ads->IsInterstitialAdAvailable());
}

TEST_F(AdmobInterstitialTest, BelowTheMemoryGateNothingHappensAndNothingIsLogged) {
    BuildAndStart(1024);
    size_t lines = w.LogLines().size();
    ads->ShowAdmobInterstitial();
    // Above the gate an offline show logs "ShowCall:Offline". No line here shows that the memory
    // gate is checked before the connection.
    SetOnline(false);
    ads->ShowAdmobInterstitial();
    EXPECT_EQ(w.LogLines().size(), lines);
    EXPECT_EQ(second().log().Count("LoadInterstitial"), 0);
}

}  // namespace
}  // namespace ads_testing
