#include "scenes/builder.hpp"
#include "scenes/scenes.hpp"
#include "shell/spash.hpp"

namespace scenes {

using namespace platform;

void BuildSplash(Scene&) {
    GameObject* camera = NewObject(kMainCameraName);
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();

    GameObject* canvas = NewObject("Canvas");
    auto* splash = NewObject("Spash", canvas->transform())->AddComponent<game::Spash>();

    GameObject* loading = NewObject("Loading", canvas->transform(), false);
    MakeText("LoadingText", loading->transform(), "Loading...");

    GameObject* privacy = NewObject("Privicy", canvas->transform(), false);
    MakeText(
        "PrivicyText", privacy->transform(),
        "We care about your privacy. Please read our privacy policy and accept it to continue.");
    MakeButton("AcceptPrivicy", privacy->transform(), splash, "AcceptPrivicy");
    MakeButton("PrivicyLink", privacy->transform(), splash, "PrivicyLink");

    splash->Loading = loading;
    splash->Privicy = privacy;
}

}  // namespace scenes
