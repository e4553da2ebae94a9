// The main menu: panels at start, the way back from a game, the mode paths, the selection
// steps behind their overlays, the exit, the store links and the cross-promotion strip.
#include <gtest/gtest.h>

#include "shell/main_menu_handler.hpp"
#include "shell_world.hpp"

using namespace platform;
using game::MainMenuHandler;
using shell_testing::ShellWorld;

namespace {

// Each test gets a new fixture and so a new world. Opening the menu is left to the test, because
// preferences, static flags and store settings have to be in place before the menu starts.
class MainMenuTest : public ::testing::Test {
  protected:
    // Checks the scene name right after opening, so a failed open is reported here and not as a
    // row of missing panels.
    void OpenMenu() {
        w.Open("MainMenu");
        ASSERT_EQ(w.SceneName(), "MainMenu");
    }
    ShellWorld w;
};

TEST_F(MainMenuTest, StartShowsTheMainPanelWithTheCoinsAndResetsTimeScaleAndPianoFlag) {
    // All three values are set away from what the test expects before the menu opens. Time scale 0
    // must become 1 and the flag must turn false, so the checks prove that the start writes them
    // and does not merely find them so.
    PlayerPrefs::SetInt("Cash", 1234);
    MainMenuHandler::pianoFromMainMenu = true;
    Time::SetTimeScale(0);
    OpenMenu();
    EXPECT_TRUE(w.Active("MainMenu"));
    EXPECT_FALSE(w.Active("ModeSelection"));
    EXPECT_FALSE(w.Active("Loading"));
    EXPECT_EQ(w.TextOf("cashText"), "1234");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(MainMenuHandler::pianoFromMainMenu);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    // The static instance must be the handler component of the scene just opened, since other
    // tests call the menu through it.
    EXPECT_EQ(MainMenuHandler::Instance.get(), w.Find<MainMenuHandler>("MainMenuHandler"));
}

TEST_F(MainMenuTest, BackFromAGameOpensTheModePanelOnceOnly) {
    // The flag is static and outlives a scene. The menu's start uses it up: it picks the mode
    // panel and clears the flag, so the next start shows the main panel again.
    MainMenuHandler::gameplayback = true;
    OpenMenu();
    EXPECT_FALSE(w.Active("MainMenu"));
    EXPECT_TRUE(w.Active("ModeSelection"));
    EXPECT_FALSE(MainMenuHandler::gameplayback);

    // Opening another scene unloads the menu, so the second OpenMenu runs a real start and does
    // not look at panels left from the first.
    w.Open("Splash");
    EXPECT_FALSE(MainMenuHandler::Instance) << "a menu of an unloaded scene reads as absent";
    OpenMenu();
    EXPECT_TRUE(w.Active("MainMenu"));
    EXPECT_FALSE(w.Active("ModeSelection"));
}

TEST_F(MainMenuTest, PlayOpensTheModePanelAndSendsItsEvent) {
    OpenMenu();
    w.Press("OnPress_Play");
    EXPECT_FALSE(w.Active("MainMenu"));
    EXPECT_TRUE(w.Active("ModeSelection"));
    // The event log counts by name, so 1 means that one press sends the event exactly once.
    EXPECT_EQ(AnalyticsState().Count("On_Press_Play"), 1);
    w.Press("OnPress_ModeBack");
    EXPECT_TRUE(w.Active("MainMenu"));
    EXPECT_FALSE(w.Active("ModeSelection"));
}

TEST(MainMenuModes, ModeChoiceStoresTheModeAndTakesItsPath) {
    struct Case {
        int mode;
        const char* button;  // empty: called directly, no button carries it
        bool toPiano;
        const char* event;  // empty: no event
    };
    const Case cases[] = {
        {0, "SchoolEscapeMode", false, "School_Escape_Select"},
        {1, "PianoMode", true, "Piano_Mode_Select"},
        {2, "TeaseMode", false, "Tease_Mode_Select"},
        {3, "", false, ""},
    };
    // Every mode gets its own world, because a choice leaves panels changed or even another scene
    // loaded.
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        ShellWorld run;
        run.Open("MainMenu");
        run.Press("OnPress_Play");
        // An empty string starts with the terminating zero, so this test is false for mode 3 and
        // the operation is called directly.
        if (*c.button)
            run.Press(c.button);
        else
            MainMenuHandler::Instance->OnPress_ModeSelect(c.mode);
        // The default of -1 tells a missing key from a stored mode 0.
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedMode", -1), c.mode);
        EXPECT_EQ(MainMenuHandler::pianoFromMainMenu, c.toPiano);
        EXPECT_TRUE(run.Active("Loading"));
        const auto& events = AnalyticsState().events();
        // Stops before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(events.empty());
        // Mode 3 sends nothing of its own, so the newest event must still be the one from the Play
        // press above.
        if (*c.event)
            EXPECT_EQ(events.back().name, c.event);
        else
            EXPECT_EQ(events.back().name, "On_Press_Play") << "no mode event for " << c.mode;
        run.Step();
        // Mode 1 leaves the menu within a single step. The panel checks below apply to the modes
        // that stay in the scene.
        if (c.toPiano) {
            EXPECT_EQ(run.SceneName(), "Piano Game");
            continue;
        }
        EXPECT_EQ(run.SceneName(), "MainMenu");
        EXPECT_FALSE(run.Active("MainMenu"));
        EXPECT_FALSE(run.Active("ModeSelection"));
        EXPECT_TRUE(run.Active("BuildingSelection"));
        // 3.1 s is just past the overlay's three seconds. The scene must still be the menu then,
        // so the overlay here covers a panel change and no scene load.
        run.RunFor(3.1f);
        EXPECT_FALSE(run.Active("Loading"));
        EXPECT_EQ(run.SceneName(), "MainMenu");
    }
}

