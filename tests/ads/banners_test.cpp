// Banner slots 1 and 2, the medium rectangle and the second network's banner view.
#include "ads_fixture.hpp"

using namespace platform;
using game::AdsManager;

namespace ads_testing {
namespace {

// Throws for an unknown id, so a slot that was not created fails the test with its unit id in the
// message and not on a null pointer. Tests that expect no banner call FindBanner themselves.
const SimulatedMediation::AdView& View(SimulatedMediation& m, const char* id) {
    const auto* v = m.FindBanner(id);
    if (!v) throw std::runtime_error(std::string("no banner ") + id);
    return *v;
}

TEST_F(AdsTest, EachBannerSlotIsMarkedLoadedOnlyByItsOwnUnit) {
    BuildAndStart();
    struct Case {
        const char* name;
        bool before1, before2;
        bool load;  // loaded, else load failed
        const char* unit;
        bool after1, after2;
    };
    // Both slots listen to the SDK's shared banner events; each reads only its own unit's.
    const Case cases[] = {
        {"slot 1 loads", false, false, true, kBanner1, true, false},
        {"slot 2 loads", false, false, true, kBanner2, false, true},
        {"slot 1 fails", true, true, false, kBanner1, false, true},
        {"slot 2 fails", true, true, false, kBanner2, true, false},
        {"another unit", true, false, false, "unit-other", true, false},
    };
    // One manager serves all rows, so both flags are set by hand at the top of each pass and no
    // row depends on the one before. In "slot 1 fails" both start true and the event names
    // kBanner1: the first must drop to false while the second stays true.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->isBannerShowing = c.before1;
        ads->isBanner2Showing = c.before2;
        if (c.load)
            med().Banner.OnAdLoadedEvent.Invoke(c.unit, MediationAdInfo{});
        else
            med().Banner.OnAdLoadFailedEvent.Invoke(c.unit, MediationErrorInfo{204, "No Fill"});
        EXPECT_EQ(ads->isBannerShowing, c.after1);
        EXPECT_EQ(ads->isBanner2Showing, c.after2);
    }
    EXPECT_TRUE(w.LogContains("Banner ad failed to load with error code: 204"));
}

TEST_F(AdsTest, ShowBannerOnLoadShowsBothSlots) {
    // No show method is called in this test, so the visible banners can only come from the
    // start-up acting on isShowBanner.
    SceneValues values;
    values.isShowBanner = true;
    BuildAndStart(4096, values);
    EXPECT_TRUE(View(med(), kBanner1).visible);
    EXPECT_TRUE(View(med(), kBanner2).visible);
    // The count of 2 relies on LogCount matching part of a line, since "Show Banner2" contains
    // "Show Banner". The next check makes sure that the second slot's own line is one of the two.
    EXPECT_EQ(w.LogCount("Show Banner"), 2);  // "Show Banner" and "Show Banner2" lines
    EXPECT_TRUE(w.LogContains("Show Banner2"));
}

TEST_F(AdsTest, BannersShowOnlyOnlineAndHideAlways) {
    BuildAndStart();
    EXPECT_FALSE(View(med(), kBanner1).visible) << "a loaded banner waits for a show";
    SetOnline(false);
    ads->ShowSmallBanner();
    EXPECT_FALSE(View(med(), kBanner1).visible);
    SetOnline(true);
    ads->ShowSmallBanner();
    EXPECT_TRUE(View(med(), kBanner1).visible);
    EXPECT_TRUE(View(med(), kBanner2).visible);
    // The banners are visible by now and the connection is cut before the hide. Hiding must
    // therefore not sit behind the connection check that stopped the show above, or a banner could
    // stay on screen after the network drops.
    SetOnline(false);
    ads->HideSmallBanner();
    EXPECT_FALSE(View(med(), kBanner1).visible);
    EXPECT_FALSE(View(med(), kBanner2).visible);
    EXPECT_TRUE(w.LogContains("Hide Banner2"));
}

TEST_F(AdsTest, BannerClicksSkipTheNextResumeAdOnce) {
    BuildAndStart();
    AdsManager::OppenApp_Not_Shown = false;
    med().Banner.OnAdClickedEvent.Invoke(kBanner1, MediationAdInfo{});
    EXPECT_TRUE(AdsManager::OppenApp_Not_Shown);
    EXPECT_EQ(w.LogCount("Banner ad clicked"), 1);
    // The flag is static and still true from the banner click. Without this reset the rectangle's
    // check below would pass even if its click handler did nothing.
    AdsManager::OppenApp_Not_Shown = false;
    med().MRec.OnAdClickedEvent.Invoke(kMRec, MediationAdInfo{});
    EXPECT_TRUE(AdsManager::OppenApp_Not_Shown);
}

TEST_F(AdsTest, MediumRectangleShowsOnlyWhenLoadedAndReanchorsEachTime) {
    Build();
    // The empty fill goes in between Build and InitializeMaxlovin because the start sends the
    // first rectangle load. Set after that, it could come too late for the answer checked here.
    med().settings.fillByFormat[MediationFormat::MRec] = AdFill::Empty;
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    EXPECT_TRUE(w.LogContains("MRec ad failed to load with error code: 204"));
    ads->ShowMediumBanner();
    EXPECT_EQ(med().log().Count("ShowMRec"), 0);
    // A loaded rectangle is never shown by itself.
    med().settings.fillByFormat.clear();
    // The test asks for the second load itself, after the fill table is cleared, so the rectangle
    // is loaded by a known request before the show is tried again.
    ads->LoadMediumBanner();
    w.Step(kSettle);
    // This flag tells that a rectangle is loaded, not that it can be seen: it is true here while
    // the view is still hidden.
    EXPECT_TRUE(ads->isMRecShowing);
    EXPECT_FALSE(med().FindMRec(kMRec)->visible);
    // Moves the rectangle away first. Finding BottomLeft after the hide and show then proves that
    // the position was set again and was not just left over from the creation.
    ads->ResetMediumBannerPos(MediationAdViewPosition::TopRight);
    ads->HideMediumBanner();
    ads->ShowMediumBanner();
    EXPECT_TRUE(med().FindMRec(kMRec)->visible);
    EXPECT_EQ(med().FindMRec(kMRec)->position, MediationAdViewPosition::BottomLeft);
    EXPECT_TRUE(w.LogContains("Show MRec on New Position"));
    SetOnline(false);
    ads->HideMediumBanner();
    EXPECT_FALSE(med().FindMRec(kMRec)->visible);
}

class AdmobBannerTest : public AdsTest {
  protected:
    // Build and InitializeMaxlovin are called apart, and not through BuildAndStart, because
    // isAdmobBanner has to be set between them: the start decides from it which network supplies
    // slot 2. The settle steps then give both networks time to answer.
    void StartWithAdmobBanner(int memoryMB = 4096, bool isShowBanner = false) {
        SceneValues values;
        values.isShowBanner = isShowBanner;
        Build(memoryMB, values);
        ads->isAdmobBanner = true;
        ads->InitializeMaxlovin();
        w.Step(kSettle);
    }
};

TEST_F(AdmobBannerTest, SecondSlotComesFromTheSecondNetworkAndStaysHiddenUntilShown) {
    StartWithAdmobBanner();
    EXPECT_EQ(med().FindBanner(kBanner2), nullptr) << "mediation slot 2 is not set up";
    EXPECT_EQ(second().log().Count("CreateBannerView"), 1);
    EXPECT_TRUE(w.LogContains("QV >> Admob:smallBanner:LoadRequest"));
    EXPECT_TRUE(w.LogContains("QV >> Admob:smallBanner:Loaded."));
    EXPECT_EQ(AdsManager::smallBannerStatus, AdsManager::AdLoadingStatus::Loaded);
    EXPECT_TRUE(ads->IsAdmobSmallBannerReady());
    EXPECT_EQ(second().log().Count("BannerView.Hide"), 1) << "hidden right after the request";
    // The view is loaded but hidden, so no impression may be counted yet. The impression and
    // paid-event lines checked further down belong to the show that follows.
    EXPECT_EQ(second().impressions(), 0);
    ads->ShowSmallBanner();
    w.Step(kSettle);
    EXPECT_EQ(second().log().Count("BannerView.Show"), 1);
    EXPECT_EQ(second().log().Count("BannerView.SetPosition", "top"), 1);
    EXPECT_TRUE(w.LogContains("QV >> Admob:smallBanner:Displayed recorded an impression"));
    EXPECT_TRUE(w.LogContains("Banner ad received a paid event. (currency: USD, value: 2500"));
    // The second network's paid events are only logged.
    EXPECT_EQ(revenue().reports().size(), 2u) << "slot 1's and the first-open app-open ad's";
    ads->HideSmallBanner();
    EXPECT_TRUE(w.LogContains("QV >> Admob:smallBanner:Hide"));
}

TEST_F(AdmobBannerTest, ShowBeforeTheSecondNetworkIsReadyShowsSlotOneOnly) {
    Build();
    ads->isAdmobBanner = true;
    // With an empty adapter set the second network does not become ready, so no view is created
    // for slot 2. Slot 1 belongs to the mediation SDK and must show all the same, from the same
    // ShowSmallBanner call.
    second().settings.adapters = {};
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    ads->ShowSmallBanner();
    EXPECT_TRUE(med().FindBanner(kBanner1)->visible);
    EXPECT_EQ(second().log().Count("CreateBannerView"), 0);
}

TEST_F(AdmobBannerTest, BelowTheMemoryGateTheSecondBannerNeverComesWhileSlotOneWorks) {
    // 1024 MB falls below the gate, while the helper's default of 4096 passes it. The gate holds
    // back the second network only, so the mediation banner and the rectangle are expected to show
    // as usual.
    StartWithAdmobBanner(1024);
    ads->ShowSmallBanner();
    ads->ShowMediumBanner();
    w.Step(kSettle);
    EXPECT_EQ(second().log().Count("CreateBannerView"), 0);
    EXPECT_TRUE(med().FindBanner(kBanner1)->visible);
    EXPECT_TRUE(med().FindMRec(kMRec)->visible);
}

TEST_F(AdmobBannerTest, FailedLoadKeepsTheEmptyViewAndAsksNoMore) {
    Build();
    ads->isAdmobBanner = true;
    second().settings.fill = AdFill::Empty;
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    EXPECT_TRUE(w.LogContains("QV >> Admob:smallBanner:NoInventory :: No fill."));
    EXPECT_EQ(AdsManager::smallBannerStatus, AdsManager::AdLoadingStatus::NoInventory);
    // True although the load failed: availability here means that a view exists, not that it holds
    // an ad. Code that needs a loaded ad has to look at the status or at IsAdmobSmallBannerReady.
    EXPECT_TRUE(ads->IsBannerAdAvailable());
    // From here a new request would be filled. The view count staying at 1 therefore shows that
    // the three shows sent none, and reused the view kept from the failed load.
    second().settings.fill = AdFill::Fill;
    for (int i = 0; i < 3; ++i)
        ads->ShowAdmobSmallBanner();
    w.Step(kSettle);
    EXPECT_EQ(second().log().Count("CreateBannerView"), 1);
    EXPECT_EQ(second().log().Count("BannerView.Show"), 3);
    EXPECT_EQ(w.LogCount("QV >> Admob:smallBanner:Hide Previous"), 3);
}

TEST_F(AdmobBannerTest, RequestsAreGatedWhileOneIsOutstandingOrLoaded) {
    StartWithAdmobBanner();
    ads->LoadAdmobSmallBanner();  // loaded: no request
    // Clears the loaded flag so that the Loading status alone has to stop the next request. Both
    // refusals log the same line, which brings the count to 2.
    AdsManager::isSmallBannerLoaded = false;
    AdsManager::smallBannerStatus = AdsManager::AdLoadingStatus::Loading;
    ads->LoadAdmobSmallBanner();  // outstanding: no request
    EXPECT_EQ(w.LogCount("QV >> Admob:smallBanner: No Request Generated"), 2);
    // With the flag false and the status NoInventory a request is allowed again, so in the next
    // call only the lost connection can hold it back. The same state lets the request through once
    // the connection returns.
    AdsManager::smallBannerStatus = AdsManager::AdLoadingStatus::NoInventory;
    SetOnline(false);
    ads->LoadAdmobSmallBanner();  // offline: no request and no line
    EXPECT_EQ(w.LogCount("QV >> Admob:smallBanner: No Request Generated"), 2);
    SetOnline(true);
    ads->LoadAdmobSmallBanner();
    // One view from the start and one from the request just made. The refused calls added none.
    EXPECT_EQ(second().log().Count("CreateBannerView"), 2);
    EXPECT_EQ(second().log().Count("BannerView.Destroy"), 1) << "the old view is replaced";
    EXPECT_TRUE(w.LogContains("QV >> Admob:smallBanner : Destroyed"));
}

TEST_F(AdmobBannerTest, DisablingTheManagerDestroysTheViewAndResetsItsState) {
    StartWithAdmobBanner();
    ads->gameObject()->SetActive(false);
    EXPECT_FALSE(ads->IsBannerAdAvailable());
    EXPECT_EQ(second().log().Count("BannerView.Destroy"), 1);
    // The status and the loaded flag are static and outlive the manager. If they kept saying
    // Loaded, a later manager would refuse its first request, as the gating test shows for a
    // loaded banner.
    EXPECT_EQ(AdsManager::smallBannerStatus, AdsManager::AdLoadingStatus::NotLoaded);
    EXPECT_FALSE(AdsManager::isSmallBannerLoaded);
}

TEST_F(AdmobBannerTest, PositionedShowMovesTheViewByTheTable) {
    StartWithAdmobBanner();
    // The manager's own BannerPos is translated to the network's AdNetworkPosition. The test
    // checks both the stored value and the call on the view, since a show has to update the two
    // together.
    ads->ShowAdmobSmallBanner(AdsManager::BannerPos::BottomRight);
    EXPECT_EQ(ads->AdmobBannerPos, AdNetworkPosition::BottomRight);
    EXPECT_EQ(second().log().Count("BannerView.SetPosition", "bottom right"), 1);
    ads->SetBannerPos(AdsManager::BannerPos::Bottom);
    EXPECT_EQ(ads->AdmobBannerPos, AdNetworkPosition::Bottom);
    // The one call counted is still that of the show. SetBannerPos changed only the stored
    // position, so the view stays at the bottom right.
    EXPECT_EQ(second().log().Count("BannerView.SetPosition"), 1) << "a set alone moves nothing";
}

}  // namespace
}  // namespace ads_testing
