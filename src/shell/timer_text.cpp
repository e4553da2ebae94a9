#include "shell/timer_text.hpp"

#include <cmath>

#include "platform/math/math.hpp"

namespace game {

std::string TimerText(float seconds) {
    // Single precision, as the countdowns keep their time.
    float minutes = std::floor(seconds / 60.0f);
    float rest = std::floor(std::fmod(seconds, 60.0f));
    return platform::FormatWhole(minutes, 2) + ":" + platform::FormatWhole(rest, 2);
}

}  // namespace game
