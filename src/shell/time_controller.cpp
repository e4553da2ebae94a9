/*
 * Counts one registered countdown down in Update and reports its end through OnTimerFinished.
 * StartTimer sets the time and the running flag, StopTimer and ResumeTimer change the flag alone,
 * and Update acts only when the flag is set and time is left.
 */
#include "shell/time_controller.hpp"

#include <cmath>

#include "shell/timer_text.hpp"

namespace game {

using namespace platform;

Ref<TimeController> TimeController::Instance;

void TimeController::ResetStatics() {
    Instance = nullptr;
}

namespace {
const bool registered = RegisterStaticReset(&TimeController::ResetStatics);
}  // namespace

const MethodTable& TimeController::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"StartTimer", &TimeController::StartTimer},
                                       {"ResetTimer", &TimeController::ResetTimer},
                                       {"StopTimer", &TimeController::StopTimer},
                                       {"ResumeTimer", &TimeController::ResumeTimer},
                                       {"UpdateTimerText", &TimeController::UpdateTimerText},
                                   });
    return table;
}

void TimeController::Awake() {
    if (Instance && Instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void TimeController::Update() {
    // ResumeTimer can set the flag with no time left; the second test then keeps the event from
    // being raised again. Written as a negation, it also turns away NaN.
    if (!timerRunning || !(remainingTime > 0)) return;
    remainingTime -= Time::deltaTime();
    if (remainingTime <= 0) {
        // Time and flag are settled before the event, so a handler may call StartTimer without its
        // new values being overwritten. The text is written afterwards and shows whatever time the
        // handler left.
        remainingTime = 0;
        timerRunning = false;
        OnTimerFinished.Invoke();
    }
    UpdateTimerText();
}

void TimeController::StartTimer() {
    // A length of 0 shows "00:00" and raises no event, since Update acts only on time above 0.
    timerRunning = true;
    remainingTime = totalTimeInSeconds;
    // A negative length would break "never below 0" and a non-finite one the text.
    if (!std::isfinite(remainingTime) || remainingTime < 0) {
        Debug::LogWarning("TimeController: the length " + FloatToString(totalTimeInSeconds) +
                          " is no number of seconds; the countdown starts at 0.");
        remainingTime = 0;
    }
    UpdateTimerText();
}

void TimeController::ResetTimer() {
    StartTimer();
}

void TimeController::StopTimer() {
    timerRunning = false;
}

void TimeController::ResumeTimer() {
    timerRunning = true;
}

void TimeController::UpdateTimerText() {
    // Fractions are cut off: 480 gives "08:00", 59.9 gives "00:59", and the last part-second
    // already reads "00:00".
    timerText->text = TimerText(remainingTime);
}

}  // namespace game
