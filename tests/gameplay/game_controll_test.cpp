// The game controller: creation, level start, danger music, pause, settings, win and exit.
#include <optional>

#include "ads/ads_manager.hpp"
#include "gameplay/door.hpp"
#include "gameplay/interact.hpp"
#include "level_fixture.hpp"
#include "shell/main_menu_handler.hpp"

using namespace platform;
using game::GameControll;

namespace gameplay_tests {
namespace {

class GameControllTest : public LevelTest {};

TEST_F(GameControllTest, CreationClearsTheRoundFlagsAndSetsTheTutorialStep) {
    GameControll::isWin = GameControll::isLose = GameControll::isInPunishment = true;
    GameControll::isHeliFromTutorial = true;
    game::MainMenuHandler::pianoFromMainMenu = true;
    PlayerPrefs::SetInt("CurrentTutorialNum", 3);
    OpenLevel();
    EXPECT_EQ(GameControll::instance.get(), gc);
    EXPECT_FALSE(GameControll::isWin);
    EXPECT_FALSE(GameControll::isLose);
    EXPECT_FALSE(GameControll::isInPunishment);
    EXPECT_FALSE(GameControll::isHeliFromTutorial);
    EXPECT_FALSE(game::MainMenuHandler::pianoFromMainMenu);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentTutorialNum"), 10);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_FALSE(gc->mediation);  // no ad manager in this run
}

TEST_F(GameControllTest, FindsTheAdManagerKeptFromAnEarlierScene) {
    w.UseGameBuild();
    w.LoadFixture(
        [](Scene&) {
            GameObject* g = GameObject::New("AdsManager");
            g->AddComponent<game::AdsManager>();
            Object::DontDestroyOnLoad(g);
        },
        "Boot");
    OpenLevel();
    ASSERT_TRUE(gc->mediation);
    EXPECT_EQ(gc->mediation->gameObject()->name(), "AdsManager");
}

TEST_F(GameControllTest, StartShowsTheLivesAndHandsTheChildToThePlayer) {
    Time::SetTimeScale(0.5f);
    OpenLevel();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Active("lifesCountScreen"));
    EXPECT_EQ(Find("LifesCountText")->GetComponent<Text>()->text, "3");
    EXPECT_TRUE(gc->lifesCountScreen->IsPlaying("LifesCount"));
    EXPECT_TRUE(gc->fadeScreen->IsPlaying("FadeOut"));  // the respawn's fade replaced "Fade"
    EXPECT_FALSE(Active("pausePanel"));
    EXPECT_FALSE(gc->pause);
    EXPECT_FALSE(pc->locked);                        // locked, then freed by the respawn
    EXPECT_TRUE(enemy->gameObject()->activeSelf());  // hidden, then shown by the respawn
    EXPECT_NEAR((pc->transform()->position() - gc->playerSpawnPoint->position()).magnitude(), 0,
                1e-4f);
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_EQ(AnalyticsState().Count("School_Mode_Start"), 1);
    EXPECT_EQ(AnalyticsState().Count("Tease_Mode_Start"), 0);
    // The lives screen's clip hides it again.
    w.RunFor(3.6f);
    EXPECT_FALSE(Active("lifesCountScreen"));
}

TEST_F(GameControllTest, TheTeaseLevelSendsItsOwnStartEvent) {
    OpenLevel(true);
    EXPECT_TRUE(gc->tease);
    EXPECT_EQ(AnalyticsState().Count("Tease_Mode_Start"), 1);
    EXPECT_EQ(AnalyticsState().Count("School_Mode_Start"), 0);
}

TEST_F(GameControllTest, QuestRollsBackToItsCheckpointAtStart) {
    struct Case {
        int before, after;
        int keysHidden;  // questKey, questKey2, questKey3 in order
    } cases[] = {
        {0, 0, 0}, {1, 0, 0}, {2, 2, 1}, {3, 2, 1},   {4, 4, 2},
        {5, 4, 2}, {6, 6, 3}, {7, 7, 0}, {-1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quest step " + std::to_string(c.before));
        GameControll::questCount = c.before;
        OpenLevel();
        EXPECT_EQ(GameControll::questCount, c.after);
        game::Door* doors[] = {gc->questDoor.get(), gc->questDoor2.get(), gc->questDoor3.get()};
        GameObject* keys[] = {gc->questKey.get(), gc->questKey2.get(), gc->questKey3.get()};
        for (int i = 0; i < 3; ++i) {
            bool done = i < c.keysHidden;
            EXPECT_EQ(keys[i]->activeSelf(), !done) << "key " << i;
            EXPECT_EQ(doors[i]->locked, !done) << "door " << i;
            // An unlocked door is not opened: its leaf still stands in the doorway.
            EXPECT_TRUE(doors[i]->gameObject()->activeSelf());
        }
    }
}

// Reads the quest step when it starts, as the level's other components do.
class QuestReader : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(QuestReader)
    int seen = -100;
    void Start() override { seen = GameControll::questCount; }
};
TEST_F(GameControllTest, TheControllerStartsBeforeTheLevelsOtherComponents) {
    GameControll::questCount = 3;
    // Created before the controller in scene order, it still starts after it.
    w.UseGameBuild();
    w.LoadFixture([](Scene&) {
        GameObject::New("reader")->AddComponent<QuestReader>();
        scenes::BuildLevel(false);
    });
    EXPECT_EQ(testing_support::FindAny("reader")->GetComponent<QuestReader>()->seen, 2);
}

TEST_F(GameControllTest, VolumeAndSensitivityComeFromTheStoreOrTheirDefaults) {
    struct Case {
        const char* what;
        std::optional<float> volume, sensitivity;
        float expectVolume, expectSensitivity;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, 1, 150},
        {"both stored", 0.25f, 80, 0.25f, 80},
        {"only the volume", 0.5f, std::nullopt, 0.5f, 150},
        {"only the sensitivity", std::nullopt, 220, 1, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteKey("Volume");
        PlayerPrefs::DeleteKey("Sensitivity");
        if (c.volume) PlayerPrefs::SetFloat("Volume", *c.volume);
        if (c.sensitivity) PlayerPrefs::SetFloat("Sensitivity", *c.sensitivity);
        AudioListener::SetVolume(0.9f);
        OpenLevel();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.expectVolume);
        EXPECT_FLOAT_EQ(gc->volumeSlider->value(), c.expectVolume);
        EXPECT_FLOAT_EQ(pc->mouseSensetivity, c.expectSensitivity);
        EXPECT_FLOAT_EQ(gc->sensitivitySlider->value(), c.expectSensitivity);
        // Defaults are applied, never stored.
        EXPECT_EQ(PlayerPrefs::HasKey("Volume"), c.volume.has_value());
        EXPECT_EQ(PlayerPrefs::HasKey("Sensitivity"), c.sensitivity.has_value());
    }
}

