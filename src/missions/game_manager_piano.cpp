/*
 * Runs three parts of the piano scene: panel switching, music playback and a timed ad break.
 * Changing panels and closing the ad break both try an interstitial through ShowInter.
 * AdPanelActivator stops time; ClosePanel starts it again and schedules the next AdPanelActivator,
 * so each break is armed by the closing of the one before. The static `instance` is set in Awake
 * and cleared by the registered reset.
 */
#include "missions/game_manager_piano.hpp"

#include <string>

#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "shell/main_menu_handler.hpp"

namespace game {

using namespace platform;

Ref<GameManagerPiano> GameManagerPiano::instance;

void GameManagerPiano::ResetStatics() {
    instance = nullptr;
}

namespace {
const bool registered = RegisterStaticReset(&GameManagerPiano::ResetStatics);
}  // namespace

const MethodTable& GameManagerPiano::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"ActivePanel", &GameManagerPiano::ActivePanel},
                                       {"PlayMusic", &GameManagerPiano::PlayMusic},
                                       {"PlayOrStopMusic", &GameManagerPiano::PlayOrStopMusic},
                                       {"StopMusic", &GameManagerPiano::StopMusic},
                                       {"AdPanelActivator", &GameManagerPiano::AdPanelActivator},
                                       {"ClosePanel", &GameManagerPiano::ClosePanel},
                                       {"ShowInter", &GameManagerPiano::ShowInter},
                                       {"HomeButton", &GameManagerPiano::HomeButton},
                                       {"SceneLoading", &GameManagerPiano::SceneLoading},
                                   });
    return table;
}

void GameManagerPiano::Awake() {
    instance = this;
    // Looked up once; if none exists at this moment, ShowInter does nothing for as long as
    // `mediation` stays empty.
    mediation = FindObjectOfType<AdsManager>();
}

void GameManagerPiano::Start() {
    isPlayingMusic = false;
    if (AllGames.empty()) {
        Debug::LogWarning("GameManagerPiano: the board has no panels (AllGames is empty).");
        return;
    }
    // Set before the call, so that ActivePanel finds the same panel already current and only shows
    // it, without trying an interstitial on entering the scene.
    currentPanelIndex = AllGames[0];
    ActivePanel(AllGames[0].get());
}

void GameManagerPiano::ActivePanel(GameObject* panel) {
    if (currentPanelIndex != panel) {
        ShowInter();
        currentPanelIndex->SetActive(false);
        currentPanelIndex = panel;
    }
    currentPanelIndex->SetActive(true);
}

bool GameManagerPiano::KnownMusic(int musicNo, const char* operation) const {
    // With five clips, 0 to 4 pass, while -1 and 5 are logged. The sign test comes first because
    // the cast would turn a negative number into a huge one. `operation` only names the caller in
    // the warning.
    if (musicNo >= 0 && static_cast<size_t>(musicNo) < musicAudioClips.size()) return true;
    Debug::LogWarning(std::string("GameManagerPiano.") + operation + ": no music number " +
                      std::to_string(musicNo) + " (there are " +
                      std::to_string(musicAudioClips.size()) + "); ignored.");
    return false;
}

void GameManagerPiano::PlayMusic(int musicNo) {
    if (!KnownMusic(musicNo, "PlayMusic")) return;
    musicAudioSource->Stop();
    musicAudioSource->SetClip(musicAudioClips[static_cast<size_t>(musicNo)]);
    musicAudioSource->Play();
}

void GameManagerPiano::PlayOrStopMusic(int musicNo) {
    // Tested ahead of KnownMusic, because a piece that is on had its number checked when it was
    // started. Pressing 2, 2, 3 plays piece 2, stops it, then plays piece 3.
    if (isPlayingMusic && musicNo == currentMusic) {
        musicAudioSource->Stop();
        isPlayingMusic = false;
        return;
    }
    // An unknown number returns before anything is touched, so the running piece and the toggle
    // stay as they were.
    if (!KnownMusic(musicNo, "PlayOrStopMusic")) return;
    currentMusic = musicNo;
    musicAudioSource->Stop();
    musicAudioSource->SetClip(musicAudioClips[static_cast<size_t>(musicNo)]);
    musicAudioSource->Play();
    isPlayingMusic = true;
}

void GameManagerPiano::StopMusic() {
    musicAudioSource->Stop();
}

void GameManagerPiano::AdPanelActivator() {
    adPanel->SetActive(true);
    Time::SetTimeScale(0);
}

void GameManagerPiano::ClosePanel() {
    Time::SetTimeScale(1);
    ShowInter();
    Invoke("AdPanelActivator", RemoteConfigurationSetting::PianoAdTimeInterval);
}

void GameManagerPiano::ShowInter() {
    if (mediation && NetworkReachable()) mediation->ShowInterstitial();
}

void GameManagerPiano::HomeButton() {
    // Delayed calls count scaled time, so at scale 0 the SceneLoading below would not come due.
    Time::SetTimeScale(1);
    loadingPanel->SetActive(true);
    Invoke("SceneLoading", 2);
}

void GameManagerPiano::SceneLoading() {
    SceneManager::LoadScene(MainMenuHandler::pianoFromMainMenu ? "MainMenu" : "School Env");
}

}  // namespace game
