// The ad-break countdown: while its panel is shown it counts "Ad Break in " and the seconds
// left, then hides the panel; it shows no ad itself.
#pragma once

#include "platform/platform.hpp"

namespace game {

class PanelAutoClose : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(PanelAutoClose)

    /// The panel hidden at the end.
    platform::Ref<platform::GameObject> panel;
    /// Shows "Ad Break in " and the seconds left.
    platform::Ref<platform::Text> countdownText;
    /// Length of the countdown in seconds.
    float countdownTime = 7;

    /// Each enabling starts the count again from countdownTime.
    void OnEnable() override;
    /// Disabling stops the count.
    void OnDisable() override;

  private:
    platform::Routine ClosePanelWithCountdown();
};

}  // namespace game
