// The colouring book's flow between its scenes and the level, its timed ad break, and the two
// small components of the screen's canvases.
#include <gtest/gtest.h>

#include "ads/remote_configuration_setting.hpp"
#include "colouring/drawing_game_manager.hpp"
#include "colouring/scene_startup.hpp"
#include "colouring/ui_events.hpp"
#include "colouring/white_area.hpp"
#include "colouring/world_space_render.hpp"
#include "platform/services/mediation.hpp"
#include "scenes/builder.hpp"
#include "support/test_world.hpp"

using namespace platform;
using namespace game;
using testing_support::TestWorld;

namespace {

// A run that went through the splash (so the ad manager is kept and the ads are up), then a
// fixture scene with the ad break.
struct AdBreakWorld {
    // Reachability is set before the start-up runs, so the whole start already sees the wanted
    // network state; with false the splash and the ads begin offline.
    explicit AdBreakWorld(bool online = true) {
        w.app().device().reachability = online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                               : NetworkReachability::NotReachable;
        w.StartWithAds();
    }
    // Remote settings a test wants must be in place before this call, and after the constructor,
    // whose run with ads may write its own values. The panel is created inactive, so only the ad
    // break can bring it up, and the clock is read after the load so that times count from the
    // opened screen.
    void Open() {
        w.LoadFixture([this](Scene&) {
            auto* m = scenes::NewObject("DrawingGameManager")->AddComponent<DrawingGameManager>();
            m->adPanel = scenes::NewObject("adPanel", nullptr, false);
            manager = m;
        });
        start = w.app().time().time;
    }
    // Runs until `seconds` after the screen started.
    void RunUntil(double seconds) {
        // The argument is a point on the screen's clock, not a duration, so successive calls need
        // growing values. The loop ends on the first frame at or past that point and may overshoot
        // by up to one step, which is why the tests check a little before and a little after each
        // due time.
        while (w.app().time().time - start < seconds)
            w.Step();
    }
    bool PanelShown() const { return manager->adPanel->activeSelf(); }
    // Counts over the whole run, including whatever the start-up showed, so tests compare against
    // a count taken just after Open().
    int Interstitials() { return MediationState().log().Count("ShowInterstitial"); }

