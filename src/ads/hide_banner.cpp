/*
 * Each enable replaces the stored manager, and the following disable uses that same one; without a
 * manager both do nothing.
 */
#include "ads/hide_banner.hpp"

namespace game {

using namespace platform;

void HideBanner::OnEnable() {
    mediation = FindObjectOfType<AdsManager>();
    if (!mediation) return;
    mediation->HideSmallBanner();
    if (hideMedium) mediation->HideMediumBanner();
}

void HideBanner::OnDisable() {
    if (!mediation) return;
    mediation->ShowSmallBanner();
    if (showMedium) mediation->ShowMediumBanner();
}

}  // namespace game
