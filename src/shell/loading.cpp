#include "shell/loading.hpp"

namespace game {

using namespace platform;

std::string Loading::SceneToLoad = "-1";

void Loading::ResetStatics() {
    SceneToLoad = "-1";
}

namespace {
const bool registered = RegisterStaticReset(&Loading::ResetStatics);
}  // namespace

const MethodTable& Loading::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"LoadSceneAsync", &Loading::LoadSceneAsync},
                                       {"FakeLoading", &Loading::FakeLoading},
                                       {"LoadingComplete", &Loading::LoadingComplete},
                                   });
    return table;
}

void Loading::Start() {
    LoadSceneAsync();
}

void Loading::Update() {
    FakeLoading();
}

void Loading::LoadSceneAsync() {
    // The platform holds one load at a time: a second start would switch activation off on
    // that shared load again after the bar allowed it, and the scene would never change.
    if (_asyncOperation && !_asyncOperation->isDone()) {
        Debug::Log("Loading: a load of a scene is already held; the call is ignored.");
        return;
    }
    StartCoroutine(LoadAsynchronously(sceneNameToLoad));
}

Routine Loading::LoadAsynchronously(std::string sceneName) {
    if (SceneToLoad != "-1") sceneName = SceneToLoad;
    _asyncOperation = SceneManager::LoadSceneAsync(sceneName);
    // A scene outside the build was reported by the scene manager; this scene stays.
    if (!_asyncOperation) co_return;
    _asyncOperation->allowSceneActivation = false;
    while (!_asyncOperation->isDone())
        co_await NextFrame{};
}

void Loading::FakeLoading() {
    if (fillBar->fillAmount() < 1.0f) {
        fillBar->SetFillAmount(fillBar->fillAmount() + Time::deltaTime() * speed);
    } else if (!_loadingComplete) {
        LoadingComplete();
    }
}

void Loading::LoadingComplete() {
    _loadingComplete = true;
    if (_asyncOperation) _asyncOperation->allowSceneActivation = true;
}

}  // namespace game
