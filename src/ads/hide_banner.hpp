// Hides the banners (and maybe the medium rectangle) while its object is on and shows them again
// when it goes off; the ad manager is looked up at every enable.
#pragma once

#include "ads/ads_manager.hpp"
#include "platform/platform.hpp"

namespace game {

class HideBanner : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(HideBanner)
    /// Where the banners would go; nothing reads it.
    enum class Pos { Center = 0, right = 1, left = 2 };
    Pos bannnerposition = Pos::Center;
    bool hideMedium = false;
    bool showMedium = false;

    /// Hides the banners, then the medium rectangle when `hideMedium`.
    void OnEnable() override;
    /// Shows the banners, then the medium rectangle when `showMedium`.
    void OnDisable() override;

  private:
    platform::Ref<AdsManager> mediation;
};

}  // namespace game
