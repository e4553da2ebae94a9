/*
 * Turns enable and disable into calls on the manager cached by Awake, doing nothing when none was
 * found.
 */
#include "ads/show_banner2.hpp"

namespace game {

using namespace platform;

void ShowBanner2::Awake() {
    mediation = FindObjectOfType<AdsManager>();
}

void ShowBanner2::OnEnable() {
    if (mediation) mediation->ShowSmallBanner();
}

void ShowBanner2::OnDisable() {
    if (mediation && !DontHide) mediation->HideSmallBanner();
}

}  // namespace game
