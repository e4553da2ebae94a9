/*
 * Polls the animator's parameters each frame and switches the panel at once; hiding is checked
 * after showing, so it wins when both triggers are set.
 */
#include "colouring/panel_animation.hpp"

namespace game {

using namespace platform;

void PanelAnimation::LateUpdate() {
    Animator* a = GetComponent<Animator>();
    if (!a || !panel) return;
    if (a->IsTriggerSet(showTrigger)) {
        a->ResetTrigger(showTrigger);
        panel->SetActive(true);
        // The flag must be on before the last check below, which would otherwise hide the panel in
        // the same frame.
        if (!hideFlag.empty()) a->SetBool(hideFlag, true);
    }
    if (!hideTrigger.empty() && a->IsTriggerSet(hideTrigger)) {
        a->ResetTrigger(hideTrigger);
        panel->SetActive(false);
    }
    if (!hideFlag.empty() && panel->activeSelf() && !a->GetBool(hideFlag)) panel->SetActive(false);
}

}  // namespace game
