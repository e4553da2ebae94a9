// App-open ads of both networks: the first-open ad, the second network's batches, the focus
// gain that tries a resume ad, its 10 s gate, and what skips the next one.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads_fixture.hpp"

using namespace platform;
using namespace std::chrono_literals;
using game::AdsManager;

namespace ads_testing {
namespace {

// The number of entries in the list follows this prefix, for example "3" for a full batch of
// three. Tests look for the prefix alone or with the number added.
constexpr const char* kShowCall = "QV >> Admob: AppOpen Ad:ShowCall = ";

/// The log lines that start with `prefix`, in order.
std::vector<std::string> LinesStartingWith(AdsWorld& a, const std::string& prefix) {
    std::vector<std::string> out;
    // With start position 0, rfind can match at index 0 only, which makes this a plain prefix
    // test.
    for (const auto& line : a.w.LogLines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

/// The player leaves the app and comes back.
void Refocus(AdsWorld& a) {
    // No frame passes between loss and gain. Tests read the log right after this call, so they
    // count on the gain being handled inside SetFocus.
    a.w.app().SetFocus(false);
    a.w.app().SetFocus(true);
}

/// The frames at which `operation` was called, in order.
std::vector<uint64_t> FramesOf(const ServiceCallLog& log, const std::string& operation) {
    // Calls are kept in the order they were made, so an equal first and last frame means that a
    // whole batch went out in one frame.
    std::vector<uint64_t> out;
    for (const auto& c : log.calls())
        if (c.operation == operation) out.push_back(c.frame);
    return out;
}

class AppOpenTest : public AdsTest {
  protected:
    /// Builds the manager with app-open ads from the second network in batches of `counter`,
    /// full-screen ads taking the focus as on a device; the start is left to the test.
    void BuildWithAdmobAppOpen(int counter) {
        game::RemoteConfigurationSetting::AppOnenAdCounter = counter;
        Build();
        // The manager exists only after Build, so the flag cannot be set sooner. It has to be set
        // before the start, which sets up app-open ads for the chosen network.
        ads->isAdmobAppOpen = true;
        // Must follow Build, which switches this setting off for both networks.
        second().settings.fullScreenTakesFocus = true;
    }
};

// Each row starts a fresh world, sets the shared state by hand and raises one focus gain. Every
// gain must unpause the listener, whether or not an ad is tried.
TEST(AppOpenFocus, AGainUnpausesTheListenerAndTriesAResumeAdOnlyPastEveryGate) {
    struct Case {
        const char* name;
        bool firstOpen;
        bool skip;
        std::optional<std::chrono::milliseconds> sinceStamp;  // none: never stamped
        bool secondNetwork;
        const char* tried;  // the line of the show that is tried, or none
        bool skipAfter;
        bool restamped;
    };
    // The rows show the order of the gates. With the first-open ad due, a pending skip stays set,
    // so that gate comes before the skip. Once it is out of the way, the skip is used up by the
    // gain it blocks and the stamp stays untouched. The time gate comes last: 10 s is refused,
    // 10.5 s passes.
    const Case cases[] = {
        {"first-open ad still due", true, false, std::nullopt, false, nullptr, false, false},
        {"first-open ad due, skip pending", true, true, 20s, false, nullptr, true, false},
        {"skip pending", false, true, 20s, false, nullptr, false, false},
        {"never stamped", false, false, std::nullopt, false, "AppOpen AppLovin Show Call", false,
         true},
        {"10 s since the last pass", false, false, 10s, false, nullptr, false, false},
        {"10.5 s since the last pass", false, false, 10500ms, false, "AppOpen AppLovin Show Call",
         false, true},
        {"second network, past the gate", false, false, 11s, true, kShowCall, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld a;
        a.Build();
        a.ads->isAdmobAppOpen = c.secondNetwork;
        // The networks are not started in this test, so the second network's ready flag is set by
        // hand.
        a.ads->isAdmobInitialized = true;
        AdsManager::firstOpen = c.firstOpen;
        AdsManager::OppenApp_Not_Shown = c.skip;
        // Rows without an age rely on the fresh world having no stamp; the others place the last
        // pass that far back from the present clock.
        if (c.sinceStamp) AdsManager::TimeForAppOpenAds = Time::utcNow() - *c.sinceStamp;
        // Kept for the blocked rows, where the stamp must come out as it went in, be it empty or
        // set.
        std::optional<UtcTime> stampBefore = AdsManager::TimeForAppOpenAds;
        // Paused beforehand, or the check after the gain could not tell an unpause from a listener
        // that was running all along.
        AudioListener::SetPause(true);

        a.w.app().SetFocus(true);

        EXPECT_FALSE(AudioListener::pause());
        EXPECT_EQ(AdsManager::OppenApp_Not_Shown, c.skipAfter);
        // No ad is loaded in these worlds, so a try is recognised by the log line of the show call
        // and not by an ad on screen.
        if (c.tried) {
            EXPECT_TRUE(a.w.LogContains(c.tried));
        } else {
            EXPECT_FALSE(a.w.LogContains("AppOpen AppLovin Show Call"));
            EXPECT_FALSE(a.w.LogContains(kShowCall));
        }
        if (c.restamped) {
            // No frame has run since the gain, so the clock still reads the same time and an exact
            // comparison holds.
            EXPECT_EQ(AdsManager::TimeForAppOpenAds, std::optional<UtcTime>(Time::utcNow()));
        } else {
            EXPECT_EQ(AdsManager::TimeForAppOpenAds, stampBefore);
        }
    }
}

TEST_F(AdsTest, FocusLossNeitherPausesTheListenerNorTriesAnAd) {
    Build();
    // Takes away the first-open gate, which would hold the ad back anyway. What is left to explain
    // the missing try is that focus was lost, not gained.
    AdsManager::firstOpen = false;
    w.app().SetFocus(false);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(w.LogContains("AppOpen AppLovin Show Call"));
    // An empty stamp shows that the loss did not get as far as the time gate, whose first check
    // would have passed and set it.
    EXPECT_FALSE(AdsManager::TimeForAppOpenAds.has_value());
}

TEST_F(AdsTest, ResumeGatePassesFirstThenOnlyMoreThanTenSecondsAfterItsLastPass) {
    Build();
    EXPECT_TRUE(ads->isDealayCompleteForAppOpenAds()) << "never stamped";
    ASSERT_TRUE(AdsManager::TimeForAppOpenAds.has_value());
    UtcTime stamp = *AdsManager::TimeForAppOpenAds;
    EXPECT_EQ(stamp, Time::utcNow());
    // Moving the start of the clock shifts UTC time without running any frames, so the gate can be
    // tested at exact distances.
    w.app().time().utcAtStart += 10s;
    EXPECT_FALSE(ads->isDealayCompleteForAppOpenAds()) << "exactly 10 s";
    EXPECT_EQ(*AdsManager::TimeForAppOpenAds, stamp) << "a failed check keeps the stamp";
    w.app().time().utcAtStart += 500ms;
    EXPECT_TRUE(ads->isDealayCompleteForAppOpenAds());
    // A pass stamps the present time, not the old stamp plus the waiting time: 10 s and 500 ms
    // after the first pass gives stamp + 10500 ms.
    EXPECT_EQ(*AdsManager::TimeForAppOpenAds, stamp + 10500ms);
    // The clock is now an hour behind the stamp, so the elapsed time is negative and not above 10
    // s. The gate stays shut until the clock is more than 10 s past the stamp.
    w.app().time().utcAtStart -= 1h;
    EXPECT_FALSE(ads->isDealayCompleteForAppOpenAds()) << "a clock set back waits";
}

TEST_F(AdsTest, ClicksAndDismissalsOfOtherAdsSkipTheNextResumeAdButAppOpenAdsNever) {
    BuildAndStart();
    ASSERT_TRUE(ads->interstitialAd);
    // The test holds its own reference, so the ad stays alive for the later rows even if the
    // manager lets go of it.
    std::shared_ptr<AdNetworkFullScreenAd> admobInter = ads->interstitialAd;
    MediationAdInfo info;
    struct Case {
        const char* source;
        std::function<void()> raise;
        bool skips;
    };
    // The events are raised directly, with no ad shown, so that each row exercises one handler by
    // itself. The lambdas refer to locals declared above the table, which outlive it.
    const Case cases[] = {
        {"banner slot 1 clicked", [&] { med().Banner.OnAdClickedEvent.Invoke(kBanner1, info); },
         true},
        {"banner slot 2 clicked", [&] { med().Banner.OnAdClickedEvent.Invoke(kBanner2, info); },
         true},
        {"medium rectangle clicked", [&] { med().MRec.OnAdClickedEvent.Invoke(kMRec, info); },
         true},
        {"interstitial clicked", [&] { med().Interstitial.OnAdClickedEvent.Invoke(kInter, info); },
         true},
        {"interstitial dismissed", [&] { med().Interstitial.OnAdHiddenEvent.Invoke(kInter, info); },
         true},
        {"rewarded video clicked", [&] { med().Rewarded.OnAdClickedEvent.Invoke(kRewarded, info); },
         true},
        {"rewarded video dismissed",
         [&] { med().Rewarded.OnAdHiddenEvent.Invoke(kRewarded, info); }, true},
        {"second network's interstitial clicked", [&] { admobInter->OnAdClicked.Invoke(); }, true},
        {"second network's interstitial closed",
         [&] { admobInter->OnAdFullScreenContentClosed.Invoke(); }, true},
        {"app-open ad dismissed", [&] { med().AppOpen.OnAdHiddenEvent.Invoke(kAppOpen, info); },
         false},
        {"app-open ad clicked", [&] { med().AppOpen.OnAdClickedEvent.Invoke(kAppOpen, info); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Cleared for each row; a flag left set by the row before would let a handler that does
        // nothing pass.
        AdsManager::OppenApp_Not_Shown = false;
        c.raise();
        EXPECT_EQ(AdsManager::OppenApp_Not_Shown, c.skips);
    }
    // The app-open click expects an unset flag, which a missing handler would give as well. This
    // line proves that the handler ran.
    EXPECT_TRUE(w.LogContains("AppOpen AD is Clicked"));
}

TEST_F(AdsTest, MediationFirstLoadShowsTheFirstOpenAdAndEachDismissalReloads) {
    BuildAndStart();
    // The two "Load AppOpen AppLovin" entries are the first load and the reload after the
    // dismissal, with the show between them.
    const std::vector<std::string> expected = {"Initialized Banner2",
                                               "Initial AppOpen AppLovin",
                                               "Load AppOpen AppLovin",
                                               "Initial MRec AppLovin",
                                               "FirstOpen AppOpen Ad",
                                               "AppOpen AppLovin Show Call",
                                               "Ready To Show AppOpen AppLovin",
                                               "Load AppOpen AppLovin"};
    std::vector<std::string> seen;
    // That line stands twice in `expected`, so the inner loop matches each such log line twice.
    // Comparing with the last kept entry drops the second match; without it one load would be
    // listed as two.
    for (const auto& line : w.LogLines())
        for (const auto& e : expected)
            if (line == e && (seen.empty() || seen.back() != e)) seen.push_back(line);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(AdsManager::firstOpen);
    EXPECT_EQ(med().log().Count("ShowAppOpenAd", "ready"), 1);
    // The dismissal reloaded the unit; that load shows nothing by itself.
    EXPECT_EQ(med().log().Count("LoadAppOpenAd"), 2);
    EXPECT_TRUE(med().IsAppOpenAdReady(kAppOpen));
    EXPECT_EQ(w.LogCount("FirstOpen AppOpen Ad"), 1);
    EXPECT_FALSE(AdsManager::OppenApp_Not_Shown);
}

TEST_F(AdsTest, AFailedFirstMediationLoadLeavesTheRunWithoutResumeAds) {
    Build();
    // Leaves the app-open format alone without an ad, while the other formats load as usual.
    med().settings.fillByFormat[MediationFormat::AppOpen] = AdFill::Empty;
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    // From here a load would succeed, so a retry would show up in the counts below and not fail
    // unseen.
    med().settings.fillByFormat.clear();
    // The first-open ad is still due because no load has come back with one. This is what holds
    // back the resume ad at the focus gain below.
    EXPECT_TRUE(AdsManager::firstOpen);
    w.app().SetFocus(false);
    w.app().SetFocus(true);
    w.Step(kSettle);
    EXPECT_EQ(med().log().Count("LoadAppOpenAd"), 1) << "no retry of the failed load";
    EXPECT_FALSE(w.LogContains("AppOpen AppLovin Show Call"));
    // A show from the test panel finds nothing ready and loads; that load is the first-open ad.
    ads->ShowAppOpen();
    w.Step(kSettle);
    // The first-open ad was still due, so this late load shows it at once, although the request
    // came long after the start.
    EXPECT_TRUE(w.LogContains("FirstOpen AppOpen Ad"));
    EXPECT_EQ(med().log().Count("ShowAppOpenAd", "ready"), 1);
}

TEST_F(AppOpenTest, WithTheSecondNetworkChosenItsListIsAskedBeforeItsInterstitial) {
    BuildWithAdmobAppOpen(2);
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    std::vector<std::string> requests;
    // Keeps the load requests of the second network in call order and leaves out its other calls,
    // such as shows.
    for (const auto& c : second().log().calls())
        if (c.operation.rfind("Load", 0) == 0) requests.push_back(c.operation);
    // Guards the range below, which takes the first three requests and needs them to exist.
    ASSERT_GE(requests.size(), 3u);
    // A batch of 2 gives two app-open requests ahead of the interstitial. Later requests are left
    // out of the comparison, since a batch that was shown and closed is asked for again.
    EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + 3),
              (std::vector<std::string>{"LoadAppOpenAd", "LoadAppOpenAd", "LoadInterstitial"}));
    EXPECT_TRUE(w.LogContains("QV >> Admob: AppOpen Ad : LoadRequest"));
    EXPECT_EQ(med().log().Count("LoadAppOpenAd"), 0) << "the mediation unit is not set up";
    EXPECT_FALSE(w.LogContains("Initial AppOpen AppLovin"));
    // With no handler on its load event, the mediation network's app-open side cannot show a
    // first-open ad next to the second network's.
    EXPECT_TRUE(med().AppOpen.OnAdLoadedEvent.empty());
}

TEST_F(AppOpenTest, ABatchOfThreeShowsInOneCallAndTheReturnAfterTheFirstCloseTriesItAgain) {
    BuildWithAdmobAppOpen(3);
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    std::vector<uint64_t> loads = FramesOf(second().log(), "LoadAppOpenAd");
    // At least three, since the closes within the settling time bring a second batch, while the
    // shows below must number exactly three.
    ASSERT_GE(loads.size(), 3u);
    EXPECT_EQ(loads[0], loads[2]) << "the three requests go out at once";
    std::vector<uint64_t> shows = FramesOf(second().log(), "AppOpenAd.Show");
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0], shows[2]) << "all three shown in one call";
    // Each show found its ad ready; the try made after the first close adds no show, because its
    // two entries have been shown already.
    EXPECT_EQ(second().log().Count("AppOpenAd.Show", "ready"), 3);
    EXPECT_FALSE(AdsManager::firstOpen);
    // Each close takes the last entry; the gain after the first finds two entries, none of them
    // showable, and stamps the gate; the later gains come within 10 s and try nothing.
    EXPECT_EQ(
        LinesStartingWith(*this, kShowCall),
        (std::vector<std::string>{std::string(kShowCall) + "3", std::string(kShowCall) + "2"}));
    // The number logged is what is left after the entry was taken: 3 - 1 = 2, then 1, then 0.
    // Reaching 0 is what leads to the next batch.
    EXPECT_EQ(LinesStartingWith(*this, "QV >> Admob: AppOpen Ad : closed : "),
              (std::vector<std::string>{"QV >> Admob: AppOpen Ad : closed : 2",
                                        "QV >> Admob: AppOpen Ad : closed : 1",
                                        "QV >> Admob: AppOpen Ad : closed : 0"}));
    EXPECT_TRUE(AdsManager::TimeForAppOpenAds.has_value());
    // The last close asked for a new batch, which now waits to be shown on a later return.
    EXPECT_EQ(second().log().Count("LoadAppOpenAd"), 6);
    EXPECT_EQ(ads->appOpenAd.size(), 3u);
    // Eleven seconds get past the time gate that the first gain stamped; without them this return
    // would try nothing.
    w.app().time().utcAtStart += 11s;
    Refocus(*this);
    w.Step(kSettle);
    EXPECT_EQ(second().log().Count("AppOpenAd.Show", "ready"), 6);
}

TEST_F(AppOpenTest, ABatchWithAFailedRequestGivesNoAppOpenAdForTheRun) {
    BuildWithAdmobAppOpen(2);
    // Answers the two requests in turn: the first is filled, the second fails.
    second().settings.nextFills = {AdFill::Fill, AdFill::Fail};
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    EXPECT_TRUE(w.LogContains("QV >> Admob: AppOpen Ad : failed to load with error: "));
    // One entry out of two leaves the batch incomplete. The first-open ad is therefore not shown,
    // stays due and blocks the resume ads in the loop below.
    EXPECT_EQ(ads->appOpenAd.size(), 1u);
    EXPECT_TRUE(AdsManager::firstOpen);
    for (int i = 0; i < 2; ++i) {
        // 20 s before each return rules out the time gate as the reason that no ad is tried.
        w.app().time().utcAtStart += 20s;
        Refocus(*this);
        w.Step(kSettle);
    }
    EXPECT_FALSE(w.LogContains(kShowCall));
    EXPECT_EQ(second().log().Count("AppOpenAd.Show"), 0);
    EXPECT_EQ(second().log().Count("LoadAppOpenAd"), 2) << "failed loads are not retried";
}

TEST(AppOpenLoads, TheSecondNetworksBatchIsAskedOnlyWhenReadyWithMemoryAndOnline) {
    struct Case {
        const char* name;
        bool initialized;
        int memoryMB;
        bool online;
    };
    // Each row breaks one of the three conditions and keeps the other two, so a single missing
    // check is enough to fail its row.
    const Case gated[] = {
        {"second network not ready", false, 4096, true},
        {"low memory", true, 1024, true},
        {"offline", true, 4096, false},
    };
    for (const Case& c : gated) {
        SCOPED_TRACE(c.name);
        AdsWorld a;
        a.Build(c.memoryMB);
        // Set by hand because the networks are not started here. The memory goes in through Build
        // instead, as the manager judges it while waking.
        a.ads->isAdmobInitialized = c.initialized;
        a.SetOnline(c.online);
        a.ads->LoadAdmobAppOpenAd();
        EXPECT_EQ(a.second().log().Count("LoadAppOpenAd"), 0);
        // Even the request line is missing, so the call turns back before it begins a batch.
        EXPECT_FALSE(a.w.LogContains("QV >> Admob: AppOpen Ad : LoadRequest"));
    }
}

TEST_F(AppOpenTest, TheSecondNetworksShowIgnoresReachability) {
    BuildWithAdmobAppOpen(2);
    // With the first-open ad no longer due, the batch is kept when it arrives and both entries are
    // there for the show below.
    AdsManager::firstOpen = false;
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    ASSERT_EQ(ads->appOpenAd.size(), 2u);
    // Goes offline after the batch has arrived, since loading does need a connection; showing what
    // is already loaded must not.
    SetOnline(false);
    ads->ShowAdmobAppOpenAd();
    EXPECT_EQ(second().log().Count("AppOpenAd.Show", "ready"), 2);
}

TEST_F(AppOpenTest, ACloseTakesTheLastEntryWhicheverAdClosed) {
    BuildWithAdmobAppOpen(2);
    // Ads that took the focus would bring focus gains, and these could try shows of their own
    // between the steps of this test.
    second().settings.fullScreenTakesFocus = false;
    AdsManager::firstOpen = false;
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    ASSERT_EQ(ads->appOpenAd.size(), 2u);
    std::shared_ptr<AdNetworkFullScreenAd> first = ads->appOpenAd[0];
    first->OnAdFullScreenContentClosed.Invoke();
    ASSERT_EQ(ads->appOpenAd.size(), 1u);
    // The ad at index 0 closed, yet it is the one that remains: the entry at index 1 was taken.
    // Which ad raised the event plays no part.
    EXPECT_EQ(ads->appOpenAd[0], first);
    EXPECT_TRUE(w.LogContains("QV >> Admob: AppOpen Ad : closed : 1"));
    ads->DestroyAppOpenAd(0);
    EXPECT_EQ(ads->appOpenAd.size(), 1u) << "a destroyed ad leaves an empty entry";
    // Index 0 holds the emptied entry, 1 lies past the end and -1 before the start. All three
    // answer false, so callers may ask without checking the range.
    EXPECT_FALSE(ads->IsAppOpenAdAvailable(0));
    EXPECT_FALSE(ads->IsAppOpenAdAvailable(1));
    EXPECT_FALSE(ads->IsAppOpenAdAvailable(-1));
    ads->ShowAdmobAppOpenAd();
    // The logged number counts entries, empty ones included, so it says 1 although no show reaches
    // the network.
    EXPECT_TRUE(w.LogContains(std::string(kShowCall) + "1"));
    EXPECT_EQ(second().log().Count("AppOpenAd.Show"), 0);
    EXPECT_FALSE(AdsManager::OppenApp_Not_Shown) << "app-open closes skip nothing";
}

TEST_F(AppOpenTest, AnswersOfABatchAskedBeforeARestartAreKeptWithTheNewBatch) {
    BuildWithAdmobAppOpen(2);
    AdsManager::firstOpen = false;
    ads->InitializeMaxlovin();             // the second network comes up 2 frames later...
    second().settings.latencyFrames = 10;  // ...and answers its first batch slowly
    // The network is up after 2 frames and its batch is out by the third. With 10 frames of
    // latency no answer is in yet when the system is started again.
    w.Step(3);
    ASSERT_EQ(second().log().Count("LoadAppOpenAd"), 2);
    // Lowered before the restart, so the second batch can be answered while the first is still
    // open.
    second().settings.latencyFrames = 2;
    ads->InitializeMaxlovin();  // a later fetch starts the ad system again
    w.Step(kSettle);
    EXPECT_EQ(second().log().Count("LoadAppOpenAd"), 4);
    // 2 + 2 = 4: a restart neither empties the list nor turns away the late answers, so the list
    // can outgrow one batch.
    EXPECT_EQ(ads->appOpenAd.size(), 4u);
}

TEST_F(AdsTest, TheReturnFromAnInterstitialSkipsOnceAndAPassingGateHoldsTenSeconds) {
    BuildAndStart();
    med().settings.fullScreenTakesFocus = true;
    int tries = 0;
    // Tells whether a show was tried since the last call by comparing the line count with the
    // remembered one. Counts of 1, 1 and 2 on three calls give true, false and true.
    auto tried = [&] {
        int now = w.LogCount("AppOpen AppLovin Show Call");
        bool any = now > tries;
        tries = now;
        return any;
    };
    // Uses up the line that the first-open ad wrote during the start, so that the next call speaks
    // of the interstitial's return alone.
    tried();
    ads->ShowInterstitial();
    w.Step(kSettle);
    EXPECT_TRUE(w.LogContains("Interstitial dismissed"));
    EXPECT_TRUE(Application::isFocused());
    EXPECT_FALSE(tried()) << "the return from the interstitial skips";
    // The dismissal set the skip and the focus gain cleared it again, so it covers one return and
    // not the next.
    EXPECT_FALSE(AdsManager::OppenApp_Not_Shown);
    Refocus(*this);
    EXPECT_TRUE(tried()) << "the next return shows the resume ad";
    w.Step(kSettle);
    // The first-open ad and the resume ad, one show each.
    EXPECT_EQ(med().log().Count("ShowAppOpenAd", "ready"), 2);
    EXPECT_FALSE(tried()) << "the return from the resume ad comes within 10 s";
    // A refused try keeps the stamp of the last pass, so the waits add up: 9 s is still too soon,
    // and 9 + 2 = 11 s is past the gate.
    w.app().time().utcAtStart += 9s;
    Refocus(*this);
    EXPECT_FALSE(tried());
    w.app().time().utcAtStart += 2s;
    Refocus(*this);
    EXPECT_TRUE(tried());
}

}  // namespace
}  // namespace ads_testing