    TestWorld w;
    // Empty until Open() has built the scene; PanelShown() must not be called before that.
    Ref<DrawingGameManager> manager;
    double start = 0;
};

// With a delay of 70 s the panel is due at 70, the interstitial at 70 + 2 = 72, and the next panel
// at 70 + 82 = 152.
TEST(AdBreakTest, APanelComesAfterTheRemoteDelayTheInterstitialTwoSecondsLaterEveryEightyTwo) {
    AdBreakWorld a;
    RemoteConfigurationSetting::GamePlayAdTime = 70;
    a.Open();
    EXPECT_EQ(PlayerPrefs::GetInt("ColorShape1", 0), 1) << "picture 1 is open";
    int shows = a.Interstitials();
    a.RunUntil(69.9);
    EXPECT_FALSE(a.PanelShown());
    a.RunUntil(70.05);
    EXPECT_TRUE(a.PanelShown());
    a.RunUntil(71.9);
    EXPECT_EQ(a.Interstitials(), shows);
    a.RunUntil(72.05);
    EXPECT_EQ(a.Interstitials(), shows + 1);
    EXPECT_TRUE(a.PanelShown()) << "the panel hides itself, not the ad break";
    // Stands in for the panel hiding itself. Without it the panel would still be up from the first
    // break, and the check at 152 s would prove nothing.
    a.manager->adPanel->SetActive(false);
    a.RunUntil(151.9);
    EXPECT_FALSE(a.PanelShown());
    a.RunUntil(152.05);
    EXPECT_TRUE(a.PanelShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the break leaves the time scale alone";
}

TEST(AdBreakTest, WithGamePlayAdsOffThereIsNoBreakAndOfflineNoPanelButTheCycleGoesOn) {
    {
        // Each block owns its own world, so the first run and its timers are gone before the
        // second starts.
        AdBreakWorld a;
        RemoteConfigurationSetting::IsGamePlayAds = false;
        RemoteConfigurationSetting::GamePlayAdTime = 5;
        a.Open();
        int shows = a.Interstitials();
        // 100 s would have room for two breaks with a delay of 5 s, at 5 and at 87, so silence
        // here means the cycle is off and not just late.
        a.RunUntil(100);
        EXPECT_FALSE(a.PanelShown());
        EXPECT_EQ(a.Interstitials(), shows);
        EXPECT_EQ(PlayerPrefs::GetInt("ColorShape1", 0), 1) << "the key is stored all the same";
    }
    {
        AdBreakWorld a(false);
        // Whatever the fetch made of them offline.
        RemoteConfigurationSetting::IsGamePlayAds = true;
        RemoteConfigurationSetting::GamePlayAdTime = 5;
        a.Open();
        // Past both the panel's time, 5 s, and the interstitial's, 7 s, so the first break has
        // gone by offline.
        a.RunUntil(8);
        EXPECT_FALSE(a.PanelShown());
        EXPECT_TRUE(a.manager->IsInvoking("AdPanelActivator")) << "the next break is due at 87 s";
        // The network returns only after the missed break. The panel at 5 + 82 = 87 s shows that
        // reachability is looked at for each break and not once at the start.
        a.w.app().device().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        a.RunUntil(87.05);
        EXPECT_TRUE(a.PanelShown());
    }
}

TEST(BookFlowTest, TheBooksWaysOutLoadTheirScenesAndQuit) {
    TestWorld w;
    // Empty scenes are enough: the test only reads the active scene's name, but a name has to be
    // registered for a load to reach it.
    for (const char* scene : {"Album", "School Env"})
        w.AddScene(scene, [](Scene&) {});
    UIEvents* events = nullptr;
    SceneStartup* startup = nullptr;
    w.LoadFixture([&](Scene&) {
        events = scenes::NewObject("UIEvents")->AddComponent<UIEvents>();
        startup = scenes::NewObject("SceneStartup")->AddComponent<SceneStartup>();
        startup->Loading = scenes::NewObject("Loading", nullptr, false);
    });
    // The loading panel appears at once while the scene changes about two seconds later: still the
    // fixture at 1.9 s, the school at 2.1 s.
    startup->SchoolScene();
    EXPECT_TRUE(startup->Loading->activeSelf());
    w.RunFor(1.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Fixture");
    w.RunFor(0.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "School Env");

    w.LoadFixture({});
    // The component is looked up anew, since the pointer taken above belongs to the fixture scene
    // that has been left. This load has no delay, so one frame is enough.
    FindObjectOfType<UIEvents>()->LoadAlbumScene();
    w.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Album");
    w.LoadFixture({});
    // The casts give the null a type, so each call goes to the handler for that kind of tile.
    FindObjectOfType<UIEvents>()->PointerButtonEvent(static_cast<Pointer*>(nullptr));
    FindObjectOfType<UIEvents>()->AlbumShapeEvent(static_cast<TableShape*>(nullptr));
    // Waits as long as the delayed load above takes, so a load started by mistake would have time
    // to show.
    w.RunFor(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Fixture") << "no tile, no load";
    // On the test device quitting only raises a flag, so the test can carry on and read it.
    FindObjectOfType<UIEvents>()->LeaveApp();
    EXPECT_TRUE(w.app().device().quitRequested);
}

TEST(BookFlowTest, TheOverlayHidesWhenEnabledAndTheWorldCanvasKeepsItsRectangle) {
    TestWorld w;
    Animator* animator = nullptr;
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    w.LoadFixture([&](Scene&) {
        GameObject* white = scenes::NewObject("whiteArea");
        // The animator goes on before WhiteArea, so it is already there when that component looks
        // for it; the static WhiteAreaAnimator must end up pointing at this very one.
        animator = white->AddComponent<Animator>();
        white->AddComponent<WhiteArea>();
        GameObject* world = scenes::NewObject("WorldCanvas");
        canvas = world->AddComponent<Canvas>();
        world->AddComponent<WorldSpaceRender>();
        // The scale is the fixture's own, and the last check expects it to survive the component's
        // start.
        world->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    });
    EXPECT_EQ(WhiteArea::WhiteAreaAnimator.get(), animator);
    FindObjectOfType<WhiteArea>()->Show();
    EXPECT_TRUE(animator->IsTriggerSet("Running"));
    // Set by hand so that there is something to clear. Switching the object off and on then raises
    // the enable callback again, which has to reset the flag.
    animator->SetBool("Running", true);
    animator->gameObject()->SetActive(false);
    animator->gameObject()->SetActive(true);
    EXPECT_FALSE(animator->GetBool("Running")) << "hidden when enabled";

    rt = canvas->GetComponent<RectTransform>();
    // The fixture sets neither a render mode nor anchors, so both values come from the components'
    // own work while the scene starts.
    EXPECT_EQ(canvas->renderMode, RenderMode::WorldSpace);
    EXPECT_TRUE(rt->anchorMax == Vector2(1, 1)) << "the screen canvas's rectangle, kept";
    EXPECT_TRUE(canvas->transform()->localScale() == Vector3(0.01f, 0.01f, 0.01f));
}

}  // namespace
