#include "scenes/builder.hpp"
#include "scenes/scenes.hpp"
#include "scenes/shell_parts.hpp"
#include "shell/cutscene_completion.hpp"

namespace scenes {

using namespace platform;
using game::CutsceneCompletion;

// The first cutscene: the child leaves home. Its end goes on by the stored mode ("Cutscene"
// for the school escape, "Tease" for the tease mode).
void BuildCutsceneRun(Scene&) {
    MakeMainCamera();

    auto* sound = MakeSoundManager("CutsceneMusic");

    GameObject* cutscene = NewObject("Cutscene1");
    auto* timeline = cutscene->AddComponent<TimelinePlayer>();
    timeline->duration = 10;
    timeline->SetEnabled(false);
    auto* flow = cutscene->AddComponent<CutsceneCompletion>();
    GameObject* caption =
        MakeText("Caption1", cutscene->transform(), "Morning. Time to get out of here...", false)
            ->gameObject();
    timeline->AddSignal(1, caption, "SetActive", true);
    timeline->AddSignal(9, caption, "SetActive", false);
    timeline->AddSignal(10, flow, "LoadScene1");

    MakeCutsceneInterface(flow, sound);
}

}  // namespace scenes
