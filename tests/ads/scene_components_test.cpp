// The ad scene components: what each asks of the ad manager when its object goes on and off,
// with or without a manager and a network.
#include <functional>
#include <string>
#include <vector>

#include "ads/banner_adz.hpp"
#include "ads/hide_banner.hpp"
#include "ads/medium_banner.hpp"
#include "ads/rewarded_video_adz.hpp"
#include "ads/show_admob_interstitial_ad.hpp"
#include "ads/show_banner.hpp"
#include "ads/show_banner2.hpp"
#include "ads/show_max_banner.hpp"
#include "ads/show_max_interstitial.hpp"
#include "ads/show_medium_rectangle.hpp"
#include "ads_fixture.hpp"

using namespace platform;
using game::RemoteConfigurationSetting;

namespace ads_testing {
namespace {

using Calls = std::vector<std::string>;

/// The ad manager's operations that ran since `from`, read off the lines they log.
Calls ManagerCalls(AdsWorld& a, size_t from = 0) {
    // The keys are whole log lines, and the comparison below is for equality, so a longer line
    // that merely contains one of them does not count. A manager operation whose line changes must
    // be changed here too, or it vanishes from the results.
    static const std::pair<const char*, const char*> lines[] = {
        {"Show Banner", "ShowSmallBanner"},
        {"Hide Banner", "HideSmallBanner"},
        {"Show MRec AppLovin", "ShowMediumBanner"},
        {"Hide MRec AppLovin", "HideMediumBanner"},
        {"Inters AppLovin Show Call", "ShowInterstitial"},
        {"Reward AppLovin Show Call", "ShowRewardedVideo"},
    };
    Calls out;
    std::vector<std::string> all = a.w.LogLines();
    // Starting at an index taken earlier from the log's size limits the result to calls made since
    // then. Calls come out in the order they ran, repeats included.
    for (size_t i = from; i < all.size(); ++i)
        for (auto [line, call] : lines)
            if (all[i] == line) out.push_back(call);
    return out;
}

/// Adds a component of type T, set up by `set`, to an inactive object; the object's first
/// activation is the component's creation.
template <class T>
Ref<T> Place(const std::function<void(T&)>& set = {}) {
    GameObject* go = GameObject::New(T::ClassName);
    // Must come before AddComponent. On an active object the component would be created at once,
    // before `set` has filled in its flags and before the test is ready to watch its first enable.
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    if (set) set(*c);
    return c;
}

/// What one component asks of the manager as its object goes on, then off.
struct Row {
    const char* name;
    std::function<Ref<Behaviour>()> place;
    // Applied after the component is placed but before its first activation, and kept through the
    // disable, so an offline row covers both directions without a network.
    bool online;
    Calls onEnable;
    Calls onDisable;
};

// The offline rows show that the components differ: BannerAdz and ShowMediumRectangle skip the
// show but still hide, while Show_Max_Banner does neither.
TEST(AdSceneComponents, EachAsksTheManagerWhatItsTableSaysAsItsObjectGoesOnAndOff) {
    using game::HideBanner;
    using game::ShowBanner;
    using game::ShowBanner2;
    const Calls none;
    const Row rows[] = {
        {"BannerAdz",
         [] { return Place<game::BannerAdz>(); },
         true,
         {"ShowSmallBanner"},
         {"HideSmallBanner"}},
        {"BannerAdz offline",
         [] { return Place<game::BannerAdz>(); },
         false,
         none,
         {"HideSmallBanner"}},
        {"ShowBanner with Hidemediumbanner",
         [] { return Place<ShowBanner>([](ShowBanner& c) { c.Hidemediumbanner = true; }); },
         true,
         {"ShowSmallBanner", "HideMediumBanner"},
         {"HideSmallBanner"}},
        {"ShowBanner2",
         [] { return Place<ShowBanner2>(); },
         true,
         {"ShowSmallBanner"},
         {"HideSmallBanner"}},
        {"ShowBanner2 with DontHide",
         [] { return Place<ShowBanner2>([](ShowBanner2& c) { c.DontHide = true; }); },
         true,
         {"ShowSmallBanner"},
         none},
        {"HideBanner",
         [] { return Place<HideBanner>(); },
         true,
         {"HideSmallBanner"},
         {"ShowSmallBanner"}},
        {"HideBanner with hideMedium and showMedium",
         [] {
             return Place<HideBanner>([](HideBanner& c) {
                 c.hideMedium = true;
                 c.showMedium = true;
             });
         },
         true,
         {"HideSmallBanner", "HideMediumBanner"},
         {"ShowSmallBanner", "ShowMediumBanner"}},
        {"MediumBanner",
         [] { return Place<game::MediumBanner>(); },
         true,
         {"ShowMediumBanner"},
         {"HideMediumBanner"}},
        {"ShowMediumRectangle",
         [] { return Place<game::ShowMediumRectangle>(); },
         true,
         {"ShowMediumBanner"},
         {"HideMediumBanner"}},
        {"ShowMediumRectangle offline",
         [] { return Place<game::ShowMediumRectangle>(); },
         false,
         none,
         {"HideMediumBanner"}},
        {"Show_Max_Banner",
         [] { return Place<game::Show_Max_Banner>(); },
         true,
         {"ShowSmallBanner"},
         {"HideSmallBanner"}},
        {"Show_Max_Banner offline leaves the banners",
         [] { return Place<game::Show_Max_Banner>(); }, false, none, none},
        {"Show_Max_Interstitial",
         [] { return Place<game::Show_Max_Interstitial>(); },
         true,
         {"ShowInterstitial"},
         none},
        {"Show_Max_Interstitial offline", [] { return Place<game::Show_Max_Interstitial>(); },
         false, none, none},
        {"RewardedVideoAdz", [] { return Place<game::RewardedVideoAdz>(); }, true, none, none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new world for each row keeps banners, flags and log lines of one component from
        // reaching the next.
        AdsWorld a;
        a.BuildAndStart();
        Ref<Behaviour> c = row.place();
        a.SetOnline(row.online);
        // Taken after the manager's start, so lines logged while it started are not counted as the
        // component's requests.
        size_t mark = a.w.LogLines().size();
        c->gameObject()->SetActive(true);
        EXPECT_EQ(ManagerCalls(a, mark), row.onEnable);
        // Moved forward so that the calls made on enable are not reported again for the disable.
        mark = a.w.LogLines().size();
        c->gameObject()->SetActive(false);
        EXPECT_EQ(ManagerCalls(a, mark), row.onDisable);
    }
}

// The optional flags are switched on so that the extra branches also run without a manager. All
// components share one world, and at the end no mediation call may have been logged.
TEST(AdSceneComponents, WithoutAManagerNoneOfThemDoesAnything) {
    const std::function<Ref<Behaviour>()> places[] = {
        [] { return Place<game::BannerAdz>(); },
        [] {
            return Place<game::ShowBanner>([](game::ShowBanner& c) { c.Hidemediumbanner = true; });
        },
        [] { return Place<game::ShowBanner2>(); },
        [] {
            return Place<game::HideBanner>([](game::HideBanner& c) {
                c.hideMedium = true;
                c.showMedium = true;
            });
        },
        [] {
            return Place<game::MediumBanner>([](game::MediumBanner& c) { c.showOnDisable = true; });
        },
        [] { return Place<game::ShowMediumRectangle>(); },
        [] { return Place<game::Show_Max_Banner>(); },
        [] { return Place<game::Show_Max_Interstitial>(); },
        [] {
            return Place<game::Show_Admob_InterstitialAd>(
                [](game::Show_Admob_InterstitialAd& c) { c.Fail = c.Complete = true; });
        },
        [] { return Place<game::RewardedVideoAdz>(); },
    };
    testing_support::TestWorld w;
    w.LoadFixture([](Scene&) {});
    for (const auto& place : places) {
        Ref<Behaviour> c = place();
        // On, off, then on again: the first activation also creates the component, the second runs
        // the enable path alone. The objects are left active for the lookup below.
        c->gameObject()->SetActive(true);
        c->gameObject()->SetActive(false);
        c->gameObject()->SetActive(true);
    }
    Ref<game::RewardedVideoAdz> rewarded = FindObjectOfType<game::RewardedVideoAdz>();
    ASSERT_TRUE(rewarded);
    rewarded->ShowRewarded();
    w.Step(AdsWorld::kSettle);
    EXPECT_TRUE(MediationState().log().calls().empty());
    // ShowRewarded normally hands its callback to the manager's reward slot. An empty slot shows
    // that the request stopped before that.
    EXPECT_FALSE(static_cast<bool>(game::AdsManager::NotifyReward));
}

// BannerAdz looks the manager up once, when it is created, and keeps that result; ShowBanner looks
// again on each enable. The same sequence thus leaves the first without a manager for good and
// lets the second find one.
TEST_F(AdsTest, ACreationTimeLookupNeverSeesALaterManagerButAnEnableTimeOneDoes) {
    w.LoadFixture([](Scene&) {}, "Before");
    Ref<game::BannerAdz> atCreation = Place<game::BannerAdz>();
    Ref<game::ShowBanner> atEnable = Place<game::ShowBanner>();
    // This first activation creates both components while no manager exists, which fixes
    // BannerAdz's empty lookup.
    atCreation->gameObject()->SetActive(true);
    atEnable->gameObject()->SetActive(true);
    atCreation->gameObject()->SetActive(false);
    atEnable->gameObject()->SetActive(false);
    // The manager comes with the next scene and is kept; the components were kept too.
    Object::DontDestroyOnLoad(atCreation->gameObject());
    Object::DontDestroyOnLoad(atEnable->gameObject());
    BuildAndStart();
    size_t mark = w.LogLines().size();
    atCreation->gameObject()->SetActive(true);
    atCreation->gameObject()->SetActive(false);
    EXPECT_EQ(ManagerCalls(*this, mark), Calls{}) << "found no manager when it was created";
    atEnable->gameObject()->SetActive(true);
    atEnable->gameObject()->SetActive(false);
    // The mark is still the one taken before BannerAdz was toggled. It can be reused because that
    // toggle added no calls.
    EXPECT_EQ(ManagerCalls(*this, mark), (Calls{"ShowSmallBanner", "HideSmallBanner"}));
}

// The first disable shows the rectangle if showOnDisable is set and hides it otherwise, then hides
// once more if hideOnDisable is set. It also clears both flags, so later disables only hide.
TEST(AdSceneComponents, MediumBannerFlagsActAtTheFirstDisableOnly) {
    struct Case {
        bool showOnDisable;
        bool hideOnDisable;
        Calls first;
    };
    const Case cases[] = {
        {false, false, {"HideMediumBanner"}},
        {true, false, {"ShowMediumBanner"}},
        {false, true, {"HideMediumBanner", "HideMediumBanner"}},
        {true, true, {"ShowMediumBanner", "HideMediumBanner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.showOnDisable) + std::to_string(c.hideOnDisable));
        AdsWorld a;
        a.BuildAndStart();
        // Capturing the case by reference is fine because Place runs the function before it
        // returns.
        Ref<game::MediumBanner> m = Place<game::MediumBanner>([&](game::MediumBanner& b) {
            b.showOnDisable = c.showOnDisable;
            b.hideOnDisable = c.hideOnDisable;
        });
        m->gameObject()->SetActive(true);
        size_t mark = a.w.LogLines().size();
        m->gameObject()->SetActive(false);
        EXPECT_EQ(ManagerCalls(a, mark), c.first);
        // The last call decides. With both flags set the rectangle is shown and then hidden, so it
        // ends up invisible; it stays visible only with showOnDisable alone.
        EXPECT_EQ(MediationState().FindMRec(kMRec)->visible, c.showOnDisable && !c.hideOnDisable);
        EXPECT_FALSE(m->showOnDisable);
        EXPECT_FALSE(m->hideOnDisable);
        m->gameObject()->SetActive(true);
        mark = a.w.LogLines().size();
        m->gameObject()->SetActive(false);
        EXPECT_EQ(ManagerCalls(a, mark), Calls{"HideMediumBanner"}) << "the second disable";
        m->HideSmallBanner();
        // The mark has not moved since the second disable, so the list holds that disable's hide
        // followed by the one from this direct call.
        EXPECT_EQ(ManagerCalls(a, mark), (Calls{"HideMediumBanner", "HideMediumBanner"}))
            << "its HideSmallBanner hides the medium rectangle";
    }
}

// An interstitial needs the panel's own flag, its remote switch and a network. Under the class
// defaults the pause switch is off while the complete and fail switches are on, which explains 0,
// 1 and 1 in the first default rows.
TEST(AdSceneComponents, PanelInterstitialsNeedTheirFlagAndTheirRemoteSwitch) {
    struct Case {
        const char* name;
        bool pause, complete, fail;
        std::function<void()> settings;
        bool online;
        int interstitials;
    };
    using R = RemoteConfigurationSetting;
    // Does nothing, so the case runs with the class defaults as they stand.
    const std::function<void()> defaults = [] {};
    const Case cases[] = {
        {"pause under the class defaults", true, false, false, defaults, true, 0},
        {"pause switched on", true, false, false, [] { R::IsPauesAds = true; }, true, 1},
        {"complete under the class defaults", false, true, false, defaults, true, 1},
        {"fail under the class defaults", false, false, true, defaults, true, 1},
        {"fail after a fetch without its key", false, false, true, [] { R::IsFailAds = false; },
         true, 0},
        {"all three, all switched on", true, true, true, [] { R::IsPauesAds = true; }, true, 3},
        {"fail offline", false, false, true, defaults, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases rely on each new world bringing the remote statics back to their defaults: one
        // case turns IsFailAds off, and the next needs it on again to reach 3.
        AdsWorld a;
        a.BuildAndStart();
        // Runs before the panel's first activation, since the switches have to be in place when
        // the panel is enabled.
        c.settings();
        auto panel =
            Place<game::Show_Admob_InterstitialAd>([&](game::Show_Admob_InterstitialAd& s) {
                s.Pause = c.pause;
                s.Complete = c.complete;
                s.Fail = c.fail;
            });
        a.SetOnline(c.online);
        size_t mark = a.w.LogLines().size();
        panel->gameObject()->SetActive(true);
        // Builds a list of that many equal entries: 3 gives ShowInterstitial three times, 0 gives
        // an empty list. Several flags on one panel each make their own request.
        EXPECT_EQ(ManagerCalls(a, mark),
                  Calls(static_cast<size_t>(c.interstitials), "ShowInterstitial"));
        mark = a.w.LogLines().size();
        panel->gameObject()->SetActive(false);
        EXPECT_EQ(ManagerCalls(a, mark), Calls{});
    }
}

// Enabling this component asks for nothing; a request goes out only through ShowRewarded, and only
// while online.
TEST_F(AdsTest, RewardedVideoAdzAsksOnlineAndItsRewardOnlyWritesALine) {
    BuildAndStart();
    Ref<game::RewardedVideoAdz> r = Place<game::RewardedVideoAdz>();
    r->gameObject()->SetActive(true);
    SetOnline(false);
    r->ShowRewarded();
    EXPECT_FALSE(PanelUp()) << "offline it asks nothing, so no no-ad panel either";
    SetOnline(true);
    r->ShowRewarded();
    w.Step(kSettle);
    // Called without a mark, so it reads the whole log. The single entry also proves that the
    // offline attempt never reached the manager.
    EXPECT_EQ(ManagerCalls(*this), Calls{"ShowRewardedVideo"});
    EXPECT_TRUE(w.LogContains("Give Your Reward Here"));
}

}  // namespace
}  // namespace ads_testing
