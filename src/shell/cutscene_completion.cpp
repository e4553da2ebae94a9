#include "shell/cutscene_completion.hpp"

#include <string>

#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "shell/constants.hpp"

namespace game {

using namespace platform;

const MethodTable& CutsceneCompletion::Methods() {
    static const MethodTable table(
        ClassName, &Behaviour::Methods(),
        {
            {"OnPress_Start", &CutsceneCompletion::OnPress_Start},
            {"Cutscene1Complete", &CutsceneCompletion::Cutscene1Complete},
            {"LoadScene1", &CutsceneCompletion::LoadScene1},
            {"SceneLoad1", &CutsceneCompletion::SceneLoad1},
            {"On_SkipCutscene", &CutsceneCompletion::On_SkipCutscene},
            {"CutsceneComplete", &CutsceneCompletion::CutsceneComplete},
            {"SceneLoad", &CutsceneCompletion::SceneLoad},
        });
    return table;
}

int CutsceneCompletion::StoredMode() {
    int mode = PlayerPrefs::GetInt(Constants::SelectedMode, 0);
    if (mode < 0 || mode > 2) {
        // Loading nothing would leave the player behind the overlay for good.
        Debug::LogWarning("The stored mode " + std::to_string(mode) +
                          " is not a mode; the cutscenes go on as the school escape.");
        return 0;
    }
    return mode;
}

void CutsceneCompletion::Awake() {
    mediation = FindObjectOfType<AdsManager>();
}

void CutsceneCompletion::Start() {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

void CutsceneCompletion::OnPress_Start() {
    StartBtn->SetActive(false);
    TimelinePlayer* player = GetComponent<TimelinePlayer>();
    if (!player) {
        Debug::LogError("The cutscene on '" + name() + "' has no timeline to play.");
        return;
    }
    player->SetEnabled(true);
}

void CutsceneCompletion::Cutscene1Complete() {
    if (finishing_) return;
    nextCutsceneObj->SetActive(true);
    nextCutscene->SetEnabled(true);
    gameObject()->SetActive(false);
}

void CutsceneCompletion::LoadScene1() {
    if (finishing_) return;
    SceneManager::LoadScene(StoredMode() == 2 ? "Tease" : "Cutscene");
}

void CutsceneCompletion::SceneLoad1() {
    if (finishing_) return;
    SceneManager::LoadScene("Cutscene");
}

void CutsceneCompletion::On_SkipCutscene() {
    // Once the finish runs, a reward would buy nothing.
    if (finishing_ || !mediation || !NetworkReachable()) return;
    mediation->ShowRewardedVideo(
        AdsManager::RewardUserDelegate(this, &CutsceneCompletion::CutsceneComplete));
}

void CutsceneCompletion::CutsceneComplete() {
    // The finish runs once: a paid skip near a timeline's end must not be overtaken by that
    // timeline's own signals, nor a late reward finish a second time after the timeline did.
    if (finishing_) return;
    finishing_ = true;
    if (TimelinePlayer* own = GetComponent<TimelinePlayer>()) own->Stop();
    if (nextCutscene) nextCutscene->Stop();
    Loading->SetActive(true);
    // The second network's show tests reachability and its own gates.
    if (RemoteConfigurationSetting::MainMenuAds_four && mediation)
        mediation->ShowAdmobInterstitial();
    Invoke("SceneLoad", 2);
}

void CutsceneCompletion::SceneLoad() {
    SceneManager::LoadScene(StoredMode() == 2 ? "Tease" : "School Env");
}

}  // namespace game