TEST_F(GameControllTest, ApplyStoresTheSlidersAndUsesTheStoredValues) {
    OpenLevel();
    gc->volumeSlider->SetValue(0.4f);
    gc->sensitivitySlider->SetValue(90);
    gc->ConfigureApply();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.4f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 90);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_FLOAT_EQ(pc->mouseSensetivity, 90);
    // The next level starts with them.
    OpenLevel();
    EXPECT_FLOAT_EQ(pc->mouseSensetivity, 90);
    EXPECT_FLOAT_EQ(gc->volumeSlider->value(), 0.4f);
}

TEST_F(GameControllTest, DangerMusicRampsWithTheMothersSightAndFreezesWhenPaused) {
    OpenLevel();
    AudioSource* music = gc->dangerAmbient.get();
    ASSERT_EQ(music->volume, 0);
    // Her sight is set by hand here, so her own perception must not overwrite it.
    SetMotherAside();
    enemy->seePlayer = true;
    w.RunFor(1);
    EXPECT_NEAR(music->volume, 0.5f, 0.02f);
    w.RunFor(1.5f);
    EXPECT_FLOAT_EQ(music->volume, 1);  // full after two seconds, and no higher
    enemy->seePlayer = false;
    w.RunFor(4);
    EXPECT_NEAR(music->volume, 0.5f, 0.02f);
    Time::SetTimeScale(0);
    w.RunFor(3);
    EXPECT_NEAR(music->volume, 0.5f, 0.02f);
    Time::SetTimeScale(1);
    w.RunFor(5);
    EXPECT_FLOAT_EQ(music->volume, 0);  // silent eight seconds after sight is lost
}

TEST_F(GameControllTest, PausingTwiceRestoresTimeAndTheCursor) {
    for (bool hideCursor : {true, false}) {
        SCOPED_TRACE(hideCursor ? "cursor hidden while playing" : "cursor always shown");
        OpenLevel();
        gc->hideCursor = hideCursor;
        Cursor::SetVisible(!hideCursor);
        Cursor::SetLockState(hideCursor ? CursorLockMode::Locked : CursorLockMode::None);
        In().TapCrossPlatformButton("Pause");
        w.Step();
        EXPECT_TRUE(gc->pause);
        EXPECT_TRUE(Active("pausePanel"));
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(Cursor::visible());
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
        w.Step(3);  // the button is up again: still paused
        EXPECT_TRUE(gc->pause);
        In().TapCrossPlatformButton("Pause");
        w.Step();
        EXPECT_FALSE(gc->pause);
        EXPECT_FALSE(Active("pausePanel"));
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Cursor::visible(), !hideCursor);
        EXPECT_EQ(Cursor::lockState(), hideCursor ? CursorLockMode::Locked : CursorLockMode::None);
    }
}

