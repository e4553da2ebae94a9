#include "platform/render/material.hpp"

#include <map>

namespace platform {

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    // One shader object per name for the life of the process; shaders hold no run state.
    static std::map<std::string, std::shared_ptr<Shader>> shaders;
    auto& s = shaders[name];
    if (!s) s = std::make_shared<Shader>(name);
    return s;
}

}  // namespace platform
