// The remote configuration file reader on any text, and every typed read of what it took in.
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/services/remote_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    platform::RemoteConfiguration c;
    std::string error;
    platform::RemoteConfiguration::Parse(in, c, error);
    for (const auto& [key, value] : c.values()) {
        (void)c.GetBool(key);
        (void)c.GetInt(key);
        (void)c.GetFloat(key);
        (void)c.GetString(key);
        (void)platform::RemoteValueText(value);
    }
    return 0;
}
