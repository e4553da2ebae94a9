#include "scenes/builder.hpp"
#include "scenes/scenes.hpp"
#include "scenes/shell_parts.hpp"
#include "shell/cutscene_completion.hpp"

namespace scenes {

using namespace platform;
using game::CutsceneCompletion;

// The second cutscene, in two chained timelines: the first hands over to the next, whose end
// finishes the cutscenes and goes on to the play scene of the stored mode.
void BuildCutscene(Scene&) {
    MakeMainCamera();

    auto* sound = MakeSoundManager("CutsceneMusic");

    GameObject* first = NewObject("Cutscene1");
    auto* firstTimeline = first->AddComponent<TimelinePlayer>();
    firstTimeline->duration = 6;
    firstTimeline->SetEnabled(false);
    auto* flow = first->AddComponent<CutsceneCompletion>();
    GameObject* caption1 =
        MakeText("Caption1", first->transform(), "The school gate.", false)->gameObject();
    firstTimeline->AddSignal(0.5f, caption1, "SetActive", true);
    firstTimeline->AddSignal(6, flow, "Cutscene1Complete");

    GameObject* second = NewObject("nextCutsceneObj", nullptr, false);
    auto* secondTimeline = second->AddComponent<TimelinePlayer>();
    secondTimeline->duration = 6;
    secondTimeline->SetEnabled(false);
    GameObject* caption2 =
        MakeText("Caption2", second->transform(), "Mum is watching. Sneak past her!", false)
            ->gameObject();
    secondTimeline->AddSignal(0.5f, caption2, "SetActive", true);
    secondTimeline->AddSignal(6, flow, "CutsceneComplete");
    flow->nextCutsceneObj = second;
    flow->nextCutscene = secondTimeline;

    MakeCutsceneInterface(flow, sound);
}

}  // namespace scenes
