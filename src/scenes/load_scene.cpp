// "LoadScene": the loader that opens the level the escape start menu chose, behind a bar.
#include "gameplay/scene_loader.hpp"
#include "scenes/builder.hpp"
#include "scenes/scenes.hpp"

namespace scenes {

using namespace platform;

void BuildLoadScene(Scene&) {
    MakeMainCamera();
    GameObject* canvas = NewObject("Canvas");
    auto* loader = NewObject("SceneLoader", canvas->transform())->AddComponent<game::SceneLoader>();
    loader->isStartScene = false;
    loader->mainMenuSceneName = kEscapeMenuScene;
    MakeText("LoadingText", canvas->transform(), "Loading...");
    loader->loadingBar = MakeImage("loadingBar", canvas->transform());
}

}  // namespace scenes
