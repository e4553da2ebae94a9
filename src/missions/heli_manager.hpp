// The drone scene's controller: the objective, the countdown's start, pause, the success and
// failure panels, the respawn behind a rewarded interstitial, restart and the way home.
#pragma once

#include "platform/platform.hpp"

namespace game {

class AdsManager;

class HeliManager : public platform::Behaviour {
    PLATFORM_COMPONENT(HeliManager)

    /// The controller of the current drone scene (the newest wins); absent once it is gone.
    static platform::Ref<HeliManager> instance;
    static void ResetStatics();

    /// Shown when 25 balls are collected.
    platform::Ref<platform::GameObject> SuccessPanel;
    /// Shown when the countdown ends; its respawn button calls OnPress_Respawn.
    platform::Ref<platform::GameObject> FailPanel;
    platform::Ref<platform::GameObject> PausePanel;
    /// The objective shown at the start; its OK button calls OnObjectiveOk.
    platform::Ref<platform::GameObject> ObjectivePanel;
    /// The ad manager found at creation; absent when the run has none.
    platform::Ref<AdsManager> mediation;

    /// Registers, finds the ad manager, keeps the screen awake.
    void Awake() override;
    /// Entered as a tutorial step the countdown starts at once, else the objective shows.
    void Start() override;

    /// Hides the objective and starts the countdown.
    void OnObjectiveOk();
    /// The pause panel, with the game stopped.
    void Pause();
    void Resume();
    /// Reloads this scene, time running again.
    void Restart();
    /// Back to "School Env", time running again.
    void Home();
    /// The success panel, with the game stopped.
    void Success();
    /// The failure panel, with the game stopped (the countdown's finished event).
    void Failed();
    /// Asks for a rewarded interstitial whose dismissal respawns; nothing without an ad
    /// manager or a network.
    void OnPress_Respawn();
    /// The reward: time running, the failure panel hidden, the countdown from its full length;
    /// the balls collected stay collected.
    void Respawn();
    /// A plain interstitial when the ad manager is there and the network reachable.
    void ShowInter();
};

}  // namespace game
