// Scene objects: a name, a tag, a layer, an active flag, a transform and components.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace platform {

class Scene;

namespace detail {
/// dynamic_cast<T*>(c), remembered for each class of component. The cast walks the class tree
/// comparing type names, and lookups by type run over every component of many objects each
/// frame. Where a T lies within a component depends only on the component's class, as no
/// component class inherits virtually, so one cast per class answers for all its objects.
template <class T>
T* ComponentCast(Component* c) {
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // from the component to its T, or kNotA
    };
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    static constexpr int kBits = 7;  // 128 classes of component for each T
    static constexpr size_t kEntries = size_t{1} << kBits;
    // A class looks this far from its place; past that it is cast each time, so a table
    // crowded by a long run's many classes never costs more than a few compares.
    static constexpr size_t kProbes = 8;
    // One table per thread, so a lookup on a worker needs no lock.
    static thread_local Entry table[kEntries];
    const std::type_info* type = &typeid(*c);
    size_t i = static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                                   (64 - kBits));
    for (size_t probes = 0; probes < kProbes; ++probes, i = (i + 1) & (kEntries - 1)) {
        Entry& e = table[i];
        if (e.type == type)
            return e.offset == kNotA ? nullptr
                                     : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
        if (!e.type) {
            T* t = dynamic_cast<T*>(c);
            e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
            e.type = type;
            return t;
        }
    }
    return dynamic_cast<T*>(c);
}
}  // namespace detail

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// A scene object: owns its transform and components, is owned by its scene, and is found by
/// name, tag and type.
class GameObject : public Object {
  public:
    /// Creates an object in the scene being built, or else in the active scene. During a scene
    /// build or an Instantiate, its components wake up when the build ends; otherwise at once.
    static GameObject* New(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    /// "Untagged" until set.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    /// The object's own layer; children keep theirs.
    int layer() const { return layer_; }
    void SetLayer(int l) {
        layer_ = l;
        transform_->LayerChanged();
    }
    /// Part of the level's fixed ground and obstacles (floors, walls, furniture): its solid
    /// colliders go into the navigation mesh bake. Children keep their own mark.
    bool navigationStatic() const { return navigationStatic_; }
    void SetNavigationStatic(bool value) { navigationStatic_ = value; }

    /// Never null while the object lives.
    Transform* transform() const { return transform_; }
    /// The scene that owns it: the loaded one, or the kept objects' scene.
    Scene* scene() const { return scene_; }

    /// Its own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent: only then do its components run.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating an active object, or deactivating an inactive one, does nothing.
    void SetActive(bool value);

    /// Adds a component; it wakes at once when the object is live and active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) raw->phases_ = PhasesOf<T>();
        Attach(std::move(owned));
        return raw;
    }
    /// The first component of type T not being destroyed, or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->destroyRequested()) return t;
        return nullptr;
    }
    /// The first component whose own class is named `className` ("Dart"), not being destroyed,
    /// or null: code recognises a component of a library it does not link.
    Component* GetComponent(std::string_view className) const;
    /// The component of type T, added when there is none.
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    /// Every component of type T not being destroyed, in the order added.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->destroyRequested())
                out.push_back(t);
        return out;
    }
    /// Searches this object, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject* g) {
            if (!found) found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    /// Every component of type T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject* g) {
            for (T* t : g->GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    /// Searches this object, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    /// Every component, the transform first.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls `method` on every behaviour of this object that has it.
    void SendMessage(std::string_view method, const CallArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    /// First active object with this name in the loaded and kept scenes; "a/b" names a path.
    static GameObject* Find(std::string_view name);
    /// First active object with this tag, or null.
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    /// Every active object with this tag, in scene order.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// Walks this object and its descendants in depth-first order while `visit` returns true;
    /// inactive branches are skipped unless `includeInactive`.
    void VisitTree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

  private:
    friend class World;
    friend class Transform;
    friend bool InSceneOrder(const GameObject* a, const GameObject* b);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool navigationStatic_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;        // its construction scope ended, so lifecycle calls are delivered
    uint64_t sceneOrder_ = 0;  // rises with each object added to a scene's list
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Component forwarding helpers, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
inline Component* Component::GetComponent(std::string_view className) const {
    return gameObject_->GetComponent(className);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
void Object::Destroy(const Ref<T>& ref, float delay) {
    if (T* p = ref.get()) Destroy(static_cast<Object*>(p), delay);
}

/// Builds an object (and its children) from scene data; the template of Instantiate.
using Prefab = std::function<GameObject*(Transform* parent)>;

/// Builds a copy of the template at the pose given; its Awake and OnEnable run before this
/// returns, its Start before its first Update.
GameObject* Instantiate(const Prefab& prefab, Vector3 position = {},
                        Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);

/// Walks every object of the loaded scene, then the kept ones, in scene order, while `visit`
/// returns true; inactive objects only when `includeInactive`.
void VisitSceneObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit);

/// True when `a` comes before `b` in the order VisitSceneObjects walks them: the loaded scene's
/// objects, then the kept ones, each in the order they joined their scene.
bool InSceneOrder(const GameObject* a, const GameObject* b);

/// Every component of type T on active objects of the loaded and kept scenes, in scene order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    VisitSceneObjects(includeInactive, [&](GameObject* g) {
        for (T* t : g->GetComponents<T>())
            out.push_back(t);
        return true;
    });
    return out;
}
/// The first of FindObjectsOfType, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    VisitSceneObjects(includeInactive, [&](GameObject* g) {
        found = g->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

}  // namespace platform
