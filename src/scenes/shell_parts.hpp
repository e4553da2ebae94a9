// Scene parts shared by the menu and cutscene scenes: the sound manager with its sources and
// clips, and buttons that also play the click.
#pragma once

#include <string>

#include "scenes/builder.hpp"
#include "shell/cutscene_completion.hpp"
#include "shell/sound_manager.hpp"

namespace scenes {

/// A "SoundManager" object with its five sources ("click", "music", "toolAudioSource",
/// "loopAudioSource", "voiceOver"), the interface sounds and voice-overs; the music plays
/// `musicClip` in a loop.
game::SoundManager* MakeSoundManager(const std::string& musicClip);

/// The cutscene scenes' interface: a "Canvas" with `flow`'s start button "StartBtn", the skip
/// button "SkipCutscene" and the loading overlay "Loading", all set on `flow`.
void MakeCutsceneInterface(game::CutsceneCompletion* flow, game::SoundManager* sound);

/// A button that plays the click on `sound`, then calls `method` of `target`.
platform::Button* MakeClickButton(const std::string& name, platform::Transform* parent,
                                  game::SoundManager* sound, platform::Behaviour* target,
                                  const std::string& method, platform::CallArg arg = {},
                                  bool active = true);

}  // namespace scenes
