/*
 * Runs the countdown as a coroutine tied to the enabled state, so a re-enabled panel has one
 * count, not two.
 */
#include "shell/panel_auto_close.hpp"

namespace game {

using namespace platform;

void PanelAutoClose::OnEnable() {
    StartCoroutine(ClosePanelWithCountdown());
}

void PanelAutoClose::OnDisable() {
    StopAllCoroutines();
}

Routine PanelAutoClose::ClosePanelWithCountdown() {
    float t = countdownTime;
    // A length of 7 takes seven waits and 2.5 takes three (2.5, 1.5, 0.5); 0 or less closes the
    // panel at once.
    while (t > 0) {
        if (countdownText) countdownText->text = "Ad Break in " + FormatWhole(t);
        co_await WaitForSeconds(1);
        t -= 1;
    }
    if (panel) panel->SetActive(false);
}

}  // namespace game
