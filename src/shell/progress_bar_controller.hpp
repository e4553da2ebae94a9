// A progress bar that fills over a fixed time when its scene starts, with its percentage.
#pragma once

#include "platform/platform.hpp"

namespace game {

class ProgressBarController : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ProgressBarController)

    /// Shows the percentage; may be unset.
    platform::Ref<platform::Text> percentageText;
    /// The bar; may be unset.
    platform::Ref<platform::Image> progressBar;
    /// Seconds of scaled time to fill.
    float duration = 5;

    /// Starts filling: 0% in this frame, "100%" and a full bar after `duration`.
    void Start() override;

  private:
    platform::Routine FillProgressBar();
};

}  // namespace game
