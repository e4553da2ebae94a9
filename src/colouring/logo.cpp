/*
 * Start queues LoadScene by name through Invoke, so that name must match the entry in the method
 * table.
 */
#include "colouring/logo.hpp"

namespace game {

using namespace platform;

const MethodTable& Logo::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(), {{"LoadScene", &Logo::LoadScene}});
    return t;
}

void Logo::Start() {
    Invoke("LoadScene", sleepTime);
}

void Logo::LoadScene() {
    if (!nextSceneName.empty()) SceneManager::LoadScene(nextSceneName);
}

}  // namespace game
