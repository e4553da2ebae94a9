// The splash start with its one-time consent, and the background scene loader.
#include <gtest/gtest.h>

#include "scenes/builder.hpp"
#include "shell/loading.hpp"
#include "shell/spash.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

// Start(-1) leaves the consent unstored, as on a first run; 0 or more is stored before the app
// starts, since the splash decides by it. The single step then builds the splash scene.
class SplashTest : public ::testing::Test {
  protected:
    void Start(int gdprok) {
        if (gdprok >= 0) PlayerPrefs::SetInt("gdprok", gdprok);
        w.UseGameBuild();
        w.app().Start();
        w.Step();
    }
    // FindAny also returns inactive objects, so the hierarchy state has to be asked for. A missing
    // object gives false, just like one that is switched off.
    bool Active(const char* name) { return FindAny(name) && FindAny(name)->activeInHierarchy(); }
    std::string SceneName() { return SceneManager::GetActiveScene().name(); }
    TestWorld w;
};

TEST_F(SplashTest, FirstStartShowsConsentAndNeverLeavesWithoutIt) {
    Start(-1);
    EXPECT_EQ(SceneName(), "Splash");
    EXPECT_TRUE(Active("Privicy"));
    EXPECT_FALSE(Active("Loading"));
    // A minute is far beyond the eight seconds after which an accepted start moves on, so a wait
    // running behind the panel would show up here.
    w.RunFor(60);
    EXPECT_EQ(SceneName(), "Splash");
}

TEST_F(SplashTest, AcceptStoresConsentAtOnceAndLoadsTheMenuEightSecondsLater) {
    Start(-1);
    FindAny("AcceptPrivicy")->GetComponent<Button>()->Press();
    EXPECT_EQ(PlayerPrefs::GetInt("gdprok"), 1);
    EXPECT_FALSE(Active("Privicy"));
    EXPECT_TRUE(Active("Loading"));
    // 7.9 s and then 0.2 s bracket the eight second wait: the splash must still be there at 7.9
    // and gone by 8.1.
    w.RunFor(7.9f);
    EXPECT_EQ(SceneName(), "Splash");
    w.RunFor(0.2f);
    EXPECT_EQ(SceneName(), "MainMenu");
}

// The value 2 shows that the consent is tested for being non-zero and not for being exactly 1.
TEST_F(SplashTest, AnyNonZeroConsentSkipsThePanel) {
    Start(2);
    EXPECT_FALSE(Active("Privicy"));
    EXPECT_TRUE(Active("Loading"));
    w.RunFor(8.1f);
    EXPECT_EQ(SceneName(), "MainMenu");
}

