/*
 * Picks the scene's name in Awake, then starts a coroutine that loads it and updates the bar once
 * a frame until the load is done.
 */
#include "gameplay/scene_loader.hpp"

namespace game {

using namespace platform;

namespace {
// The load reports 0.9 once the scene is loaded and waits only for its activation.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

const MethodTable& SceneLoader::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"SceneLoad", &SceneLoader::SceneLoad},
                                   });
    return table;
}

void SceneLoader::Awake() {
    sceneName = isStartScene ? mainMenuSceneName : PlayerPrefs::GetString("SceneName", "");
}

void SceneLoader::Start() {
    StartCoroutine(SceneLoad());
}

Routine SceneLoader::SceneLoad() {
    // The fallback replaces only this copy; `sceneName` keeps what was asked for.
    std::string name = sceneName;
    if (!SceneManager::IsInBuild(name)) {
        Debug::LogWarning("The loader was asked for the scene '" + name +
                          "', which the build does not have; it loads \"" + kFallbackScene +
                          "\" instead.");
        name = kFallbackScene;
    }
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(name);
    // Without a load there is no progress to show, and the loop would dereference null.
    if (!load) co_return;
    while (!load->isDone()) {
        // Dividing stretches the reported range over the whole bar: 0.45 fills half, 0.9 all of
        // it.
        loadingBar->SetFillAmount(load->progress() / kLoadedProgress);
        co_await NextFrame{};
    }
}

}  // namespace game
