// Shows the mediation interstitial each time its object comes on while the network is
// reachable; it uses the ad manager's instance.
#pragma once

#include "ads/ads_manager.hpp"
#include "platform/platform.hpp"

namespace game {

class Show_Max_Interstitial : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Show_Max_Interstitial)
    /// Reachable: shows the mediation interstitial.
    void OnEnable() override;
};

}  // namespace game
