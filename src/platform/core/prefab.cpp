/*
 * Builds scene objects by calling a prefab function and attaches that function to the result, so
 * that a copy can later be made by calling it again, with just the name read from the original.
 */
#include "platform/core/prefab.hpp"

#include "platform/core/debug.hpp"

namespace platform {

GameObject* MakeTemplate(const Prefab& prefab, Transform* parent) {
    if (!prefab) return nullptr;
    GameObject* go = prefab(parent);
    if (go) go->AddComponent<PrefabSource>()->prefab = prefab;
    return go;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!original) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    const PrefabSource* source = original->GetComponent<PrefabSource>();
    if (!source || !source->prefab) {
        Debug::LogError("'" + original->name() +
                        "' cannot be copied: it was not made from a prefab.");
        return nullptr;
    }
    // Prefab and name are copied out first, so nothing below reads `original` after the prefab's
    // code has run.
    Prefab prefab = source->prefab;
    std::string name = original->name();
    GameObject* copy = Instantiate(prefab, position, rotation, parent);
    if (!copy) return nullptr;
    copy->SetName(name);
    copy->AddComponent<PrefabSource>()->prefab = prefab;
    return copy;
}

}  // namespace platform
