// A list of calls set in the scene (a button's click, a trigger's event list), plus listeners
// added at run time. Scene calls go through the targets' method tables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/method_table.hpp"
#include "platform/core/object.hpp"

namespace platform {

namespace detail {
/// Runs one run-time listener; a failure is logged and the caller goes on with the next.
void RunListener(const std::function<void()>& call);
}  // namespace detail

/// One call bound in the scene: a component and an operation name, or a game object and an
/// operation sent to it as a message ("SetActive" with a flag sets its active flag).
struct EventBinding {
    Ref<Object> target;
    std::string method;
    CallArg arg;
};

/// A list of calls run together: the scene's bindings, then the run-time listeners.
class Event {
  public:
    /// Adds a scene binding.
    void Bind(Ref<Object> target, std::string method, CallArg arg = {}) {
        bindings_.push_back({std::move(target), std::move(method), std::move(arg)});
    }
    /// Adds a run-time listener; scene bindings stay.
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    /// Removes the run-time listeners only, as the engine does.
    void RemoveAllListeners() { listeners_.clear(); }
    /// Calls every scene binding, then every listener. `argOverride`, when set, replaces the
    /// bound argument of each scene binding.
    void Invoke(const CallArg* argOverride = nullptr) const;
    /// The scene bindings, in the order bound.
    const std::vector<EventBinding>& bindings() const { return bindings_; }
    size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<EventBinding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

/// An event whose listeners take one value (a slider's change).
template <class T>
class ValueEvent {
  public:
    /// Adds a run-time listener; scene bindings stay.
    void AddListener(std::function<void(T)> listener) { listeners_.push_back(std::move(listener)); }
    /// Removes the run-time listeners only.
    void RemoveAllListeners() { listeners_.clear(); }
    /// Adds a scene binding; it is called with the changed value.
    void Bind(Ref<Object> target, std::string method) {
        scene_.Bind(std::move(target), std::move(method));
    }
    /// Calls every scene binding with `value`, then every listener, as Event::Invoke does.
    void Invoke(T value) const {
        CallArg arg = value;
        scene_.Invoke(&arg);
        // A copy, so a listener that adds or removes listeners cannot break the walk.
        auto listeners = listeners_;
        for (auto& l : listeners)
            detail::RunListener([&] { l(value); });
    }

  private:
    Event scene_;
    std::vector<std::function<void(T)>> listeners_;
};

}  // namespace platform
