/*
 * Drives banner visibility from enable and disable; OnDisable relies on the manager that the last
 * OnEnable stored.
 */
#include "ads/show_banner.hpp"

namespace game {

using namespace platform;

void ShowBanner::OnEnable() {
    mediation = FindObjectOfType<AdsManager>();
    if (!mediation) return;
    mediation->ShowSmallBanner();
    if (Hidemediumbanner) mediation->HideMediumBanner();
}

void ShowBanner::OnDisable() {
    if (mediation) mediation->HideSmallBanner();
}

}  // namespace game
