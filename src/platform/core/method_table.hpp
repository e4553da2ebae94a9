// Operations that may be called by name: delayed calls, buttons, timeline signals, animation
// events, scene event lists and messages all go through one table per component class.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/object.hpp"

namespace platform {

class Behaviour;
class GameObject;
class Routine;

/// The argument a scene binding passes: none, a number, a flag, a text or an object.
using CallArg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

/// Text of an argument as a script or log shows it ("" for none).
std::string CallArgText(const CallArg& arg);

namespace detail {
template <class A>
using Bare = std::remove_cvref_t<A>;

template <class A>
Bare<A> ConvertArg(const CallArg& arg);

template <>
int ConvertArg<int>(const CallArg& arg);
template <>
float ConvertArg<float>(const CallArg& arg);
template <>
bool ConvertArg<bool>(const CallArg& arg);
template <>
std::string ConvertArg<std::string>(const CallArg& arg);
template <>
GameObject* ConvertArg<GameObject*>(const CallArg& arg);
template <>
Ref<GameObject> ConvertArg<Ref<GameObject>>(const CallArg& arg);

/// Starts a routine returned by an operation called by name.
void StartNamedRoutine(Behaviour* owner, Routine&& routine);
}  // namespace detail

/// What an operation called by name takes.
enum class CallArgKind { None, Int, Float, Bool, String, Object };

namespace detail {
template <class A>
constexpr CallArgKind KindOf() {
    if constexpr (std::is_same_v<A, int>) return CallArgKind::Int;
    if constexpr (std::is_same_v<A, float>) return CallArgKind::Float;
    if constexpr (std::is_same_v<A, bool>) return CallArgKind::Bool;
    if constexpr (std::is_same_v<A, std::string>) return CallArgKind::String;
    return CallArgKind::Object;
}
}  // namespace detail

/// One operation callable by name.
struct MethodEntry {
    std::string_view name;
    std::function<void(Behaviour*, const CallArg&)> call;
    /// What it takes, so a caller with a text in hand can tell whether it fits.
    CallArgKind takes = CallArgKind::None;

    template <class C, class R>
    MethodEntry(std::string_view n, R (C::*fn)()) : name(n) {
        call = [fn](Behaviour* self, const CallArg&) {
            Finish((static_cast<C*>(self)->*fn)(), self);
        };
    }
    template <class C, class R, class A>
    MethodEntry(std::string_view n, R (C::*fn)(A))
        : name(n), takes(detail::KindOf<detail::Bare<A>>()) {
        call = [fn](Behaviour* self, const CallArg& arg) {
            Finish((static_cast<C*>(self)->*fn)(detail::ConvertArg<detail::Bare<A>>(arg)), self);
        };
    }
    template <class C>
    MethodEntry(std::string_view n, void (C::*fn)()) : name(n) {
        call = [fn](Behaviour* self, const CallArg&) { (static_cast<C*>(self)->*fn)(); };
    }
    template <class C, class A>
    MethodEntry(std::string_view n, void (C::*fn)(A))
        : name(n), takes(detail::KindOf<detail::Bare<A>>()) {
        call = [fn](Behaviour* self, const CallArg& arg) {
            (static_cast<C*>(self)->*fn)(detail::ConvertArg<detail::Bare<A>>(arg));
        };
    }

  private:
    template <class R>
    static void Finish(R&& result, Behaviour* self) {
        if constexpr (std::is_same_v<std::remove_cvref_t<R>, Routine>) {
            detail::StartNamedRoutine(self, std::move(result));
        } else {
            (void)result;
            (void)self;
        }
    }
};

/// The operations of one class, with the table of its base class behind it.
class MethodTable {
  public:
    MethodTable(const char* className, const MethodTable* base,
                std::initializer_list<MethodEntry> entries)
        : className_(className), base_(base), entries_(entries) {}

    /// The entry for `name` in this class or a base class, or null.
    const MethodEntry* Find(std::string_view name) const;
    const char* className() const { return className_; }

  private:
    const char* className_;
    const MethodTable* base_;
    std::vector<MethodEntry> entries_;
};

}  // namespace platform

/// Declares a component class's name and method table; put it first in the class body and
/// define `Class::Methods()` in the class's source file, naming the table by ClassName:
///     const MethodTable& Door::Methods() {
///         static const MethodTable t(ClassName, &Behaviour::Methods(), {{"Open", &Door::Open}});
///         return t;
///     }
/// A class with no operations callable by name uses PLATFORM_COMPONENT_WITHOUT_METHODS instead.
#define PLATFORM_COMPONENT(Class)                    \
    PLATFORM_COMPONENT_NAME_(Class)                  \
    static const ::platform::MethodTable& Methods(); \
                                                     \
  public:

/// PLATFORM_COMPONENT for a class with no operations callable by name: its table, empty over
/// Behaviour's, is defined here.
#define PLATFORM_COMPONENT_WITHOUT_METHODS(Class)                                                \
    PLATFORM_COMPONENT_NAME_(Class)                                                              \
    static const ::platform::MethodTable& Methods() {                                            \
        static const ::platform::MethodTable table(ClassName, &::platform::Behaviour::Methods(), \
                                                   {});                                          \
        return table;                                                                            \
    }                                                                                            \
                                                                                                 \
  public:

// What both forms declare: the class's name and the overrides that return it and its table.
#define PLATFORM_COMPONENT_NAME_(Class)                              \
  public:                                                            \
    static constexpr const char* ClassName = #Class;                 \
    const ::platform::MethodTable& GetMethodTable() const override { \
        return Methods();                                            \
    }                                                                \
    const char* className() const override {                         \
        return ClassName;                                            \
    }                                                                \
                                                                     \
  public:
