// The escape start menu (continue, new game, quit, the two sliders) and the loader scene that
// opens the chosen level behind its bar.
#include <gtest/gtest.h>

#include <optional>

#include "gameplay/main_menu.hpp"
#include "gameplay/scene_loader.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace gameplay_tests {
namespace {

class EscapeMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.UseGameBuild();
        w.AddScene("Target", [](Scene&) { GameObject::New("target"); });
    }
    void OpenMenu() {
        w.Open("Escape Menu");
        menu = FindObjectOfType<game::MainMenu>();
        ASSERT_TRUE(menu);
    }
    Slider* SliderNamed(const char* name) { return FindAny(name)->GetComponent<Slider>(); }
    bool ContinueOffered() { return menu->continueButton->interactable; }
    std::string SceneName() { return SceneManager::GetActiveScene().name(); }

    TestWorld w;
    Ref<game::MainMenu> menu;
};

TEST_F(EscapeMenuTest, AFirstStartShowsAndStoresTheDefaultsAndOffersNoContinue) {
    Time::SetTimeScale(0);
    OpenMenu();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(SliderNamed("sensitivitySlider")->value(), 50.0f);
    EXPECT_EQ(SliderNamed("volumeSlider")->value(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 50.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 1.0f);
    EXPECT_FALSE(ContinueOffered());
}

TEST_F(EscapeMenuTest, StoredValuesFillTheSlidersAndASaveOffersContinue) {
    struct Case {
        const char* what;
        std::optional<int> hasSaveGame;
        bool offered;
    } cases[] = {
        {"a saved game", 1, true},
        {"a plain exit", 0, false},
        {"never played", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::SetFloat("Sensitivity", 120);
        PlayerPrefs::SetFloat("Volume", 0.25f);
        PlayerPrefs::DeleteKey("HasSaveGame");
        if (c.hasSaveGame) PlayerPrefs::SetInt("HasSaveGame", *c.hasSaveGame);
        OpenMenu();
        EXPECT_EQ(SliderNamed("sensitivitySlider")->value(), 120.0f);
        EXPECT_EQ(SliderNamed("volumeSlider")->value(), 0.25f);
        EXPECT_EQ(ContinueOffered(), c.offered);
    }
}

TEST_F(EscapeMenuTest, ContinueAndNewGameOpenTheLoaderTwoSecondsOfGameTimeLater) {
    struct Case {
        int state;
        std::optional<int> loadGame;  // nothing: the press does nothing
    } cases[] = {{1, 1}, {0, 0}, {5, std::nullopt}, {-1, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE("StartGame(" + std::to_string(c.state) + ")");
        PlayerPrefs::DeleteKey("SceneName");
        PlayerPrefs::DeleteKey("LoadGame");
        w.app().scenes().HoldAsyncLoads(true);  // the loader waits, so the scene is seen
        OpenMenu();
        menu->StartGame(c.state);
        Time::SetTimeScale(0);
        w.RunFor(5);
        Time::SetTimeScale(1);
        w.RunFor(1.9f);
        EXPECT_EQ(SceneName(), "Escape Menu") << "the wait counts game time only";
        EXPECT_FALSE(PlayerPrefs::HasKey("LoadGame"));
        w.RunFor(0.2f);
        if (!c.loadGame) {
            EXPECT_EQ(SceneName(), "Escape Menu");
            EXPECT_FALSE(PlayerPrefs::HasKey("SceneName"));
            continue;
        }
        EXPECT_EQ(SceneName(), "LoadScene");
        EXPECT_EQ(PlayerPrefs::GetString("SceneName"), "School Env");
        EXPECT_EQ(PlayerPrefs::GetInt("LoadGame"), *c.loadGame);
        w.app().scenes().HoldAsyncLoads(false);
    }
}

TEST_F(EscapeMenuTest, ConfigureStoresBothSlidersAndQuitEndsTheApp) {
    OpenMenu();
    SliderNamed("sensitivitySlider")->SetValue(200);
    SliderNamed("volumeSlider")->SetValue(0.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 50.0f) << "moving a slider stores nothing";
    FindAny("Apply")->GetComponent<Button>()->Press();
    EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 200.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(w.app().device().quitRequested);
    FindAny("Quit")->GetComponent<Button>()->Press();
    EXPECT_TRUE(w.app().device().quitRequested);
}

TEST_F(EscapeMenuTest, TheLoadersBarIsTheLoadsProgressOverNineTenths) {
    PlayerPrefs::SetString("SceneName", "Target");
    w.app().scenes().SetAsyncLoadFrames(2);
    w.app().scenes().HoldAsyncLoads(true);
    w.Open("LoadScene");
    auto* loader = FindObjectOfType<game::SceneLoader>();
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->sceneName, "Target");
    Image* bar = loader->loadingBar.get();
    // The loader's own load, asked for again: held at its activation, so 0.9 is seen.
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Target");
    load->allowSceneActivation = false;
    w.Step(3);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    w.app().scenes().HoldAsyncLoads(false);
    w.Step();
    EXPECT_FLOAT_EQ(load->progress(), 0.45f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    w.Step();
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    w.Step(5);
    EXPECT_EQ(SceneName(), "LoadScene") << "the bar waits while the activation is held";
    load->allowSceneActivation = true;
    w.Step();
    EXPECT_EQ(SceneName(), "Target");
}

TEST_F(EscapeMenuTest, TheLoaderOpensTheMenuAsAStartSceneAndTheMainMenuForANameItCannotLoad) {
    struct Case {
        const char* what;
        std::optional<std::string> sceneName;
        bool isStartScene;
        const char* opens;
        bool warns;
    } cases[] = {
        {"a start scene", "Target", true, "Escape Menu", false},
        {"the stored level", "Target", false, "Target", false},
        {"no name stored", std::nullopt, false, "MainMenu", true},
        {"an empty name", "", false, "MainMenu", true},
        {"a name the build has not", "Nowhere", false, "MainMenu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteKey("SceneName");
        if (c.sceneName) PlayerPrefs::SetString("SceneName", *c.sceneName);
        int warnings = w.LogCount("which the build does not have");
        w.LoadFixture(
            [&c](Scene&) {
                auto* loader = GameObject::New("SceneLoader")->AddComponent<game::SceneLoader>();
                loader->isStartScene = c.isStartScene;
                loader->mainMenuSceneName = "Escape Menu";
                loader->loadingBar = GameObject::New("loadingBar")->AddComponent<Image>();
            },
            c.what);
        w.RunFor(0.5f);
        EXPECT_EQ(SceneName(), c.opens);
        EXPECT_EQ(w.LogCount("which the build does not have"), warnings + (c.warns ? 1 : 0));
    }
}

}  // namespace
}  // namespace gameplay_tests
