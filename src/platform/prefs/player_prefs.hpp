// The key-value preference store: int, float and string values in one file in the data folder.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

/// Raised by a write that the store refuses (tests make the store fail on write).
class PlayerPrefsException : public std::runtime_error {
  public:
    explicit PlayerPrefsException(const std::string& what) : std::runtime_error(what) {}
};

using PrefValue = std::variant<int, float, std::string>;

/// One run's preferences. Values change in memory at once; the file is rewritten at the end
/// of any frame in which a value changed, at Save, at focus loss and at quit.
class PreferenceStore {
  public:
    /// Reads `file`; one that cannot be read is moved aside and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file now when anything changed; false (with an error line) when it failed.
    bool Save();
    /// The end-of-frame write.
    void SaveIfChanged();

    /// Makes every Set raise PlayerPrefsException, as a full store would.
    void SetFailWrites(bool fail) { failWrites_ = fail; }
    const std::map<std::string, PrefValue, std::less<>>& entries() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    /// The stored value as text ("" when absent), as the runner shows it.
    std::string TextOf(std::string_view key) const;

  private:
    void Load();
    void Put(std::string_view key, PrefValue value);

    std::filesystem::path file_;
    std::map<std::string, PrefValue, std::less<>> values_;
    bool dirty_ = false;
    bool failWrites_ = false;
    bool lastWriteFailed_ = false;
    bool changedSinceFailure_ = false;
};

/// The engine's PlayerPrefs facade over the current run's store.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace platform
