/*
 * Forwards enable and disable to the shared ad manager, reading the instance afresh each time
 * instead of keeping a reference.
 */
#include "ads/show_max_banner.hpp"

#include "ads/network_reachable.hpp"

namespace game {

using namespace platform;

void Show_Max_Banner::OnEnable() {
    if (AdsManager::instance && NetworkReachable()) AdsManager::instance->ShowSmallBanner();
}

void Show_Max_Banner::OnDisable() {
    if (AdsManager::instance && NetworkReachable()) AdsManager::instance->HideSmallBanner();
}

}  // namespace game
