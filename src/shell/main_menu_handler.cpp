/*
 * Moves the player through the menu by hiding one panel and showing the next, and ends in a scene
 * load. Start picks the first panel from gameplayback, a static that outlives the scene.
 * OnPress_ModeSelect stores the mode and branches: mode 1 loads its scene directly, while other
 * modes pass through the building, bag, day and shovel panels. The item shop on that path then
 * calls On_NextScene through Instance, so Awake must have run by then.
 */
#include "shell/main_menu_handler.hpp"

#include <string>

#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "shell/constants.hpp"
#include "shell/links.hpp"

namespace game {

using namespace platform;

Ref<MainMenuHandler> MainMenuHandler::Instance;
bool MainMenuHandler::gameplayback = false;
bool MainMenuHandler::pianoFromMainMenu = false;

// Statics outlive the menu object, so a new run would otherwise begin with the flags and the
// Instance of the last one.
void MainMenuHandler::ResetStatics() {
    Instance = nullptr;
    gameplayback = false;
    pianoFromMainMenu = false;
}

namespace {
// The variable exists for its initialiser, which registers the reset during static initialisation.
const bool registered = RegisterStaticReset(&MainMenuHandler::ResetStatics);

void Show(const Ref<GameObject>& panel, bool on) {
    panel->SetActive(on);
}
}  // namespace

const MethodTable& MainMenuHandler::Methods() {
    static const MethodTable table(
        ClassName, &Behaviour::Methods(),
        {
            {"OnPress_Play", &MainMenuHandler::OnPress_Play},
            {"OnPress_ModeBack", &MainMenuHandler::OnPress_ModeBack},
            {"OnPress_ModeSelect", &MainMenuHandler::OnPress_ModeSelect},
            {"OnPress_BuildingSelection", &MainMenuHandler::OnPress_BuildingSelection},
            {"OnPress_BagSelection", &MainMenuHandler::OnPress_BagSelection},
            {"OnPress_DaySelection", &MainMenuHandler::OnPress_DaySelection},
            {"TriggerObject", &MainMenuHandler::TriggerObject},
            {"OnPress_SelectionBack", &MainMenuHandler::OnPress_SelectionBack},
            {"OnPress_ShovelSelectionBack", &MainMenuHandler::OnPress_ShovelSelectionBack},
            {"OnPress_Exit", &MainMenuHandler::OnPress_Exit},
            {"OnPress_ExitYes", &MainMenuHandler::OnPress_ExitYes},
            {"OnPress_ExitNo", &MainMenuHandler::OnPress_ExitNo},
            {"On_NextScene", &MainMenuHandler::On_NextScene},
            {"OnPress_MoreGame", &MainMenuHandler::OnPress_MoreGame},
            {"OnPress_RateUs", &MainMenuHandler::OnPress_RateUs},
            {"OnPress_Quillmoor", &MainMenuHandler::OnPress_Quillmoor},
            {"ShowInters", &MainMenuHandler::ShowInters},
            {"ShowInters2", &MainMenuHandler::ShowInters2},
            {"ShowInters3", &MainMenuHandler::ShowInters3},
            {"UpdateCoins", &MainMenuHandler::UpdateCoins},
            {"SelectedModeHover", &MainMenuHandler::SelectedModeHover},
            {"AutoOnOff", &MainMenuHandler::AutoOnOff},
            {"NextScene", &MainMenuHandler::NextScene},
        });
    return table;
}

void MainMenuHandler::Awake() {
    // The newest menu takes over Instance, so callers reach the one whose Awake ran last.
    Instance = this;
    mediation = FindObjectOfType<AdsManager>();
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

void MainMenuHandler::Start() {
    pianoFromMainMenu = false;
    if (gameplayback) {
        // Cleared as soon as it is read, so one return request opens the mode panel once and the
        // next Start shows the main menu again.
        gameplayback = false;
        Show(MainMenu, false);
        Show(ModeSelection, true);
    } else {
        Show(MainMenu, true);
    }
    UpdateCoins();
    // The time scale is global and would carry over from an earlier scene. The overlay's
    // WaitForSeconds depends on it, so a scale left at 0 would keep the overlay up.
    Time::SetTimeScale(1);
    if (mediation) mediation->HideMediumBanner();
    SelectedModeHover(PlayerPrefs::GetInt(Constants::SelectedMode, 0));
}

void MainMenuHandler::OnPress_Play() {
    Show(MainMenu, false);
    Show(ModeSelection, true);
    Analytics::LogEvent("On_Press_Play");
}

void MainMenuHandler::OnPress_ModeBack() {
    Show(ModeSelection, false);
    Show(MainMenu, true);
}

void MainMenuHandler::OnPress_ModeSelect(int modeNum) {
    // Stored before the branch for every mode, because the cutscene code reads the mode back from
    // the store to choose its scenes.
    PlayerPrefs::SetInt(Constants::SelectedMode, modeNum);
    if (modeNum == 1) {
        // Set before the load, since the static is what carries the fact into the next scene;
        // Start clears it when the menu comes back.
        pianoFromMainMenu = true;
        Show(Loading, true);
        SceneManager::LoadScene("Piano Game");
        Analytics::LogEvent("Piano_Mode_Select");
        return;
    }
    // The overlay covers the panel change below and goes away by itself after 3 s.
    StartCoroutine(AutoOnOff());
    Show(MainMenu, false);
    Show(ModeSelection, false);
    Show(BuildingSelection, true);
    // Only 0 and 2 are logged here; another number is still stored and still opens the building
    // panel.
    if (modeNum == 2)
        Analytics::LogEvent("Tease_Mode_Select");
    else if (modeNum == 0)
        Analytics::LogEvent("School_Escape_Select");
}

void MainMenuHandler::OnPress_BuildingSelection() {
    StartCoroutine(AutoOnOff());
    Show(BagSelection, true);
    Show(BuildingSelection, false);
}

void MainMenuHandler::OnPress_BagSelection() {
    StartCoroutine(AutoOnOff());
    Show(BagSelection, false);
    Show(DaySelection, true);
}

void MainMenuHandler::OnPress_DaySelection() {
    StartCoroutine(AutoOnOff());
    Show(ShovelSelection, true);
    Show(DaySelection, false);
}

void MainMenuHandler::TriggerObject() {
    StartCoroutine(AutoOnOff());
}

void MainMenuHandler::OnPress_SelectionBack() {
    // Goes straight back to the mode choice, past the day, bag and building panels, so picking a
    // mode again begins that chain from the building step.
    Show(ShovelSelection, false);
    Show(ModeSelection, true);
}

void MainMenuHandler::OnPress_ShovelSelectionBack() {
    Show(ShovelSelection, false);
    Show(MainMenu, true);
}

void MainMenuHandler::OnPress_Exit() {
    Show(MainMenu, false);
    Show(Exit, true);
}

void MainMenuHandler::OnPress_ExitYes() {
    Application::Quit();
}

void MainMenuHandler::OnPress_ExitNo() {
    Show(Exit, false);
    Show(MainMenu, true);
}

void MainMenuHandler::On_NextScene() {
    Show(Loading, true);
    // The delay keeps the overlay on screen for 2 s before the load starts. The method is given by
    // name, so a rename of NextScene must be made in this string and in the table too.
    Invoke("NextScene", 2);
}

void MainMenuHandler::OnPress_MoreGame() {
    OpenSettingPage(kMoreGamesUrlSetting);
}

void MainMenuHandler::OnPress_RateUs() {
    OpenSettingPage(kRateUsUrlSetting);
}

void MainMenuHandler::OnPress_Quillmoor() {
    OpenSettingPage(kCrossPromoUrlSetting);
}

void MainMenuHandler::ShowInters() {
    ShowMenuInterstitial(RemoteConfigurationSetting::MainMenuAds_One,
                         RemoteConfigurationSetting::IsShowAdMobMenuAds_One);
}

void MainMenuHandler::ShowInters2() {
    ShowMenuInterstitial(RemoteConfigurationSetting::MainMenuAds_Two,
                         RemoteConfigurationSetting::IsShowAdMobMenuAds_Two);
}

void MainMenuHandler::ShowInters3() {
    ShowMenuInterstitial(RemoteConfigurationSetting::MainMenuAds_three,
                         RemoteConfigurationSetting::IsShowAdMobMenuAds_Three);
}

// The first flag decides whether an ad is shown at all and the second which network shows it. With
// true and true only the second network is asked, with true and false only the first, and with a
// false first flag neither.
void MainMenuHandler::ShowMenuInterstitial(bool on, bool secondNetwork) {
    if (!on) return;
    if (secondNetwork) {
        // The second network's show tests reachability itself.
        if (mediation) mediation->ShowAdmobInterstitial();
        return;
    }
    // Reachability is tested here for the first network, and a failed test skips the ad without a
    // message.
    if (mediation && NetworkReachable()) mediation->ShowInterstitial();
}

void MainMenuHandler::UpdateCoins() {
    cashText->text = std::to_string(PlayerPrefs::GetInt(Constants::Cash, 0));
}

void MainMenuHandler::SelectedModeHover(int mode) {
    // Everything is switched off before the mode is checked, so an unknown mode leaves no old
    // highlight behind.
    for (const auto& h : Hover)
        h->SetActive(false);
    for (const auto& p : modePop)
        p->SetEnabled(false);
    // Both lists must hold the mode, as both are indexed below. With 3 hovers and 2 pops, mode 2
    // counts as unknown.
    bool known = mode >= 0 && static_cast<size_t>(mode) < Hover.size() &&
                 static_cast<size_t>(mode) < modePop.size();
    if (!known) {
        Debug::LogWarning("The stored mode " + std::to_string(mode) +
                          " has no entry on the mode panel; no mode is highlighted.");
        return;
    }
    Hover[static_cast<size_t>(mode)]->SetActive(true);
    modePop[static_cast<size_t>(mode)]->SetEnabled(true);
}

Routine MainMenuHandler::AutoOnOff() {
    Show(Loading, true);
    // A fixed wait: no load runs behind this overlay, and the panels have already been changed by
    // the caller.
    co_await WaitForSeconds(3);
    Show(Loading, false);
}

void MainMenuHandler::NextScene() {
    // The same scene is loaded whatever the mode; the stored SelectedMode separates the paths
    // later.
    SceneManager::LoadScene("CutsceneRun");
}

}  // namespace game
