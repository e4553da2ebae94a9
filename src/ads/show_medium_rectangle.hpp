// Shows the medium rectangle while its object is on, with the ad manager found when it was
// created.
#pragma once

#include "ads/ads_manager.hpp"
#include "platform/platform.hpp"

namespace game {

class ShowMediumRectangle : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ShowMediumRectangle)
    void Awake() override;
    /// Reachable: shows the medium rectangle.
    void OnEnable() override;
    /// Hides the medium rectangle.
    void OnDisable() override;

  private:
    platform::Ref<AdsManager> mediation;
};

}  // namespace game
