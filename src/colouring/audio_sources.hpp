// The book's kept sound sources; the second one plays the sound effects.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class AudioSources : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(AudioSources)

    /// The kept sound sources; reads as absent once they are gone.
    static platform::Ref<AudioSources> instance;
    /// The audio sources of this object, in their order on it.
    std::vector<platform::Ref<platform::AudioSource>> audioSources;

    /// The first one registers, collects its sources and persists; a later one destroys its
    /// own object.
    void Awake() override;
    /// The sound-effect source (the second one); null when the object has fewer than two.
    platform::AudioSource* SFXAudioSource() const;

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();
};

}  // namespace game
