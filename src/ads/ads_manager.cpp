#include "ads/ads_manager.hpp"

namespace game {

using namespace platform;

Ref<AdsManager> AdsManager::instance;
RewardUserDelegate AdsManager::NotifyReward;

namespace {
const bool registered = RegisterStaticReset([] {
    AdsManager::instance = nullptr;
    AdsManager::NotifyReward = {};
});

bool Reachable() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}
}  // namespace

const MethodTable& AdsManager::Methods() {
    static const MethodTable table("AdsManager", &Behaviour::Methods(), {});
    return table;
}

void AdsManager::InitializeMaxlovin() {
    Debug::Log("Initial Max AppLovin");
}

void AdsManager::ShowInterstitial() {
    if (!Reachable()) return;
    Debug::Log("Inters AppLovin Show Call");
    Debug::Log("Inters AppLovin Not Loaded");
}

void AdsManager::ShowInterstitial(RewardUserDelegate) {
    if (!Reachable()) return;
    Debug::Log("Rewarded Inters AppLovin Show Call");
    Debug::Log("Rewarded Inters AppLovin Not Loaded");
}

void AdsManager::ShowRewardedVideo(RewardUserDelegate) {
    if (!Reachable()) return;
    Debug::Log("Reward AppLovin Show Call");
    Debug::Log("Reward AppLovin Not Loaded");
}

void AdsManager::ShowAdmobInterstitial() {}
void AdsManager::ShowSmallBanner() {}
void AdsManager::HideSmallBanner() {
    Debug::Log("Hide Banner");
}
void AdsManager::ShowMediumBanner() {}
void AdsManager::HideMediumBanner() {
    Debug::Log("Hide MRec AppLovin");
}

}  // namespace game
