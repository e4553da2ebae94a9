// The build settings reader on any text: a refusal leaves the values as they were.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/device/build_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::BuildSettings settings;
    settings.Set("Kept", "before");
    std::string error;
    bool read = settings.Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (read == !error.empty()) std::abort();
    if (!read && settings.Get("Kept") != "before") std::abort();
    (void)settings.Get("PrivacyPolicyUrl");
    return 0;
}