TEST_F(GameControllTest, PausedGameHoldsThePlayerStill) {
    OpenLevel();
    gc->PauseGame();
    Vector3 before = pc->transform()->position();
    Walk(0, 1, 1);
    EXPECT_NEAR((pc->transform()->position() - before).magnitude(), 0, 1e-4f);
}

TEST_F(GameControllTest, MainMenuExitLeavesOnlyForZeroOrOne) {
    struct Case {
        bool tease;
        int saveGame;
        bool leaves;
        const char* event;
    } cases[] = {
        {false, 0, true, "On_Press_Home_Escape"},  {false, 1, true, "On_Press_Home_Escape"},
        {false, 2, false, "On_Press_Home_Escape"}, {true, -1, false, "On_Press_Home_Tease"},
        {true, 1, true, "On_Press_Home_Tease"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tease ? "tease, " : "escape, ") + std::to_string(c.saveGame));
        PlayerPrefs::DeleteKey("HasSaveGame");
        PlayerPrefs::DeleteKey("SceneName");
        game::MainMenuHandler::gameplayback = false;
        OpenLevel(c.tease);
        int events = AnalyticsState().Count(c.event);
        gc->MainMenuExit(c.saveGame);
        EXPECT_TRUE(Active("AdLoading"));
        EXPECT_TRUE(game::MainMenuHandler::gameplayback);
        EXPECT_EQ(AnalyticsState().Count(c.event), events + 1);
        EXPECT_EQ(PlayerPrefs::HasKey("HasSaveGame"), c.leaves);
        EXPECT_EQ(PlayerPrefs::HasKey("SceneName"), c.leaves);
        if (c.leaves) {
            EXPECT_EQ(PlayerPrefs::GetInt("HasSaveGame"), c.saveGame);
            EXPECT_EQ(PlayerPrefs::GetString("SceneName"), "MainMenu");
        } else {
            EXPECT_TRUE(w.LogContains("MainMenuExit with " + std::to_string(c.saveGame)));
        }
        w.Step();
        EXPECT_EQ(SceneManager::GetActiveScene().name() == "MainMenu", c.leaves);
    }
}

TEST_F(GameControllTest, WinningShowsTheWinPanelAndRemovesTheSaveGame) {
    OpenLevel();
    PlayerPrefs::SetInt("HasSaveGame", 1);
    int events = static_cast<int>(AnalyticsState().events().size());
    gc->GameWin();
    EXPECT_TRUE(GameControll::isWin);
    EXPECT_FALSE(Active("gameControllPanel"));
    EXPECT_TRUE(Active("gameWinPanel"));
    EXPECT_FALSE(pc->gameObject()->activeSelf());
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("HasSaveGame"), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(static_cast<int>(AnalyticsState().events().size()), events);
    // The player cannot move: his object is gone from the world.
    Vector3 before = pc->transform()->position();
    Walk(0, 1, 1);
    EXPECT_NEAR((pc->transform()->position() - before).magnitude(), 0, 1e-4f);
}

TEST_F(GameControllTest, RestartReloadsTheLevelAndKeepsTheRunLongStatics) {
    OpenLevel();
    GameControll::questCount = 3;
    GameControll::smallBallActivate = true;
    GameControll::isWin = true;
    uint64_t old = gc->GetInstanceID();
    gc->Restart();
    EXPECT_TRUE(Active("AdLoading"));
    w.Step();
    Refresh();
    EXPECT_NE(gc->GetInstanceID(), old);
    EXPECT_EQ(GameControll::questCount, 2);
    EXPECT_FALSE(GameControll::isWin);
    EXPECT_TRUE(GameControll::smallBallActivate);
    EXPECT_FALSE(Active("smallBallParticle"));  // hidden at every later start of the run
    EXPECT_TRUE(Active("dartParticle"));
    EXPECT_FALSE(Active("AdLoading"));
}

TEST_F(GameControllTest, TheInstanceReadsAbsentOnceItsSceneIsGone) {
    OpenLevel();
    ASSERT_TRUE(GameControll::instance);
    w.Open("MainMenu");
    EXPECT_FALSE(GameControll::instance);
}

TEST_F(GameControllTest, MessagesGoToThePopupLine) {
    OpenLevel();
    Text* popup = Find("popupText")->GetComponent<Text>();
    gc->SpecificText("Mom is going to her Room!");
    EXPECT_EQ(popup->text, "Mom is going to her Room!");
    gc->ShowHintPanel("Get the Main Door Unlocked");
    EXPECT_EQ(popup->text, "Get the Main Door Unlocked");
    GameControll::questCount = 1;
    gc->ShowQuest();
    EXPECT_EQ(popup->text, "Go to the Store Room and Find the Locker!");
    GameControll::questCount = 6;
    gc->ShowQuest();
    EXPECT_EQ(popup->text, "Go to the Store Room and Find the Locker!");
}

}  // namespace
}  // namespace gameplay_tests
