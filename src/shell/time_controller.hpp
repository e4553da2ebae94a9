// The scene's countdown: minutes and seconds on screen, counted down in scaled time, with an
// event raised once when it reaches zero.
#pragma once

#include "platform/platform.hpp"

namespace game {

class TimeController : public platform::Behaviour {
    PLATFORM_COMPONENT(TimeController)

    /// The registered countdown of the current scene; absent once its scene is gone.
    static platform::Ref<TimeController> Instance;

    /// Shows the remaining time.
    platform::Ref<platform::Text> timerText;
    /// The countdown's length in seconds.
    float totalTimeInSeconds = 480;
    /// Time left, never below 0.
    float remainingTime = 0;
    bool timerRunning = false;
    /// Raised once each time the countdown reaches zero (bound in the scene).
    platform::Event OnTimerFinished;

    /// The first live countdown registers; a later one destroys its own object.
    void Awake() override;
    /// Counts down while running and time is left; at zero it stops and raises the event.
    void Update() override;

    /// Runs from the full length (a negative or non-finite length gives 0) and shows it.
    void StartTimer();
    /// The same as StartTimer.
    void ResetTimer();
    /// Stops counting; the time and text stay.
    void StopTimer();
    /// Counts on from the time left (nothing happens once none is left).
    void ResumeTimer();
    /// Writes the time left into timerText.
    void UpdateTimerText();
    float GetRemainingTime() const { return remainingTime; }
    bool IsTimerRunning() const { return timerRunning; }

    /// Forgets the registered countdown (a new run).
    static void ResetStatics();
};

}  // namespace game
