// The countdowns' on-screen time: whole minutes and seconds, "{0:00}:{1:00}".
#pragma once

#include <string>

namespace game {

/// "MM:SS" of `seconds`: floor(seconds / 60) minutes and the floor of the remainder, each at
/// least two digits ("05:07", "100:00"). Any finite value is written exactly, never through an
/// int that could overflow.
std::string TimerText(float seconds);

}  // namespace game
