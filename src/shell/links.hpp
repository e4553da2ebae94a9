// The web pages that the shell's link buttons open, by their keys in the build's settings.
#pragma once

#include <string_view>

namespace game {

/// Opens the page whose address the build's settings hold under `setting`; when the settings
/// have no address there, logs a warning naming the key and opens nothing.
void OpenSettingPage(std::string_view setting);

}  // namespace game
