/*
 * Enabling stores the manager it finds, and disabling uses that one to apply the two flags.
 */
#include "ads/medium_banner.hpp"

namespace game {

using namespace platform;

const MethodTable& MediumBanner::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"HideSmallBanner", &MediumBanner::HideSmallBanner}});
    return table;
}

void MediumBanner::OnEnable() {
    mediation = FindObjectOfType<AdsManager>();
    if (mediation) mediation->ShowMediumBanner();
}

void MediumBanner::OnDisable() {
    // Leaving here keeps both flags set for a later disable.
    if (!mediation) return;
    if (showOnDisable)
        mediation->ShowMediumBanner();
    else
        mediation->HideMediumBanner();
    // Comes after the choice above, so with both flags set the hide has the last word.
    if (hideOnDisable) HideSmallBanner();
    showOnDisable = false;
    hideOnDisable = false;
}

void MediumBanner::HideSmallBanner() {
    if (mediation) mediation->HideMediumBanner();
}

}  // namespace game
