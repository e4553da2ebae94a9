/*
 * Drives one class-wide animator that all instances share: the first to wake supplies it, and Show
 * and Hide act on it whichever instance is called.
 */
#include "colouring/white_area.hpp"

namespace game {

using namespace platform;

Ref<Animator> WhiteArea::WhiteAreaAnimator;

namespace {
const bool registered = RegisterStaticReset(&WhiteArea::ResetStatics);
}

const MethodTable& WhiteArea::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"Show", &WhiteArea::Show},
                                   {"Hide", &WhiteArea::Hide},
                               });
    return t;
}

void WhiteArea::ResetStatics() {
    WhiteAreaAnimator = nullptr;
}

void WhiteArea::Awake() {
    // An animator already registered is kept, so a second overlay does not replace it.
    if (!WhiteAreaAnimator) WhiteAreaAnimator = GetComponent<Animator>();
}

void WhiteArea::OnEnable() {
    Hide();
}

void WhiteArea::Show() {
    // Fetched once into a local, so the test and the call use the same pointer.
    if (Animator* a = WhiteAreaAnimator.get()) a->SetTrigger("Running");
}

void WhiteArea::Hide() {
    if (Animator* a = WhiteAreaAnimator.get()) a->SetBool("Running", false);
}

}  // namespace game
