/*
 * Turns one XML file into a key-to-text map that the rest of the run reads through BuildSetting.
 * Load reads the text under a size limit and hands it to Parse, and both report through one error
 * string that is logged once.
 */
#include "platform/device/build_settings.hpp"

#include <pugixml.hpp>

#include "platform/core/application.hpp"
#include "platform/files/files.hpp"

namespace platform {

void BuildSettings::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::string error;
    std::optional<std::string> text = ReadWholeFile(file, &error, kMaxFileBytes);
    if (text) Parse(*text, error);
    if (!error.empty())
        Debug::LogError("The build settings file " + file.string() + " could not be read (" +
                        error + "); built-in defaults apply.");
}

bool BuildSettings::Parse(std::string_view text, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    // A well-formed document with another root parses without error, so the root is checked
    // separately. Nothing has been stored yet at this point.
    if (!parsed || !doc.child("settings")) {
        error = parsed ? std::string("no <settings> root") : std::string(parsed.description());
        return false;
    }
    for (pugi::xml_node n : doc.child("settings").children("setting")) {
        std::string key = n.attribute("key").value();
        // Assignment lets the later of two equal keys win. An element without text stores an empty
        // string, which Get then returns instead of the fallback.
        if (!key.empty()) values_[key] = n.text().get();
    }
    return true;
}

std::string BuildSettings::Get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

std::string BuildSetting(std::string_view key, std::string_view fallback) {
    return Application::Current().settings().Get(key, fallback);
}

}  // namespace platform
