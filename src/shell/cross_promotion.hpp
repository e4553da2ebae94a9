// A cross-promotion strip: shows its children one after another in real time, and opens the
// store link a button passes.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class CrossPromotion : public platform::Behaviour {
    PLATFORM_COMPONENT(CrossPromotion)

    /// Seconds of real time each child is shown.
    float changeTime = 2.5f;

    /// Starts the cycle at child 0; it runs while the object is active, paused game or not.
    void OnEnable() override;
    /// Opens `s` in the device's browser; an empty link is logged and opens nothing.
    void OpenGameURL(std::string s);

  private:
    platform::Routine CrossPromotionThumb();
};

}  // namespace game
