// The periodic ad timer: counts the remote ad interval down on screen and, each time it runs
// out, asks for an interstitial (when in-game ads are on) and starts over, for ever.
#pragma once

#include "platform/platform.hpp"

namespace game {

class AdsManager;

class RepeatUITimer : public platform::Behaviour {
    PLATFORM_COMPONENT(RepeatUITimer)

    /// Length of one cycle; replaced at creation by the remote "GamePlayAdTime".
    float timerDuration = 60;
    /// Shows the time left.
    platform::Ref<platform::Text> timerText;
    /// Start the first cycle when the scene starts.
    bool autoStartFirstTime = true;
    /// The ad manager found at creation; absent when the run has none.
    platform::Ref<AdsManager> mediation;
    /// The running countdown; empty or ended while none runs.
    platform::Coroutine timerRoutine;
    /// Set after the automatic first start.
    bool firstRunDone = false;

    /// Reads the cycle length from the remote settings as they are now, finds the ad manager.
    void Awake() override;
    /// The automatic first start.
    void Start() override;

    /// Before the automatic first start, replaces the running countdown; afterwards starts one
    /// only when none runs. A length that is not a positive number starts nothing: "00:00"
    /// stays on screen, with one warning.
    void StartTimer();
    /// Asks for the interstitial when in-game ads are on, then starts the next cycle.
    void CloseAdPanel();

  private:
    platform::Routine TimerLoop();
    void OnTimerComplete();
    bool warnedOfDuration_ = false;
};

}  // namespace game
