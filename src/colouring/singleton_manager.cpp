/*
 * Instantiates the listed templates in order when it wakes, passing over empty slots and names
 * already present in the scene.
 */
#include "colouring/singleton_manager.hpp"

namespace game {

using namespace platform;

const MethodTable& SingletonManager::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {{"InitManagers", &SingletonManager::InitManagers}});
    return t;
}

void SingletonManager::Awake() {
    InitManagers();
}

void SingletonManager::InitManagers() {
    for (const Ref<GameObject>& value : values) {
        GameObject* tmpl = value.get();
        if (!tmpl || GameObject::Find(tmpl->name())) continue;
        // The copy must carry the template's name, or the next Find would miss it and create a
        // second one.
        if (GameObject* made = Instantiate(tmpl, Vector3::zero(), Quaternion::identity()))
            made->SetName(tmpl->name());
    }
}

}  // namespace game
