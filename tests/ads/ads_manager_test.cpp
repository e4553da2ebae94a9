// The ad manager's creation, start-up, shared gates, no-ad panel, reward slot and the
// paid-impression report.
#include <string>
#include <vector>

#include "ads_fixture.hpp"

using namespace platform;
using game::AdsManager;

namespace ads_testing {
namespace {

// Each row gets its own world because a fixture scene keeps its first builder. The rows sit on
// both sides of the limit: 1024 MB must give NoAds, 1025 MB must give Ads.
TEST(AdsCreation, MemoryGateOpensAbove1024MegabytesOnly) {
    struct Case {
        int memoryMB;
        AdsManager::AdType status;
        const char* line;
    };
    const Case cases[] = {
        {1024, AdsManager::AdType::NoAds,
         "QV >> System Memory is less than or equal to 1024, Not Showing Ads"},
        {1025, AdsManager::AdType::Ads, "QV >> System Memory is greater than 1024, Showing Ads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memoryMB);
        testing_support::TestWorld run;
        // Has to come before the scene loads: the status and the log line are checked straight
        // after the load, with no call made on the manager, so the decision falls while it wakes.
        run.app().device().systemMemoryMB = c.memoryMB;
        Ref<AdsManager> a;
        run.LoadFixture(
            [&](Scene&) { a = scenes::NewObject("AdsManager")->AddComponent<AdsManager>(); });
        EXPECT_EQ(AdsManager::adsStatus, c.status);
        EXPECT_TRUE(run.LogContains(c.line));
        EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
        // The second network tests the gate; the mediation network does not.
        a->InitializeMaxlovin();
        // Twenty frames let the start-up answers arrive. At 1024 MB the second network then has 0
        // interstitial loads and the mediation network 1; at 1025 MB both have 1.
        run.Step(20);
        EXPECT_EQ(AdNetworkState().log().Count("LoadInterstitial"),
                  c.status == AdsManager::AdType::Ads ? 1 : 0);
        EXPECT_EQ(MediationState().log().Count("LoadInterstitial"), 1);
    }
}

// One manager serves all rows: it is started again for each counter and TempCounte is read at
// once, with no frame between. -1 and 0 are raised to 1, 3 and 10 pass unchanged, and 2147483647
// is cut to 10.
TEST_F(AdsTest, AppOpenBatchSizeIsTheRemoteCounterButAtLeastOneAndAtMostTen) {
    Build();
    struct Case {
        int counter;
        int batch;
        bool noted;
    };
    const Case cases[] = {{-1, 1, false}, {0, 1, false},   {1, 1, false},
                          {3, 3, false},  {10, 10, false}, {2147483647, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        game::RemoteConfigurationSetting::AppOnenAdCounter = c.counter;
        ads->InitializeMaxlovin();
        EXPECT_EQ(ads->TempCounte, c.batch);
        // The note carries the raw counter, so the last row looks for 2147483647 and not for 10. A
        // counter of exactly 10 is not cut and expects no note.
        EXPECT_EQ(w.LogContains("AppOnenAdCounter " + std::to_string(c.counter)), c.noted);
    }
    // A batch asks exactly that many ads.
    w.Step(kSettle);
    // The starts above may have asked for app-open ads already, so the requests are measured as a
    // difference. TempCounte still holds the last row's 10, hence ten new requests from one call.
    const int before = second().log().Count("LoadAppOpenAd");
    ads->LoadAdmobAppOpenAd();
    EXPECT_EQ(second().log().Count("LoadAppOpenAd") - before, 10);
}

// The scene's value is set inside the builder, after the component is added, and the converted one
// is read once the scene has loaded. The conversion must therefore take place during the load,
// without any start of the networks.
TEST(AdsCreation, SecondNetworkBannerPositionAndSizeFollowTheScene) {
    using P = AdsManager::BannerPos;
    struct Case {
        P scene;
        AdNetworkPosition expected;
    };
    const Case positions[] = {
        {P::Top, AdNetworkPosition::Top},
        {P::TopLeft, AdNetworkPosition::TopLeft},
        {P::TopRight, AdNetworkPosition::TopRight},
        {P::Bottom, AdNetworkPosition::Bottom},
        {P::BottomLeft, AdNetworkPosition::BottomLeft},
        {P::BottomRight, AdNetworkPosition::BottomRight},
        {static_cast<P>(6), AdNetworkPosition::Top},  // out of the table: left as it was
    };
    for (const Case& c : positions) {
        testing_support::TestWorld run;
        Ref<AdsManager> a;
        run.LoadFixture([&](Scene&) {
            a = scenes::NewObject("AdsManager")->AddComponent<AdsManager>();
            a->_AdmobBannerPos = c.scene;
        });
        EXPECT_EQ(a->AdmobBannerPos, c.expected) << "BannerPos " << static_cast<int>(c.scene);
    }
    using S = AdsManager::BannerSize;
    const std::pair<S, AdNetworkSize::Kind> sizes[] = {
        {S::Small, AdNetworkSize::Kind::Banner},
        {S::Smart, AdNetworkSize::Kind::SmartBanner},
        {S::LeaderBoard, AdNetworkSize::Kind::Leaderboard},
        {S::Adaptive, AdNetworkSize::Kind::AnchoredAdaptive},
    };
    for (auto [scene, kind] : sizes) {
        testing_support::TestWorld run;
        Ref<AdsManager> a;
        run.LoadFixture([&](Scene&) {
            a = scenes::NewObject("AdsManager")->AddComponent<AdsManager>();
            a->_AdmobBannerSize = scene;
        });
        // The size is optional, so the test stops here rather than dereference an empty one below.
        ASSERT_TRUE(a->bannerSize.has_value());
        EXPECT_EQ(a->bannerSize->kind, kind);
        // An adaptive banner takes its width from the screen, so the width is compared for this
        // kind alone.
        if (kind == AdNetworkSize::Kind::AnchoredAdaptive) {
            EXPECT_EQ(a->bannerSize->width, Screen::width());
        }
    }
}

TEST_F(AdsTest, SecondManagerDestroysItselfAndItsDisableResetsTheSharedBannerState) {
    BuildAndStart();
    // The shared state is set to loaded first so that the reset can be seen: the copy's going puts
    // it back even though the first manager is still in service.
    AdsManager::smallBannerStatus = AdsManager::AdLoadingStatus::Loaded;
    AdsManager::isSmallBannerLoaded = true;
    // The second scene has a name of its own, since loading the default fixture scene again would
    // run its first builder and not this one.
    w.LoadFixture([](Scene&) { scenes::NewObject("Copy")->AddComponent<AdsManager>(); }, "Later");
    // One frame is given for the copy's destruction to take effect before the scene is searched
    // for it.
    w.Step();
    EXPECT_EQ(AdsManager::instance.get(), ads.get());
    EXPECT_EQ(testing_support::FindAny("Copy"), nullptr);
    EXPECT_EQ(AdsManager::smallBannerStatus, AdsManager::AdLoadingStatus::NotLoaded);
    EXPECT_FALSE(AdsManager::isSmallBannerLoaded);
    // The first manager was kept across the load and still serves.
    ASSERT_TRUE(ads);
    EXPECT_TRUE(ads->gameObject()->activeInHierarchy());
}

TEST_F(AdsTest, StartUpGrantsConsentSetsTheKeyAndStartsMediationBeforeTheSecondNetwork) {
    Build();
    EXPECT_FALSE(PlayerPrefs::HasKey("gdprok"));
    // Building the manager must start nothing by itself; the SDK start is counted here as 0 and
    // after the call below as 1.
    EXPECT_EQ(med().log().Count("InitializeSdk"), 0);
    ads->InitializeMaxlovin();
    EXPECT_TRUE(med().consent());
    EXPECT_TRUE(med().sdkKeySet());
    EXPECT_EQ(med().log().Count("InitializeSdk"), 1);
    // The second network starts at once, without waiting for the mediation SDK's event.
    EXPECT_EQ(second().log().Count("Initialize"), 1);
    // Checked before any frame has passed: both starts are requested, while the mediation SDK has
    // yet to answer. Stepping first would hide whether the second network had waited for it.
    EXPECT_FALSE(med().IsInitialized());
    w.Step(kSettle);
    std::vector<std::string> expected = {"Initial Max AppLovin",  "InitSuccess",
                                         "Initialized Banner",    "Initialized Banner2",
                                         "Initial MRec AppLovin", "Initial Inters AppLovin",
                                         "Load Inters AppLovin",  "Initial Reward AppLovin",
                                         "Load Reward AppLovin"};
    // Collects the log lines that equal an expected one, in log order. Other lines in between do
    // no harm, but a swapped or repeated one does: a log of A, x, C, B against A, B, C gives A, C,
    // B and fails.
    std::vector<std::string> seen;
    for (const auto& line : w.LogLines())
        for (const auto& e : expected)
            if (line == e) seen.push_back(line);
    EXPECT_EQ(seen, expected);
    const auto* b1 = med().FindBanner(kBanner1);
    // The checks below read through this pointer, so a missing banner ends the test here.
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->position, MediationAdViewPosition::TopCenter);
    EXPECT_EQ(b1->extras.at("adaptive_banner"), "false");
    EXPECT_EQ(b1->width, 300);
    ASSERT_NE(med().FindMRec(kMRec), nullptr);
    EXPECT_EQ(med().FindMRec(kMRec)->position, MediationAdViewPosition::BottomLeft);
    // The key is a secret: it never reaches the log.
    EXPECT_FALSE(w.LogContains("secret-key"));
}

TEST_F(AdsTest, SecondNetworkAdaptersAreLoggedInOrderAndOnlyItsOwnAdapterActs) {
    Build();
    // One partner is ready and one is not, and the network's own adapter comes last. The consent
    // line is expected after that last one, so a ready partner alone does not bring it about. The
    // line for an adapter that is not ready carries its description, "Timed out", before its name.
    second().settings.adapters = {
        {"partner.One", {AdapterState::Ready, "Ready"}},
        {"partner.Two", {AdapterState::NotReady, "Timed out"}},
        {"sim.ads.MobileAds", {AdapterState::Ready, "Ready"}},
    };
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    // Adapter lines are kept by prefix and the consent line by exact match, in one list, so that
    // the consent line's place behind the three adapter lines is checked as well.
    std::vector<std::string> adapterLines;
    for (const auto& line : w.LogLines())
        if (line.rfind("QV >> Adapter", 0) == 0 || line == "QV >> Admob consent is send")
            adapterLines.push_back(line);
    EXPECT_EQ(adapterLines, (std::vector<std::string>{
                                "QV >> Adapter: partner.One is initialized.",
                                "QV >> Adapter: Timed out not ready.Name=partner.Two",
                                "QV >> Adapter: sim.ads.MobileAds is initialized.",
                                "QV >> Admob consent is send",
                            }));
    EXPECT_TRUE(ads->isAdmobInitialized);
    EXPECT_TRUE(ads->isAdmobBannerInitialized);
}

TEST_F(AdsTest, WithoutItsOwnAdapterTheSecondNetworkStaysInactive) {
    Build();
    second().settings.adapters = {{"partner.One", {AdapterState::Ready, "Ready"}}};
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    // The network's answer has arrived by now, but it holds a partner's adapter only, so the ready
    // flag stays false.
    EXPECT_FALSE(ads->isAdmobInitialized);
    ads->ShowAdmobInterstitial();
    // Sends the small banner to the second network. Without this flag the zero count of banner
    // views below would prove nothing.
    ads->isAdmobBanner = true;
    ads->ShowSmallBanner();
    w.Step(kSettle);
    EXPECT_EQ(second().log().Count("LoadInterstitial"), 0);
    EXPECT_EQ(second().log().Count("CreateBannerView"), 0);
}

TEST_F(AdsTest, OfflineAtInitialisationSkipsLoadsButLaterAdsAreStillHandled) {
    Build();
    // Goes offline after the build and before the start: the SDK's own start still succeeds, and
    // the four counts below show that the first loads were held back.
    SetOnline(false);
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    EXPECT_TRUE(w.LogContains("InitSuccess"));
    EXPECT_EQ(med().log().Count("CreateBanner"), 0);
    EXPECT_EQ(med().log().Count("CreateMRec"), 0);
    EXPECT_EQ(med().log().Count("LoadInterstitial"), 0);
    EXPECT_EQ(med().log().Count("LoadRewardedAd"), 0);
    // Back online, a show request starts a load; the ad it then shows is fully handled.
    SetOnline(true);
    ads->ShowRewardedVideo(caller->Callback());
    w.Step(kSettle);
    EXPECT_TRUE(w.LogContains("Rewarded ad loaded"));
    ads->ShowRewardedVideo(caller->Callback());
    w.Step(kSettle);
    // Two requests but one reward: the first found nothing loaded and led to the load, the second
    // showed the video. The single impression and the single revenue report follow from that too.
    EXPECT_EQ(caller->rewards, 1);
    EXPECT_EQ(analytics().Count("ad_impression"), 1);
    EXPECT_EQ(revenue().reports().size(), 1u);
    // A failed load is retried on its timer.
    med().settings.fill = AdFill::Fail;
    // No interstitial is at hand, so this request leads to a load, which the fill setting makes
    // fail. The retry is then found as a pending timer under the method's name.
    ads->ShowInterstitial();
    w.Step(kSettle);
    EXPECT_TRUE(ads->IsInvoking("LoadInterstitial"));
}

// Handlers attached twice would pay a reward twice and report an impression twice. The list sizes
// catch this at its source, the counts after the rewarded video catch its effect.
TEST_F(AdsTest, TwoFetchesAttachEveryHandlerOnce) {
    Build();
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    // Two lines show that the second start ran as well, so the single handlers below are not the
    // result of a start that was skipped.
    EXPECT_EQ(w.LogCount("Initial Max AppLovin"), 2);
    EXPECT_EQ(med().OnSdkInitializedEvent.size(), 1u);
    EXPECT_EQ(med().Rewarded.OnAdReceivedRewardEvent.size(), 1u);
    EXPECT_EQ(med().Interstitial.OnAdHiddenEvent.size(), 1u);
    // Slot 1's and slot 2's banner handlers, one each; one paid-impression handler per format.
    EXPECT_EQ(med().Banner.OnAdLoadedEvent.size(), 2u);
    EXPECT_EQ(med().Banner.OnAdRevenuePaidEvent.size(), 1u);
    EXPECT_EQ(med().MRec.OnAdRevenuePaidEvent.size(), 1u);
    EXPECT_EQ(med().AppOpen.OnAdLoadedEvent.size(), 1u);
    EXPECT_EQ(med().AppOpen.OnAdRevenuePaidEvent.size(), 1u);
    // The first-open ad belongs to the first start; the second start must not show it again.
    EXPECT_EQ(w.LogCount("FirstOpen AppOpen Ad"), 1);

    ads->ShowRewardedVideo(caller->Callback());
    w.Step(kSettle);
    EXPECT_EQ(caller->rewards, 1);
    // The first-open app-open ad's impression and the rewarded video's, once each.
    ASSERT_EQ(analytics().Count("ad_impression"), 2);
    // Doubled paid-impression handlers would give 4 reports here instead of 2.
    ASSERT_EQ(revenue().reports().size(), 2u);
}

TEST_F(AdsTest, ImpressionReportSendsItsParametersInOrderAndOneRevenueReport) {
    BuildAndStart();
    // Set after the start, so that they apply to the interstitial shown below. 0.0125 has to reach
    // both the analytics event and the revenue report unchanged.
    med().settings.revenuePerImpression = 0.0125;
    med().settings.networkName = "DemandOne";
    size_t before = analytics().events().size();  // the first-open app-open ad's
    ads->ShowInterstitial();
    w.Step(kSettle);
    // Exactly one event more than before, which makes the last event in the list the
    // interstitial's.
    ASSERT_EQ(analytics().events().size(), before + 1);
    const AnalyticsEvent& e = analytics().events().back();
    EXPECT_EQ(e.name, "ad_impression");
    std::vector<std::string> names;
    for (const auto& p : e.parameters)
        names.push_back(p.name);
    // The order is compared first because the value checks below pick the parameters by index.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                               "ad_format", "value", "currency"}));
    // std::get throws when the parameter holds another type, so these lines check types too: the
    // value is a double, the other five are strings.
    EXPECT_EQ(std::get<std::string>(e.parameters[0].value), "AppLovin");
    EXPECT_EQ(std::get<std::string>(e.parameters[1].value), "DemandOne");
    EXPECT_EQ(std::get<std::string>(e.parameters[2].value), kInter);
    EXPECT_EQ(std::get<std::string>(e.parameters[3].value), MediationFormat::Interstitial);
    EXPECT_DOUBLE_EQ(std::get<double>(e.parameters[4].value), 0.0125);
    EXPECT_EQ(std::get<std::string>(e.parameters[5].value), "USD");

    // `before` was taken from the analytics events but serves for the revenue reports too, as each
    // impression is expected to send one of each and the two lists stay equally long.
    ASSERT_EQ(revenue().reports().size(), before + 1);
    const AdRevenueReport& r = revenue().reports().back();
    EXPECT_EQ(r.monetizationNetwork, "DemandOne");
    EXPECT_EQ(r.mediationNetwork, AdRevenueMediationType::MediationNetwork);
    EXPECT_DOUBLE_EQ(r.revenue, 0.0125);
    EXPECT_EQ(r.currency, "USD");
    // The whole map is compared, so an additional entry would fail the test as well as a missing
    // one.
    EXPECT_EQ(r.extra, (std::map<std::string, std::string>{
                           {"ad_unit", kInter}, {"ad_type", MediationFormat::Interstitial}}));
}

TEST_F(AdsTest, EveryMediationFormatReportsItsImpressionsOnce) {
    BuildAndStart();
    ads->ShowSmallBanner();
    ads->ShowMediumBanner();
    ads->ShowInterstitial();
    ads->ShowRewardedVideo(caller->Callback());
    w.Step(kSettle);
    std::vector<std::string> formats;
    for (const auto& r : revenue().reports())
        formats.push_back(r.extra.at("ad_type"));
    // Sorting takes the order of arrival out of the comparison but keeps duplicates: BANNER is
    // expected twice, and any impression reported twice would make the list longer than six.
    std::sort(formats.begin(), formats.end());
    // The app-open ad's is the first-open ad shown at the start.
    EXPECT_EQ(formats, (std::vector<std::string>{"APPOPEN", "BANNER", "BANNER", "INTER", "MREC",
                                                 "REWARDED"}));
    EXPECT_EQ(analytics().Count("ad_impression"), 6);
}

// The triggers come at 0 s and 0.5 s, so the panel is due to close at 1.5 s: still up at 1.4 s,
// down at 1.6 s. A first timer left running would have closed it at 1.0 s.
TEST_F(AdsTest, NoAdPanelStaysOneSecondFromItsLatestTrigger) {
    Build();
    ads->EnableNoAdLoaded();
    EXPECT_TRUE(PanelUp());
    w.RunFor(0.5f);
    ads->EnableNoAdLoaded();
    w.RunFor(0.9f);
    EXPECT_TRUE(PanelUp()) << "1.4 s after the first trigger, 0.9 s after the second";
    w.RunFor(0.2f);
    EXPECT_FALSE(PanelUp());
    // No timer may be left over, since it could close a panel opened later before its second is
    // up.
    EXPECT_FALSE(ads->IsInvoking("DisanleNoAd"));
}

TEST_F(AdsTest, ARewardWhoseOwnerIsGoneDoesNothing) {
    BuildAndStart();
    // No frame passes between this request and the scene load, so the reward is still outstanding
    // when its owner goes.
    ads->ShowRewardedVideo(caller->Callback());
    // The owner's scene goes before the network reports the reward.
    w.LoadFixture([](Scene&) { scenes::NewObject("Elsewhere"); }, "Elsewhere");
    // The reference tests false once the caller is destroyed, which confirms the setting before
    // the reward arrives.
    EXPECT_FALSE(caller);
    w.Step(kSettle);
    // The reward event did reach the manager, so the quiet outcome is not due to an event that
    // failed to come.
    EXPECT_TRUE(w.LogContains("Rewarded ad received reward"));
    EXPECT_FALSE(static_cast<bool>(AdsManager::NotifyReward));
    // The ad manager, kept across the load, still handles the next request.
    ASSERT_TRUE(ads);
    EXPECT_EQ(analytics().Count("ad_impression"), 2) << "the first-open ad's and the video's";
}

TEST_F(AdsTest, EventsAfterTheManagerIsGoneReachNothing) {
    BuildAndStart();
    int impressions = analytics().Count("ad_impression");
    // The ad is requested and the manager destroyed without a frame between, so the ad's later
    // events come when the manager is gone.
    ads->ShowInterstitial();
    Object::Destroy(ads->gameObject());
    w.Step(kSettle);
    EXPECT_FALSE(ads);
    // Empty lists show that the manager took its handlers off as it went; one left behind could be
    // called for an object that no longer exists.
    EXPECT_TRUE(med().Interstitial.OnAdHiddenEvent.empty());
    EXPECT_TRUE(med().OnSdkInitializedEvent.empty());
    EXPECT_FALSE(w.LogContains("Interstitial dismissed"));
    EXPECT_EQ(analytics().Count("ad_impression"), impressions);
}

// The second network's banner view and interstitial answer their loads after the manager went:
// the handlers on the view's and the ad's own events reach nothing.
TEST_F(AdsTest, SecondNetworkAnswersAfterTheManagerIsGoneReachNothing) {
    Build();
    ads->isAdmobBanner = true;
    ads->InitializeMaxlovin();
    // Goes frame by frame and stops once the consent line is there, with kSettle as the upper
    // bound. A fixed number of frames could run past the banner's answer, and the manager has to
    // go while that load is open.
    for (int i = 0; i < kSettle && !w.LogContains("QV >> Admob consent is send"); ++i)
        w.Step();
    // These two checks fix the moment: the banner request is out and its answer is not in. At any
    // other moment the final checks could pass without testing a late answer.
    ASSERT_TRUE(w.LogContains("QV >> Admob:smallBanner:LoadRequest"));
    ASSERT_FALSE(w.LogContains("QV >> Admob:smallBanner:Loaded."));
    Object::Destroy(ads->gameObject());
    w.Step(kSettle);
    EXPECT_FALSE(ads);
    EXPECT_FALSE(w.LogContains("QV >> Admob:smallBanner:Loaded."));
    EXPECT_FALSE(w.LogContains("QV >> Admob:Interstitial Ad loaded."));
}

}  // namespace
}  // namespace ads_testing
