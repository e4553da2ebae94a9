// The piano scene's controller: the board's panels, the music toggle, the ad break and the way
// home.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class AdsManager;

class GameManagerPiano : public platform::Behaviour {
    PLATFORM_COMPONENT(GameManagerPiano)

    /// The controller of the current piano scene; absent once it is gone.
    static platform::Ref<GameManagerPiano> instance;
    static void ResetStatics();

    /// The board's panels; entry 0 shows at start.
    std::vector<platform::Ref<platform::GameObject>> AllGames;
    /// The panel shown now (the panel itself, despite the name).
    platform::Ref<platform::GameObject> currentPanelIndex;
    /// The music pieces by number.
    std::vector<platform::AudioClipRef> musicAudioClips;
    platform::Ref<platform::AudioSource> musicAudioSource;
    /// The toggle of PlayOrStopMusic: a piece is on, and which one it was.
    bool isPlayingMusic = false;
    int currentMusic = 0;
    /// The loading overlay before the way home.
    platform::Ref<platform::GameObject> loadingPanel;
    /// The star burst every key places at the touch point.
    platform::Ref<platform::GameObject> starEffect;
    /// The ad-break panel.
    platform::Ref<platform::GameObject> adPanel;
    /// The ad manager found at creation; absent when the run has none.
    platform::Ref<AdsManager> mediation;

    /// Registers and finds the ad manager.
    void Awake() override;
    /// The toggle off, and the first panel shown.
    void Start() override;

    /// Switches the board to `panel`, trying an interstitial when it is another one.
    void ActivePanel(platform::GameObject* panel);
    /// Plays piece `musicNo` from its start; the toggle is left as it is.
    void PlayMusic(int musicNo);
    /// The same piece again stops it; another one plays instead.
    void PlayOrStopMusic(int musicNo);
    /// Stops the music; the toggle is left as it is.
    void StopMusic();
    /// The ad-break panel, with the game stopped.
    void AdPanelActivator();
    /// Time running again, an interstitial tried, and the next break armed
    /// "PianoAdTimeInterval" seconds from now.
    void ClosePanel();
    /// A plain interstitial when the ad manager is there and the network reachable.
    void ShowInter();
    /// Time running, the loading overlay, and SceneLoading 2 s later.
    void HomeButton();
    /// Back to "MainMenu" when the scene was opened from the menu, else to "School Env".
    void SceneLoading();

  private:
    /// True when `musicNo` names a clip; else logs and the call is ignored.
    bool KnownMusic(int musicNo, const char* operation) const;
};

}  // namespace game
