// Shows the banners while its object is on and, unless `DontHide`, hides them when it goes off;
// the ad manager is found when it is created.
#pragma once

#include "ads/ads_manager.hpp"
#include "platform/platform.hpp"

namespace game {

class ShowBanner2 : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ShowBanner2)
    bool DontHide = false;

    void Awake() override;
    /// Shows the banners.
    void OnEnable() override;
    /// Hides the banners, unless `DontHide`.
    void OnDisable() override;

  private:
    platform::Ref<AdsManager> mediation;
};

}  // namespace game
