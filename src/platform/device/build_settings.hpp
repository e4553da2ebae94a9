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
    /// Reads `file` (<settings><setting key="...">value</setting>...</settings>); a missing
    /// file leaves the built-in defaults, a broken one logs a clear line and does the same.
    void Load(const std::filesystem::path& file);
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
