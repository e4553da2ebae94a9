// The key-value preference store: int, float and string values in one file in the data folder.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// Raised by a write that the store refuses (tests make the store fail on write).
class PlayerPrefsException : public std::runtime_error {
  public:
    explicit PlayerPrefsException(const std::string& what) : std::runtime_error(what) {}
};

using PrefValue = std::variant<int, float, std::string>;

/// What the text of a preference file holds.
struct PreferenceFileContents {
    std::map<std::string, PrefValue, std::less<>> values;
    /// Why the whole text is unusable (not XML, no <prefs> root); empty when it was read.
    std::string unreadable;
    /// What was skipped, one phrase each ("the preference 'Cash' has an unreadable value").
    std::vector<std::string> damaged;
};

/// One run's preferences. Values change in memory at once; the file is rewritten at the end
/// of any frame in which a value changed, at Save, at focus loss and at quit.
class PreferenceStore {
  public:
    /// The largest preference file read; a larger one counts as unreadable.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    /// Reads `file`; one that cannot be read is moved aside and the store starts empty. One
    /// with damaged entries is copied aside and rewritten without them at once. Anything but a
    /// regular file is left alone, and every write then fails.
    explicit PreferenceStore(std::filesystem::path file);

    /// Reads the text of a preference file; damaged entries (a missing key, an unknown type, a
    /// value that is no number of its type, "nan" and "inf" included) and elements the store
    /// never writes are listed and left out.
    static PreferenceFileContents ParseFile(std::string_view text);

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
    /// The file's text for what the store holds now: the XML that pugixml writes for it.
    std::string Serialise() const;
    /// The end-of-frame write.
    void SaveIfChanged();

    /// Makes every Set raise PlayerPrefsException, as a full store would.
    void SetFailWrites(bool fail) { failWrites_ = fail; }
    const std::map<std::string, PrefValue, std::less<>>& entries() const { return values_; }
    const std::filesystem::path& file() const { return file_; }
    /// Writes of the file that failed since the store was made.
    int failedWrites() const { return failedWrites_; }
    /// The last write of the file failed, so what it holds is not what the store holds.
    bool lastWriteFailed() const { return lastWriteFailed_; }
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
    int failedWrites_ = 0;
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
