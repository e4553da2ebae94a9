/*
 * Turns each enable into one interstitial request, dropped without a retry when the manager or
 * network is absent.
 */
#include "ads/show_max_interstitial.hpp"

#include "ads/network_reachable.hpp"

namespace game {

using namespace platform;

void Show_Max_Interstitial::OnEnable() {
    if (AdsManager::instance && NetworkReachable()) AdsManager::instance->ShowInterstitial();
}

}  // namespace game
