// Shows the banners while its object is on, with the ad manager found when it was created.
#pragma once

#include "ads/ads_manager.hpp"
#include "platform/platform.hpp"

namespace game {

class BannerAdz : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(BannerAdz)
    void Awake() override;
    /// Reachable: shows the banners.
    void OnEnable() override;
    /// Hides the banners.
    void OnDisable() override;

  private:
    platform::Ref<AdsManager> mediation;
};

}  // namespace game
