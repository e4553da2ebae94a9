// Shows the medium rectangle while its object is on; what its first disable leaves up is set by
// two flags, which act once. The ad manager is looked up at every enable.
#pragma once

#include "ads/ads_manager.hpp"
#include "platform/platform.hpp"

namespace game {

class MediumBanner : public platform::Behaviour {
    PLATFORM_COMPONENT(MediumBanner)
    bool showOnDisable = false;
    bool hideOnDisable = false;
    /// A custom place for the medium rectangle; nothing reads it.
    bool customPos = false;

    /// Shows the medium rectangle.
    void OnEnable() override;
    /// Shows the medium rectangle when `showOnDisable`, else hides it; hides it anyway when
    /// `hideOnDisable`; then clears both flags.
    void OnDisable() override;
    /// Hides the medium rectangle (not the banners, whatever its name says).
    void HideSmallBanner();

  private:
    platform::Ref<AdsManager> mediation;
};

}  // namespace game
