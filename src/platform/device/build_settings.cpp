#include "platform/device/build_settings.hpp"

#include <pugixml.hpp>

#include "platform/core/application.hpp"

namespace platform {

void BuildSettings::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    if (!parsed || !doc.child("settings")) {
        Debug::LogError(
            "The build settings file " + file.string() + " could not be read (" +
            (parsed ? std::string("no <settings> root") : std::string(parsed.description())) +
            "); built-in defaults apply.");
        return;
    }
    for (pugi::xml_node n : doc.child("settings").children("setting")) {
        std::string key = n.attribute("key").value();
        if (!key.empty()) values_[key] = n.text().get();
    }
}

std::string BuildSettings::Get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

std::string BuildSetting(std::string_view key, std::string_view fallback) {
    return Application::Current().settings().Get(key, fallback);
}

}  // namespace platform
