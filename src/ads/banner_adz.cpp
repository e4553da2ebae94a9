/*
 * Awake looks the manager up once; enabling needs it and a reachable network, while disabling
 * hides without testing the network.
 */
#include "ads/banner_adz.hpp"

#include "ads/network_reachable.hpp"

namespace game {

using namespace platform;

void BannerAdz::Awake() {
    mediation = FindObjectOfType<AdsManager>();
}

void BannerAdz::OnEnable() {
    if (mediation && NetworkReachable()) mediation->ShowSmallBanner();
}

void BannerAdz::OnDisable() {
    if (mediation) mediation->HideSmallBanner();
}

}  // namespace game
