/*
 * Shows and hides through the manager cached in Awake; only showing needs the network, so a
 * rectangle already up can be hidden offline.
 */
#include "ads/show_medium_rectangle.hpp"

#include "ads/network_reachable.hpp"

namespace game {

using namespace platform;

void ShowMediumRectangle::Awake() {
    mediation = FindObjectOfType<AdsManager>();
}

void ShowMediumRectangle::OnEnable() {
    if (mediation && NetworkReachable()) mediation->ShowMediumBanner();
}

void ShowMediumRectangle::OnDisable() {
    if (mediation) mediation->HideMediumBanner();
}

}  // namespace game
