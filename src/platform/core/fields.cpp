/*
 * Collects field names and values as text; each typed overload formats its value and ends in the
 * string overload, which does the storing.
 */
#include "platform/core/fields.hpp"

#include "platform/core/object.hpp"

namespace platform {

void FieldList::Add(std::string_view name, std::string value) {
    fields_.push_back({std::string(name), std::move(value)});
}

void FieldList::Add(std::string_view name, bool value) {
    // The explicit std::string matters: a bare literal would convert to bool first and call this
    // same overload without end.
    Add(name, std::string(value ? "true" : "false"));
}

void FieldList::Add(std::string_view name, int value) {
    Add(name, std::to_string(value));
}

void FieldList::Add(std::string_view name, float value) {
    Add(name, FloatToString(value));
}

void FieldList::Add(std::string_view name, Vector3 value) {
    Add(name, VectorText(value));
}

void FieldList::Add(std::string_view name, const Object* object) {
    // The quotes tell an object named null from a null pointer.
    Add(name, object ? "\"" + object->name() + "\"" : std::string("null"));
}

std::string VectorText(Vector3 v) {
    return "(" + FloatToString(v.x) + ", " + FloatToString(v.y) + ", " + FloatToString(v.z) + ")";
}

}  // namespace platform
