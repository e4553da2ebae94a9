// Base of every scene object and component, and the handle that knows when its target is gone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

/// Raised by a call through a handle whose target is null or destroyed. The frame loop
/// catches it around each component call and logs it as an error, as the engine did.
class NullReference : public std::runtime_error {
  public:
    explicit NullReference(const std::string& what) : std::runtime_error(what) {}
};

/// Shared by an object and every handle to it; cleared when the object is torn down.
struct LifeToken {
    class Object* target = nullptr;
};

class GameObject;
class Component;
template <class T>
class Ref;

/// Anything the engine can destroy: game objects and components.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Stable id for the run; later objects have larger ids (scene order).
    uint64_t GetInstanceID() const { return instanceId_; }
    /// The token its handles share; it reads null once the object is gone.
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    /// True once Destroy was called, before the object is torn down at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    /// The object's name (a component's is its object's).
    virtual const std::string& name() const = 0;

    /// Destroys the object at the end of this frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* obj, float delay = 0.0f);
    template <class T>
    static void Destroy(const Ref<T>& ref, float delay = 0.0f);
    /// Keeps a root game object (the object's root, for a component) across scene loads.
    static void DontDestroyOnLoad(Object* obj);

  protected:
    friend class World;
    bool destroyRequested_ = false;

  private:
    std::shared_ptr<LifeToken> life_;
    uint64_t instanceId_;
};

/// A handle to an object that reads as null once the object is destroyed. Calling through a
/// null handle raises NullReference, never undefined behaviour.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like the engine's null
    Ref(T* p) : ptr_(p) {   // NOLINT: implicit from a raw pointer, as engine code writes it
        if (p) life_ = static_cast<const Object*>(p)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.life()), ptr_(o.raw()) {}  // NOLINT

    /// The target, or null when it is gone.
    T* get() const { return (life_ && life_->target) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw NullReference(NullText());
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* p) const { return get() == p; }

    /// Casts to a derived or related type; null when the target is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    /// The shared token, and the pointer whether or not its target still lives (for handles
    /// made from this one and for ordering; never call through it).
    const std::shared_ptr<LifeToken>& life() const { return life_; }
    T* raw() const { return ptr_; }

  private:
    static std::string NullText() {
        return "The object of type '" + std::string(TypeName()) +
               "' has been destroyed or was never assigned, but it is still being accessed.";
    }
    static const char* TypeName();

    std::shared_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
};

/// Objects that registered themselves (enabled agents, animators ...), each once, in the order
/// they joined; one that is gone drops out at the next removal and reads as null till then.
template <class T>
class RefList {
  public:
    void Add(T* p) {
        for (const Ref<T>& r : items_)
            if (r.get() == p) return;
        items_.emplace_back(p);
    }
    void Remove(T* p) {
        std::erase_if(items_, [p](const Ref<T>& r) { return r.raw() == p || !r; });
    }
    const std::vector<Ref<T>>& items() const { return items_; }

  private:
    std::vector<Ref<T>> items_;
};

/// The readable, namespace-free name of a type from its mangled name (kept for the run).
const char* DemangledTypeName(const char* mangled);

template <class T>
const char* Ref<T>::TypeName() {
    return DemangledTypeName(typeid(T).name());
}

}  // namespace platform
