// Preference keys and helpers over the preference store, shared by the missions and the game.
#pragma once

#include <string>
#include <string_view>

namespace game {

class Constants {
  public:
    Constants() = delete;

    static constexpr const char* Cash = "Cash";
    static constexpr const char* CurrentShovel = "CurrentShovel";
    static constexpr const char* SelectedMode = "SelectedMode";
    /// Declared only; nothing reads or writes it.
    static constexpr const char* CurrentLevel = "CurrentLevel";
    /// Prefix: "ColorShape" followed by an album picture's number.
    static constexpr const char* ColorShape = "ColorShape";
    static constexpr const char* CurrentTutorialNum = "CurrentTutorialNum";

    /// Stores the int under the key.
    static void SetPref(std::string_view KeyName, int Value);
    /// The stored int; 0 when absent.
    static int Getprefs(std::string_view KeyName);
    /// Stores the string under the key.
    static void SetPrefstring(std::string_view KeyName, std::string_view _val);
    /// The stored string; "" when absent.
    static std::string Getprefstring(std::string_view KeyName);
    /// Stores 1 or 0; false, with nothing raised, when the store refuses the write.
    static bool SetBoolpref(std::string_view name, bool value);
    /// True only when the stored int is exactly 1.
    static bool GetBoolpref(std::string_view name);
    /// Removes the key and its value.
    static void DeletePref(std::string_view pref);
};

}  // namespace game
