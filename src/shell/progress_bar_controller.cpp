#include "shell/progress_bar_controller.hpp"

#include <string>

namespace game {

using namespace platform;

void ProgressBarController::Start() {
    StartCoroutine(FillProgressBar());
}

Routine ProgressBarController::FillProgressBar() {
    float elapsed = 0;
    while (true) {
        // Written so that a duration of 0, below 0 or NaN shows the full bar at once.
        if (!(elapsed < duration)) {
            if (percentageText) percentageText->text = "100%";
            if (progressBar) progressBar->SetFillAmount(1);
            co_return;
        }
        int percent = Mathf::RoundToInt(elapsed / duration * 100.0f);
        if (percentageText) percentageText->text = std::to_string(percent) + "%";
        if (progressBar) progressBar->SetFillAmount(elapsed / duration);
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
}

}  // namespace game
