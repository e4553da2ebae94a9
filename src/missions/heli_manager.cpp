/*
 * Steers the drone scene by showing and hiding panels, setting the time scale and starting the
 * countdown. Play begins when the timer starts, either straight from Start or once the objective
 * is confirmed. Pause, Success and Failed stop time, and Resume, Restart, Home and Respawn set the
 * scale back to 1. Respawn continues in the same scene, whereas Restart and Home load one.
 */
#include "missions/heli_manager.hpp"

#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"
#include "gameplay/game_controll.hpp"
#include "shell/time_controller.hpp"

namespace game {

using namespace platform;

Ref<HeliManager> HeliManager::instance;

void HeliManager::ResetStatics() {
    instance = nullptr;
}

namespace {
const bool registered = RegisterStaticReset(&HeliManager::ResetStatics);
}  // namespace

const MethodTable& HeliManager::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"OnObjectiveOk", &HeliManager::OnObjectiveOk},
                                       {"Pause", &HeliManager::Pause},
                                       {"Resume", &HeliManager::Resume},
                                       {"Restart", &HeliManager::Restart},
                                       {"Home", &HeliManager::Home},
                                       {"Success", &HeliManager::Success},
                                       {"Failed", &HeliManager::Failed},
                                       {"OnPress_Respawn", &HeliManager::OnPress_Respawn},
                                       {"Respawn", &HeliManager::Respawn},
                                       {"ShowInter", &HeliManager::ShowInter},
                                   });
    return table;
}

void HeliManager::Awake() {
    instance = this;
    mediation = FindObjectOfType<AdsManager>();
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

void HeliManager::Start() {
    // The tutorial path uses the same method as the OK button, so hiding the panel and starting
    // the timer stay together in one place.
    if (GameControll::isHeliFromTutorial)
        OnObjectiveOk();
    else
        ObjectivePanel->SetActive(true);
}

void HeliManager::OnObjectiveOk() {
    ObjectivePanel->SetActive(false);
    TimeController::Instance->StartTimer();
}

void HeliManager::Pause() {
    PausePanel->SetActive(true);
    Time::SetTimeScale(0);
}

void HeliManager::Resume() {
    Time::SetTimeScale(1);
    PausePanel->SetActive(false);
}

void HeliManager::Restart() {
    // The time scale is global and outlives a scene load, so a restart from a stopped game would
    // otherwise begin frozen.
    Time::SetTimeScale(1);
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
}

void HeliManager::Home() {
    Time::SetTimeScale(1);
    SceneManager::LoadScene("School Env");
}

void HeliManager::Success() {
    SuccessPanel->SetActive(true);
    Time::SetTimeScale(0);
}

void HeliManager::Failed() {
    FailPanel->SetActive(true);
    Time::SetTimeScale(0);
}

void HeliManager::OnPress_Respawn() {
    // Returns before anything changes, so without an ad the failure panel stays up and time stays
    // stopped.
    if (!mediation || !NetworkReachable()) return;
    // Respawn is handed over as a callback and not called here; this method itself leaves the
    // failure panel and the time scale alone.
    mediation->ShowInterstitial(RewardUserDelegate(this, &HeliManager::Respawn));
}

void HeliManager::Respawn() {
    Time::SetTimeScale(1);
    FailPanel->SetActive(false);
    TimeController::Instance->StartTimer();
}

void HeliManager::ShowInter() {
    if (mediation && NetworkReachable()) mediation->ShowInterstitial();
}

}  // namespace game
