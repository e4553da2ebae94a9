/*
 * Turns three panel flags, each paired with its remote switch, into interstitial requests every
 * time the object is enabled.
 */
#include "ads/show_admob_interstitial_ad.hpp"

#include "ads/network_reachable.hpp"
#include "ads/remote_configuration_setting.hpp"

namespace game {

using namespace platform;

void Show_Admob_InterstitialAd::Awake() {
    mediation = FindObjectOfType<AdsManager>();
}

void Show_Admob_InterstitialAd::OnEnable() {
    const bool pairs[] = {
        Pause && RemoteConfigurationSetting::IsPauesAds,
        Complete && RemoteConfigurationSetting::IsCompleteAds,
        Fail && RemoteConfigurationSetting::IsFailAds,
    };
    // The request is made per pair, so with two pairs on ShowInterstitial is called twice in one
    // enable.
    for (bool on : pairs)
        if (on && mediation && NetworkReachable()) mediation->ShowInterstitial();
}

}  // namespace game
