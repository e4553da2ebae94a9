// The build's settings: web addresses, store links and ad identifiers, read from one file at
// start. Nothing of it is compiled in; a missing file or key gives the caller's default.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace platform {

/// The build's settings by key.
class BuildSettings {
  public:
    BuildSettings() = default;
    /// The largest settings file read; a larger one is refused as unreadable.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    /// Reads `file` (<settings><setting key="...">value</setting>...</settings>); a missing
    /// file leaves the built-in defaults, a broken one (or a folder, a device, one too large)
    /// logs a clear line and does the same.
    void Load(const std::filesystem::path& file);
    /// Takes the settings from the text of a settings file; false with the reason in `error`
    /// when it is not one, the values then left as they were.
    bool Parse(std::string_view text, std::string& error);
    /// The value of `key`, or `fallback` when the file has none.
    std::string Get(std::string_view key, std::string_view fallback = "") const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    /// Replaces a value for this run (tests set what the file would).
    void Set(std::string_view key, std::string value) {
        values_[std::string(key)] = std::move(value);
    }

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

/// The current run's build settings.
std::string BuildSetting(std::string_view key, std::string_view fallback = "");

}  // namespace platform
