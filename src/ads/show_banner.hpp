// Shows the banners while its object is on, and may hide the medium rectangle; the ad manager is
// looked up at every enable.
#pragma once

#include "ads/ads_manager.hpp"
#include "platform/platform.hpp"

namespace game {

class ShowBanner : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ShowBanner)
    /// Where the banners would go; nothing reads it.
    enum class Pos { Center = 0, right = 1, left = 2, Bottom = 3 };
    Pos bannnerposition = Pos::Center;
    bool Hidemediumbanner = false;

    /// Shows the banners, then hides the medium rectangle when `Hidemediumbanner`.
    void OnEnable() override;
    /// Hides the banners.
    void OnDisable() override;

  private:
    platform::Ref<AdsManager> mediation;
};

}  // namespace game
