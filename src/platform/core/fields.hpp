// A component's public fields as text, for people inspecting a running scene (the runner's
// `state NAME` prints them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.hpp"

namespace platform {

class Object;

/// Name and text of each public field, in the order a class lists them.
class FieldList {
  public:
    struct Field {
        std::string name, value;
    };
    void Add(std::string_view name, std::string value);
    void Add(std::string_view name, const char* value) { Add(name, std::string(value)); }
    void Add(std::string_view name, bool value);
    void Add(std::string_view name, int value);
    void Add(std::string_view name, float value);
    void Add(std::string_view name, Vector3 value);
    /// The object's name, or "null" when there is none (or it is gone).
    void Add(std::string_view name, const Object* object);
    const std::vector<Field>& fields() const { return fields_; }

  private:
    std::vector<Field> fields_;
};

/// "(x, y, z)" with each number as FloatToString writes it.
std::string VectorText(Vector3 v);

}  // namespace platform
