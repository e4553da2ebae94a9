// Materials: a shader name, a colour and a main texture. A material is an asset: every renderer
// and component holding it shares one object, so a texture set on it shows everywhere and lasts
// across scene loads for the rest of the run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/application.hpp"
#include "platform/math/math.hpp"

namespace platform {

class Texture;

/// How a renderer draws: a shader name, a colour and a main texture.
class Material {
  public:
    /// A new material drawn with the shader of that name (not shared with anyone yet).
    explicit Material(std::string shaderName, std::string name = "");
    /// The run's material asset of that name, created on first use and kept for the run.
    static std::shared_ptr<Material> Shared(std::string_view name);

    const std::string& name() const { return name_; }
    const std::string& shaderName() const { return shader_; }

    /// The texture its users show; null for none.
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

    Color color = Color::white();

  private:
    std::string shader_;
    std::string name_;
    std::shared_ptr<Texture> mainTexture_;
};

using MaterialRef = std::shared_ptr<Material>;

/// The run's material assets by name.
class MaterialLibrary : public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Materials;
    /// The material of that name, made on first use.
    MaterialRef Get(std::string_view name);
    /// Null when no material of that name was used in this run.
    MaterialRef Find(std::string_view name) const;

  private:
    std::map<std::string, MaterialRef, std::less<>> materials_;
};

/// The current run's materials.
inline MaterialLibrary& MaterialsState() {
    return Application::Current().GetModule<MaterialLibrary>();
}

}  // namespace platform
