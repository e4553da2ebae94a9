// Shows the banners while its object is on and hides them when it goes off, both only while the
// network is reachable; it uses the ad manager's instance.
#pragma once

#include "ads/ads_manager.hpp"
#include "platform/platform.hpp"

namespace game {

class Show_Max_Banner : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Show_Max_Banner)
    /// Reachable: shows the banners.
    void OnEnable() override;
    /// Reachable: hides the banners; offline they stay as they are.
    void OnDisable() override;
};

}  // namespace game
