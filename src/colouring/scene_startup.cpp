/*
 * Shows the overlay, if one is set, and leaves the scene through a delayed call made by name, so
 * "SceneLoad" must stay in the method table.
 */
#include "colouring/scene_startup.hpp"

namespace game {

using namespace platform;

const MethodTable& SceneStartup::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"SchoolScene", &SceneStartup::SchoolScene},
                                   {"SceneLoad", &SceneStartup::SceneLoad},
                                   {"ShowAd", &SceneStartup::ShowAd},
                               });
    return t;
}

void SceneStartup::SchoolScene() {
    if (Loading) Loading->SetActive(true);
    Invoke("SceneLoad", 2);
}

void SceneStartup::SceneLoad() {
    SceneManager::LoadScene("School Env");
}

// The method table refers to this empty method, so bindings by that name still resolve.
void SceneStartup::ShowAd() {}

}  // namespace game
