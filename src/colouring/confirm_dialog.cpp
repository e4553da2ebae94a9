/*
 * Shows and hides a dialog by driving two animators, while visible records the last request. An
 * animator that is unset, because Start has not run or found none, is skipped and visible still
 * changes.
 */
#include "colouring/confirm_dialog.hpp"

namespace game {

using namespace platform;

const MethodTable& ConfirmDialog::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"Show", &ConfirmDialog::Show},
                                   {"Hide", &ConfirmDialog::Hide},
                               });
    return t;
}

void ConfirmDialog::Start() {
    if (!animator) animator = GetComponent<Animator>();
    if (!whiteAreaAnimator)
        if (GameObject* g = GameObject::Find("whiteArea"))
            whiteAreaAnimator = g->GetComponent<Animator>();
}

void ConfirmDialog::Show() {
    visible = true;
    if (whiteAreaAnimator) whiteAreaAnimator->SetTrigger("Running");
    if (animator) {
        // The opposite parameter is cleared before the trigger is set, so an "Off" still pending
        // from an earlier Hide cannot close the dialog that is just opening.
        animator->SetBool("Off", false);
        animator->SetTrigger("On");
    }
}

void ConfirmDialog::Hide() {
    visible = false;
    if (whiteAreaAnimator) whiteAreaAnimator->SetBool("Running", false);
    if (animator) {
        animator->SetBool("On", false);
        animator->SetTrigger("Off");
    }
}

}  // namespace game