// Twenty seconds of frames at time scale 0 must not use up any of the wait. After the scale
// returns to 1, the full eight seconds still lead to the menu.
TEST_F(SplashTest, WaitStandsStillAtTimeScaleZero) {
    Start(1);
    Time::SetTimeScale(0);
    w.RunFor(20);
    EXPECT_EQ(SceneName(), "Splash");
    Time::SetTimeScale(1);
    w.RunFor(8.1f);
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(SplashTest, PrivacyLinkOpensTheConfiguredPage) {
    // The address is set before the start, and the start is made without consent so that the panel
    // with the link is showing.
    w.app().settings().Set("PrivacyPolicyUrl", "https://example.org/p");
    Start(-1);
    FindAny("PrivicyLink")->GetComponent<Button>()->Press();
    ASSERT_EQ(w.app().device().openedUrls.size(), 1u);
    EXPECT_EQ(w.app().device().openedUrls[0], "https://example.org/p");
}

TEST_F(SplashTest, PrivacyLinkWithoutAnAddressOpensNothingAndSaysSo) {
    Start(-1);
    FindAny("PrivicyLink")->GetComponent<Button>()->Press();
    EXPECT_TRUE(w.app().device().openedUrls.empty());
    EXPECT_TRUE(w.LogContains("No address for 'PrivacyPolicyUrl'"));
    EXPECT_TRUE(Active("Privicy")) << "the consent panel stays up";
}

// A fixture scene carrying the loader with its bar.
class LoaderTest : public ::testing::Test {
  protected:
    // Both targets are in the build before the loader's scene is added, so a load by name can find
    // them.
    void SetUp() override {
        w.AddScene("Target", [](Scene&) { GameObject::New("target"); });
        w.AddScene("Album", [](Scene&) { GameObject::New("album"); });
    }
    // The loader's fields are filled in while the scene is built, before its first frame. `loader`
    // is a Ref, so it turns empty when the next scene replaces the fixture.
    void OpenLoader(float speed, const std::string& target) {
        w.LoadFixture([&](Scene&) {
            Image* bar = scenes::MakeImage("fillBar", nullptr);
            bar->SetFillAmount(0);
            auto* l = GameObject::New("Loader")->AddComponent<game::Loading>();
            l->fillBar = bar;
            l->speed = speed;
            l->sceneNameToLoad = target;
            loader = l;
        });
    }
    TestWorld w;
    Ref<game::Loading> loader;
};

TEST_F(LoaderTest, SceneAppearsOnlyWhenTheBarIsFullEvenIfLoadedEarlier) {
    // The load is ready after 2 frames, while the bar needs about a second at speed 1. From then
    // on only the bar holds the scene back.
    w.app().scenes().SetAsyncLoadFrames(2);
    OpenLoader(1.0f, "Target");
    w.RunFor(0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Fixture");
    ASSERT_TRUE(loader);
    // At speed 1 the bar grows by about 0.017 a frame, so 0.03 allows for a frame more or less.
    EXPECT_NEAR(loader->fillBar->fillAmount(), 0.9f, 0.03f);
    w.RunFor(0.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Target");
}

TEST_F(LoaderTest, FullBarWaitsForASlowLoad) {
    w.app().scenes().HoldAsyncLoads(true);
    // Speed 10 fills the bar in about 0.1 s, so after 1 s only the held load keeps the fixture
    // active.
    OpenLoader(10.0f, "Target");
    w.RunFor(1);
    EXPECT_TRUE(loader->_loadingComplete);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Fixture");
    w.app().scenes().HoldAsyncLoads(false);
    w.Step(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Target");
}

TEST_F(LoaderTest, OverrideNameWinsAndTimeScaleZeroFreezesTheBar) {
    // Set before the loader's scene is built, so the name is there when the loader starts. The
    // loader also gets Target, which makes the final Album a real choice between two names.
    game::Loading::SceneToLoad = "Album";
    OpenLoader(1.0f, "Target");
    float before = loader->fillBar->fillAmount();
    Time::SetTimeScale(0);
    w.RunFor(5);
    EXPECT_EQ(loader->fillBar->fillAmount(), before);
    Time::SetTimeScale(1);
    w.RunFor(1.1f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Album");
}

TEST_F(LoaderTest, SceneOutsideTheBuildLogsAndStays) {
    // No scene of this name was added to the build, so the load can't begin. The bar has ample
    // time to fill, yet the active scene must stay.
    OpenLoader(10.0f, "Nowhere");
    w.RunFor(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Fixture");
    EXPECT_TRUE(w.LogContains("'Nowhere' couldn't be loaded"));
}

// A scene event may call LoadSceneAsync again; while the first load is held, the call must not
// take the activation that the full bar gave back.
TEST_F(LoaderTest, ACallAgainWhileTheLoadIsHeldIsIgnored) {
    w.app().scenes().HoldAsyncLoads(true);
    OpenLoader(10.0f, "Target");
    loader->LoadSceneAsync();  // before the bar is full
    w.RunFor(0.5f);
    ASSERT_TRUE(loader->_loadingComplete);
    loader->LoadSceneAsync();  // after it filled and allowed the activation
    // Asks the operation itself, because the active scene is the fixture either way while the load
    // is held.
    EXPECT_TRUE(loader->_asyncOperation->allowSceneActivation);
    w.app().scenes().HoldAsyncLoads(false);
    w.Step(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Target");
}

}  // namespace
