/*
 * Hands out one shared material per name from the current run's map, with Material::Shared going
 * through Get, which fills gaps.
 */
#include "platform/render/material.hpp"

#include "platform/render/sprite.hpp"

namespace platform {

Material::Material(std::string shaderName, std::string name)
    : shader_(std::move(shaderName)), name_(std::move(name)) {}

MaterialRef Material::Shared(std::string_view name) {
    return MaterialsState().Get(name);
}

MaterialRef MaterialLibrary::Get(std::string_view name) {
    // The map's std::less<> compares the string_view directly, so a hit builds no std::string.
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    auto made = std::make_shared<Material>("Standard", std::string(name));
    materials_.emplace(std::string(name), made);
    return made;
}

MaterialRef MaterialLibrary::Find(std::string_view name) const {
    auto it = materials_.find(name);
    // A miss adds nothing, so asking doesn't make a name count as used.
    return it == materials_.end() ? nullptr : it->second;
}

}  // namespace platform
