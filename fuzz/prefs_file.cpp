// The preference file reader on any text: it never fails, and what it takes in is what the
// store can hand to the game (a key, and a float that is a number).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/prefs/player_prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::PreferenceFileContents c = platform::PreferenceStore::ParseFile(text);
    if (!c.unreadable.empty() && (!c.values.empty() || !c.damaged.empty())) std::abort();
    for (const auto& [key, value] : c.values) {
        if (key.empty()) std::abort();
        if (auto* f = std::get_if<float>(&value); f && !std::isfinite(*f)) std::abort();
    }
    return 0;
}