TEST(MainMenuModes, StoredModeIsHighlightedAndAnUnknownOneHighlightsNothing) {
    struct Case {
        int stored;  // -100: nothing stored
        int lit;     // -1: none
    };
    // A missing key behaves like mode 0 and lights the first entry. The values 3 and -1 lie
    // outside the entries 0 to 2 and light none of them.
    for (Case c : {Case{-100, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, -1}, Case{-1, -1}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        ShellWorld run;
        // The marker -100 is never written, so that case really runs with the key absent.
        if (c.stored != -100) PlayerPrefs::SetInt("SelectedMode", c.stored);
        run.Open("MainMenu");
        for (int mode = 0; mode < 3; ++mode) {
            std::string n = std::to_string(mode);
            // ActiveSelf reads the object's own flag. The mode panel is still closed at this
            // point, so the state in the hierarchy would not tell the entries apart.
            EXPECT_EQ(run.ActiveSelf("Hover" + n), mode == c.lit) << "Hover" << n;
            EXPECT_EQ(run.Find<UIPopup>("modePop" + n)->enabled(), mode == c.lit) << "pop " << n;
        }
        // The message must appear in exactly the cases that light nothing, so a valid or missing
        // mode must not log it.
        EXPECT_EQ(run.LogContains("no entry on the mode panel"), c.lit < 0);
    }
}

TEST_F(MainMenuTest, HighlightMovesWithTheChoiceAndPopsTheChosenPanel) {
    OpenMenu();
    auto* menu = MainMenuHandler::Instance.get();
    auto* pop2 = w.Find<UIPopup>("modePop2");
    // The count is taken before the choice, so the check at the end covers both the choice and the
    // opening of the panel: together they play the pop-up once.
    int before = pop2->timesPlayed();
    menu->SelectedModeHover(2);
    EXPECT_FALSE(w.ActiveSelf("Hover0"));
    EXPECT_TRUE(w.ActiveSelf("Hover2"));
    EXPECT_FALSE(w.Find<UIPopup>("modePop0")->enabled());
    w.Press("OnPress_Play");  // the mode panel opens: the enabled pop-up plays
    EXPECT_EQ(pop2->timesPlayed(), before + 1);
}

TEST_F(MainMenuTest, StepsAdvanceBehindTheirThreeSecondOverlay) {
    OpenMenu();
    // The mode choice brings up the building panel under its own overlay. Waiting 3.1 s clears
    // that overlay, so the first step below starts without one.
    MainMenuHandler::Instance->OnPress_ModeSelect(0);
    w.RunFor(3.1f);
    struct Step {
        const char* button;
        const char* from;
        const char* to;
    };
    // The order matters: each step's target panel is the one that holds the next step's button.
    for (Step s : {Step{"Building1", "BuildingSelection", "BagSelection"},
                   Step{"Bag2", "BagSelection", "DaySelection"},
                   Step{"Day1", "DaySelection", "ShovelSelection"}}) {
        SCOPED_TRACE(s.button);
        w.Press(s.button);
        EXPECT_FALSE(w.Active(s.from));
        EXPECT_TRUE(w.Active(s.to));
        EXPECT_TRUE(w.Active("Loading"));
        // 2.9 s and then 0.2 s more put the checks on both sides of the three-second mark, at 2.9
        // s and 3.1 s after the press.
        w.RunFor(2.9f);
        EXPECT_TRUE(w.Active("Loading"));
        w.RunFor(0.2f);
        EXPECT_FALSE(w.Active("Loading"));
    }
    // Choosing a building moves the panels on but stores no choice under this key.
    EXPECT_FALSE(PlayerPrefs::HasKey("Building"));
    EXPECT_EQ(w.SceneName(), "MainMenu");
}

TEST_F(MainMenuTest, TwoOverlaysOneSecondApartHideAtTheFirstOnesEnd) {
    OpenMenu();
    w.Press("TriggerObject");
    EXPECT_TRUE(w.Active("Loading"));
    EXPECT_TRUE(w.Active("MainMenu")) << "the overlay alone, no panel changes";
    // The presses fall at 0 s and 1 s. The checks then fall at 2.9 s, still shown, at 3.1 s,
    // hidden by the first press's timer, and at 4.1 s, after the second timer has ended as well.
    w.RunFor(1);
    w.Press("TriggerObject");
    w.RunFor(1.9f);
    EXPECT_TRUE(w.Active("Loading"));
    w.RunFor(0.2f);
    EXPECT_FALSE(w.Active("Loading")) << "hidden 3 s after the first press";
    w.RunFor(1);
    EXPECT_FALSE(w.Active("Loading")) << "the second one hides it again at its end";
}

TEST(MainMenuPanels, BackAndExitButtonsMoveBetweenPanels) {
    struct Case {
        const char* open;  // panel shown before the press
        const char* button;
        const char* shown;
        const char* hidden;
    };
    // The two back buttons of the shovel panel differ: one returns to the mode panel, the other to
    // the main panel.
    const Case cases[] = {
        {"ModeSelection", "OnPress_ModeBack", "MainMenu", "ModeSelection"},
        {"ShovelSelection", "OnPress_SelectionBack", "ModeSelection", "ShovelSelection"},
        {"ShovelSelection", "OnPress_ShovelSelectionBack", "MainMenu", "ShovelSelection"},
        {"MainMenu", "OnPress_Exit", "Exit", "MainMenu"},
        {"Exit", "OnPress_ExitNo", "MainMenu", "Exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ShellWorld run;
        run.Open("MainMenu");
        // Hide first, then show. In the exit case the panel to open is the main panel itself, and
        // the other order would leave it hidden.
        testing_support::FindAny("MainMenu")->SetActive(false);
        testing_support::FindAny(c.open)->SetActive(true);
        run.Press(c.button);
        EXPECT_TRUE(run.Active(c.shown));
        EXPECT_FALSE(run.Active(c.hidden));
    }
}

TEST_F(MainMenuTest, ExitYesQuitsTheApp) {
    OpenMenu();
    w.Press("OnPress_Exit");
    // The first press merely asks for confirmation, so the quit request must still be unset here.
    EXPECT_FALSE(w.app().device().quitRequested);
    w.Press("OnPress_ExitYes");
    EXPECT_TRUE(w.app().device().quitRequested);
}

TEST_F(MainMenuTest, NextSceneShowsTheOverlayAndLoadsTheCutsceneTwoSecondsLater) {
    OpenMenu();
    MainMenuHandler::Instance->On_NextScene();
    EXPECT_TRUE(w.Active("Loading"));
    w.RunFor(1.9f);
    EXPECT_EQ(w.SceneName(), "MainMenu");
    // At time scale 0 the five seconds add nothing to the 1.9 s already waited. After the scale
    // returns to 1, another 0.2 s makes 2.1 s and passes the two-second delay.
    Time::SetTimeScale(0);
    w.RunFor(5);
    EXPECT_EQ(w.SceneName(), "MainMenu") << "the wait is in scaled time";
    Time::SetTimeScale(1);
    w.RunFor(0.2f);
    EXPECT_EQ(w.SceneName(), "CutsceneRun");
}

TEST_F(MainMenuTest, StoreLinksOpenTheConfiguredPagesAndAMissingOneOpensNothing) {
    w.app().settings().Set("MoreGamesUrl", "https://example.org/dev");
    w.app().settings().Set("RateUsUrl", "https://example.org/app");
    OpenMenu();
    w.Press("OnPress_MoreGame");
    w.Press("OnPress_RateUs");
    w.Press("OnPress_Quillmoor");  // no address set for it in this run
    // Comparing the whole list proves that the third press opened nothing, and that the first two
    // opened their own pages in order.
    EXPECT_EQ(w.app().device().openedUrls,
              (std::vector<std::string>{"https://example.org/dev", "https://example.org/app"}));
    EXPECT_TRUE(w.LogContains("No address for 'CrossPromoUrl'"));
}

TEST_F(MainMenuTest, TheCrossPromotionStripShowsItsGamesInTurnAndOpensTheOneShown) {
    for (int game = 1; game <= 3; ++game)
        w.app().settings().Set("CrossPromotionGame" + std::to_string(game) + "Url",
                               "https://example.org/game-" + std::to_string(game));
    OpenMenu();
    EXPECT_TRUE(w.Active("CrossPromotionGame1"));
    EXPECT_FALSE(w.Active("CrossPromotionGame2"));
    Time::SetTimeScale(0);  // the strip runs in real time
    w.RunFor(2.6f);
    EXPECT_FALSE(w.Active("CrossPromotionGame1"));
    EXPECT_TRUE(w.Active("CrossPromotionGame2"));
    // Pressed after the strip has moved on, so the opened address must belong to the second game
    // and not to the one shown at start.
    w.Press("CrossPromotionGame2");
    EXPECT_EQ(w.app().device().openedUrls, std::vector<std::string>{"https://example.org/game-2"});
}

TEST_F(MainMenuTest, BuildSettingsFileNamesEveryStoreLink) {
    BuildSettings settings;
    // Reads the real settings file, not values set by a test, so a link missing from the shipped
    // configuration fails here with its key.
    settings.Load(GAME_SETTINGS_FILE);
    for (const char* key :
         {MainMenuHandler::kMoreGamesUrlSetting, MainMenuHandler::kRateUsUrlSetting,
          MainMenuHandler::kCrossPromoUrlSetting, "CrossPromotionGame1Url",
          "CrossPromotionGame2Url", "CrossPromotionGame3Url"})
        EXPECT_FALSE(settings.Get(key).empty()) << key;
}

}  // namespace
