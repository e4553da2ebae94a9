/*
 * Assembles the sound manager, the clicking buttons and the cutscene interface from the basic
 * builder calls. A scene makes the sound manager first and hands it to each button, whose press
 * then runs the click before the button's own call.
 */
#include "scenes/shell_parts.hpp"

#include <memory>

namespace scenes {

using namespace platform;
using game::SoundManager;
using game::ToolSounds;

namespace {
// Gives each source its own child object, so clip and loop flag are set per source.
AudioSource* MakeSource(const std::string& name, Transform* parent) {
    return NewObject(name, parent)->AddComponent<AudioSource>();
}
}  // namespace

// Only the click and music sources get a clip here; the tool, loop and voice sources start without
// one.
SoundManager* MakeSoundManager(const std::string& musicClip) {
    GameObject* root = NewObject("SoundManager");
    auto* sound = root->AddComponent<SoundManager>();
    sound->click = MakeSource("click", root->transform());
    sound->click->SetClip(MakeAudioClip("ButtonClick", 0.2f));
    sound->music = MakeSource("music", root->transform());
    sound->music->SetClip(MakeAudioClip(musicClip, 90));
    sound->music->loop = true;
    sound->toolAudioSource = MakeSource("toolAudioSource", root->transform());
    sound->loopAudioSource = MakeSource("loopAudioSource", root->transform());
    sound->loopAudioSource->loop = true;
    sound->voiceOver = MakeSource("voiceOver", root->transform());
    // Each clip is paired with the ToolSounds value that names it.
    sound->toolSounds = {
        {ToolSounds::PanelIn, MakeAudioClip("PanelIn", 0.4f)},
        {ToolSounds::PanelOut, MakeAudioClip("PanelOut", 0.4f)},
        {ToolSounds::SelectionClick, MakeAudioClip("SelectionClick", 0.3f)},
        {ToolSounds::Clapping, MakeAudioClip("Clapping", 2)},
        {ToolSounds::PointCollecting, MakeAudioClip("PointCollecting", 0.6f)},
        {ToolSounds::Timer, MakeAudioClip("TimerTick", 1)},
    };
    sound->voiceOvers = {MakeAudioClip("VoiceOverLetsGo", 1.5f),
                         MakeAudioClip("VoiceOverWellDone", 1.5f)};
    return sound;
}

Button* MakeClickButton(const std::string& name, Transform* parent, SoundManager* sound,
                        Behaviour* target, const std::string& method, CallArg arg, bool active) {
    Button* b = MakeButton(name, parent, target, method, std::move(arg), active);
    // The click first, so a press that leaves the scene is still heard.
    std::vector<EventBinding> scene = b->onClick.bindings();
    // The bindings were copied by value above, so clearing the event does not lose them. A button
    // made for "Buy" ends up with "Click", then "Buy".
    b->onClick = Event();
    b->onClick.Bind(Ref<Object>(sound), "Click");
    for (auto& binding : scene)
        b->onClick.Bind(binding.target, binding.method, binding.arg);
    return b;
}

// The start button and the overlay are stored on the flow; the skip button is only bound to it.
// The overlay starts hidden.
void MakeCutsceneInterface(game::CutsceneCompletion* flow, SoundManager* sound) {
    GameObject* canvas = NewObject("Canvas");
    flow->StartBtn = MakeClickButton("StartBtn", canvas->transform(), sound, flow, "OnPress_Start")
                         ->gameObject();
    MakeClickButton("SkipCutscene", canvas->transform(), sound, flow, "On_SkipCutscene");
    GameObject* loading = MakeImagePanel("Loading", canvas->transform(), false);
    MakeText("LoadingText", loading->transform(), "Loading...");
    flow->Loading = loading;
}

}  // namespace scenes
