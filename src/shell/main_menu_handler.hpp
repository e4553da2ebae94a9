// The main menu: coins, the mode choice and the selection steps before the item shop, the exit
// confirmation, store links and the menu interstitial buttons.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class AdsManager;

class MainMenuHandler : public platform::Behaviour {
    PLATFORM_COMPONENT(MainMenuHandler)

    /// The main panel (play, exit, links, ad buttons).
    platform::Ref<platform::GameObject> MainMenu;
    /// The mode panel.
    platform::Ref<platform::GameObject> ModeSelection;
    /// The building, bag and day steps, in that order.
    platform::Ref<platform::GameObject> BuildingSelection;
    platform::Ref<platform::GameObject> BagSelection;
    platform::Ref<platform::GameObject> DaySelection;
    /// The item-shop step.
    platform::Ref<platform::GameObject> ShovelSelection;
    /// The exit-confirmation panel.
    platform::Ref<platform::GameObject> Exit;
    /// The loading overlay.
    platform::Ref<platform::GameObject> Loading;
    /// Shows the coins.
    platform::Ref<platform::Text> cashText;
    /// One highlight per mode, indexed by mode number.
    std::vector<platform::Ref<platform::GameObject>> Hover;
    /// One pop-up per mode, indexed by mode number.
    std::vector<platform::Ref<platform::UIPopup>> modePop;
    /// The ad manager found at creation; absent when the run has none.
    platform::Ref<AdsManager> mediation;

    /// The menu of the loaded "MainMenu" scene; absent once that scene is gone.
    static platform::Ref<MainMenuHandler> Instance;
    /// Set by a game scene's exit to the menu: the menu opens on its mode panel (consumed once).
    static bool gameplayback;
    /// The piano scene was opened from the menu, so its exit returns to the menu.
    static bool pianoFromMainMenu;

    /// Registers as Instance, finds the ad manager, keeps the screen awake.
    void Awake() override;
    /// Opens the main panel, or the mode panel once after a game; coins, time scale 1, the
    /// medium rectangle hidden, the stored mode highlighted.
    void Start() override;

    // Buttons.
    /// Main panel to mode panel; sends "On_Press_Play".
    void OnPress_Play();
    /// Mode panel back to the main panel.
    void OnPress_ModeBack();
    /// Stores the mode; piano leaves for "Piano Game", any other number opens the building step.
    void OnPress_ModeSelect(int modeNum);
    /// Building, bag and day steps: each goes on to the next behind the 3 s overlay.
    void OnPress_BuildingSelection();
    void OnPress_BagSelection();
    void OnPress_DaySelection();
    /// Shows the loading overlay for 3 s only.
    void TriggerObject();
    /// Item shop back to the mode panel.
    void OnPress_SelectionBack();
    /// Item shop back to the main panel.
    void OnPress_ShovelSelectionBack();
    /// Main panel to the exit confirmation.
    void OnPress_Exit();
    /// Quits the app.
    void OnPress_ExitYes();
    /// Exit confirmation back to the main panel.
    void OnPress_ExitNo();
    /// Shows the loading overlay and loads "CutsceneRun" 2 s later (scaled).
    void On_NextScene();
    /// Store links: the publisher's page, this game's page and a cross-promoted game's page,
    /// from the build's settings; a missing address is logged and nothing opens.
    void OnPress_MoreGame();
    void OnPress_RateUs();
    void OnPress_Quillmoor();
    /// Menu interstitials, each ruled by its on/off switch and its second-network switch.
    void ShowInters();
    void ShowInters2();
    void ShowInters3();

    /// Shows the stored coins.
    void UpdateCoins();
    /// Highlights one mode: every highlight hidden and pop-up disabled, then `mode`'s shown.
    /// A number without an entry highlights nothing.
    void SelectedModeHover(int mode);
    /// Loading overlay for 3 s of scaled time.
    platform::Routine AutoOnOff();
    /// Loads "CutsceneRun".
    void NextScene();

    /// Keys of the store links in the build's settings.
    static constexpr const char* kMoreGamesUrlSetting = "MoreGamesUrl";
    static constexpr const char* kRateUsUrlSetting = "RateUsUrl";
    static constexpr const char* kCrossPromoUrlSetting = "CrossPromoUrl";

    /// Puts the run-long statics back to their defaults (a new run).
    static void ResetStatics();

  private:
    void ShowMenuInterstitial(bool on, bool secondNetwork);
};

}  // namespace game
