// A typewriter for one text: letters appear one by one with a key click, while rich-text tags
// and what they wrap appear at once.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class TypeWriting : public platform::Behaviour {
    PLATFORM_COMPONENT(TypeWriting)

    /// The text being typed.
    platform::Ref<platform::Text> missionbottom;
    /// The full text; may hold rich-text tags.
    std::string bottomstatements;
    /// Plays the key click.
    platform::Ref<platform::AudioSource> audioProvider;
    platform::AudioClipRef audioClip;
    /// A play button hidden whenever this is enabled; may be unset.
    platform::Ref<platform::GameObject> PlayBtn;

    /// Hides PlayBtn.
    void OnEnable() override;
    /// Starts a typing run.
    void Start() override;
    /// Starts another typing run; one already going on goes on too.
    void skipstartstatement();

  private:
    platform::Routine missionbottomread();
};

}  // namespace game
