/*
 * Forwards to PlayerPrefs and fixes what a missing key reads as: 0, an empty string or false.
 */
#include "shell/constants.hpp"

#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

void Constants::SetPref(std::string_view KeyName, int Value) {
    PlayerPrefs::SetInt(KeyName, Value);
}

int Constants::Getprefs(std::string_view KeyName) {
    return PlayerPrefs::GetInt(KeyName, 0);
}

void Constants::SetPrefstring(std::string_view KeyName, std::string_view _val) {
    PlayerPrefs::SetString(KeyName, _val);
}

std::string Constants::Getprefstring(std::string_view KeyName) {
    return PlayerPrefs::GetString(KeyName, "");
}

bool Constants::SetBoolpref(std::string_view name, bool value) {
    try {
        // Booleans share the int storage, so Getprefs can read the same key.
        PlayerPrefs::SetInt(name, value ? 1 : 0);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Constants::GetBoolpref(std::string_view name) {
    // A stored 2 reads as false here, although Getprefs returns 2 for it.
    return PlayerPrefs::GetInt(name, 0) == 1;
}

void Constants::DeletePref(std::string_view pref) {
    PlayerPrefs::DeleteKey(pref);
}

}  // namespace game
