// Materials: a shader by name, a tint and a main texture. Shared by reference: every renderer
// that holds the same material sees a change of its main texture.
#pragma once

#include <memory>
#include <string>

#include "platform/math/math.hpp"

namespace platform {

class Texture;

/// A shader known by name ("Sprites/Default" draws sprites and lines with their colours).
class Shader {
  public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    /// The shader of that name; every name is known here, since nothing is compiled.
    static std::shared_ptr<Shader> Find(const std::string& name);

  private:
    std::string name_;
};

class Material {
  public:
    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}
    /// A material on the shader of that name.
    explicit Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    /// Texture drawn by renderers using this material; none draws plain colour.
    std::shared_ptr<Texture> mainTexture;
    Color color = Color::white();

  private:
    std::shared_ptr<Shader> shader_;
    std::string name_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace platform
