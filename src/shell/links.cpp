/*
 * Turns a settings key into an address through BuildSetting and opens it, treating an empty result
 * as a missing address.
 */
#include "shell/links.hpp"

#include <string>

#include "platform/platform.hpp"

namespace game {

using namespace platform;

void OpenSettingPage(std::string_view setting) {
    std::string url = BuildSetting(setting);
    if (url.empty()) {
        Debug::LogWarning("No address for '" + std::string(setting) +
                          "' in the build's settings; nothing opened.");
        return;
    }
    Application::OpenURL(url);
}

}  // namespace game
