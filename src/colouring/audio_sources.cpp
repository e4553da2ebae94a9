/*
 * Keeps one persistent instance: the first Awake claims the static reference and gathers the
 * sources that SFXAudioSource later picks from.
 */
#include "colouring/audio_sources.hpp"

namespace game {

using namespace platform;

Ref<AudioSources> AudioSources::instance;

namespace {
const bool registered = RegisterStaticReset(&AudioSources::ResetStatics);
}

void AudioSources::ResetStatics() {
    instance = nullptr;
}

void AudioSources::Awake() {
    if (instance) {
        // Returning right after this leaves the registered instance and its list untouched by the
        // duplicate.
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    audioSources.clear();
    for (AudioSource* s : GetComponents<AudioSource>())
        audioSources.emplace_back(s);
    Object::DontDestroyOnLoad(gameObject());
}

AudioSource* AudioSources::SFXAudioSource() const {
    if (audioSources.size() < 2) return nullptr;
    return audioSources[1].get();
}

}  // namespace game
