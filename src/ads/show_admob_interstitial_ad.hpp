// Shows the mediation interstitial when a pause, win or fail panel comes on, each only when its
// flag and its remote switch are both on; the ad manager is found when it is created.
#pragma once

#include "ads/ads_manager.hpp"
#include "platform/platform.hpp"

namespace game {

class Show_Admob_InterstitialAd : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Show_Admob_InterstitialAd)
    bool Pause = false;
    bool Fail = false;
    bool Complete = false;

    void Awake() override;
    /// One plain interstitial per flag whose remote switch is on ("IsPauesAds",
    /// "IsCompleteAds", "IsFailAds", in that order), while the network is reachable.
    void OnEnable() override;

  private:
    platform::Ref<AdsManager> mediation;
};

}  // namespace game
