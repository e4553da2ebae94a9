/*
 * Runs an endless cycle: StartTimer launches TimerLoop, which counts down frame by frame and ends
 * in OnTimerComplete, and CloseAdPanel then asks for the ad and calls StartTimer again. The
 * timerRoutine handle and firstRunDone decide whether a call to StartTimer replaces a count, is
 * ignored or begins a new one.
 */
#include "shell/repeat_ui_timer.hpp"

#include <cmath>

#include "ads/ads_manager.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "shell/timer_text.hpp"

namespace game {

using namespace platform;

const MethodTable& RepeatUITimer::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"StartTimer", &RepeatUITimer::StartTimer},
                                       {"CloseAdPanel", &RepeatUITimer::CloseAdPanel},
                                   });
    return table;
}

void RepeatUITimer::Awake() {
    timerDuration = RemoteConfigurationSetting::GamePlayAdTime;
    mediation = FindObjectOfType<AdsManager>();
}

void RepeatUITimer::Start() {
    if (!autoStartFirstTime) return;
    StartTimer();
    firstRunDone = true;
}

void RepeatUITimer::StartTimer() {
    // A cycle of no length would ask for interstitials back to back, one per frame.
    if (!std::isfinite(timerDuration) || timerDuration <= 0) {
        if (!warnedOfDuration_) {
            Debug::LogWarning("RepeatUITimer: the cycle length " + FloatToString(timerDuration) +
                              " is no positive number of seconds; no ad cycle runs.");
            warnedOfDuration_ = true;
        }
        timerText->text = TimerText(0);
        return;
    }
    // Start leaves firstRunDone false when autoStartFirstTime is off, so a repeated call then
    // restarts the count from the full length.
    if (!firstRunDone) {
        if (timerRoutine) StopCoroutine(timerRoutine);
    } else if (timerRoutine.IsRunning()) {
        return;
    }
    timerRoutine = StartCoroutine(TimerLoop());
}

Routine RepeatUITimer::TimerLoop() {
    float t = timerDuration;
    while (true) {
        // Tested before the subtraction, so the "00:00" written by one pass stays up for a frame
        // before the cycle completes.
        if (t <= 0) {
            // Cleared first because OnTimerComplete leads back to StartTimer while this coroutine
            // is still executing. With the old handle, StartTimer would find a running countdown
            // and return, and the cycle would end here.
            timerRoutine = Coroutine();
            OnTimerComplete();
            co_return;
        }
        t = Mathf::Max(t - Time::deltaTime(), 0.0f);
        timerText->text = TimerText(t);
        co_await NextFrame{};
    }
}

void RepeatUITimer::OnTimerComplete() {
    Debug::Log("⏱ Timer Finished - Calling Function!");
    CloseAdPanel();
}

void RepeatUITimer::CloseAdPanel() {
    Debug::Log("💥 Function Called after 60 sec!");
    if (RemoteConfigurationSetting::IsGamePlayAds && mediation) mediation->ShowInterstitial();
    StartTimer();
}

}  // namespace game
