/*
 * Plays the scene's sounds through one registered manager and keeps the two player switches in
 * PlayerPrefs. Awake registers the manager and builds the name-to-clip map, then Start applies the
 * switches. They act in two ways: SetSound and SetMusic mute the click and music sources, while
 * the methods for tool sounds, loops and voice-overs read the stored sound switch at each request
 * and return early when it is off.
 */
#include "shell/sound_manager.hpp"

#include <string>

namespace game {

using namespace platform;

Ref<SoundManager> SoundManager::instance_;

void SoundManager::ResetStatics() {
    instance_ = nullptr;
}

namespace {
// The constant exists for its initialiser, which registers ResetStatics during static
// initialisation.
const bool registered = RegisterStaticReset(&SoundManager::ResetStatics);

constexpr const char* kSound = "Sound";
constexpr const char* kMusic = "Music";
}  // namespace

// PlayToolSound and PlayLoopSource are bound to wrappers that cast an int without a range check; a
// number with no mapped clip ends as a null from GetClip. PlayVoiceOver is bound to the random
// choice.
const MethodTable& SoundManager::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"SetSound", &SoundManager::SetSound},
                                       {"SetMusic", &SoundManager::SetMusic},
                                       {"PlayBgMusic", &SoundManager::PlayBgMusic},
                                       {"SetVolume", &SoundManager::SetVolume},
                                       {"Click", &SoundManager::Click},
                                       {"SoundReciprocal", &SoundManager::SoundReciprocal},
                                       {"MusicReciprocal", &SoundManager::MusicReciprocal},
                                       {"PlayToolSound", &SoundManager::PlayToolSoundNumber},
                                       {"PlayVoiceOver", &SoundManager::PlayRandomVoiceOver},
                                       {"PlayLoopSource", &SoundManager::PlayLoopSourceNumber},
                                       {"StopLoopAudioSource", &SoundManager::StopLoopAudioSource},
                                       {"StopToolSound", &SoundManager::StopToolSound},
                                   });
    return table;
}

bool SoundManager::Sound() const {
    return PlayerPrefs::GetInt(kSound, 1) != 0;
}

void SoundManager::Sound(bool on) {
    PlayerPrefs::SetInt(kSound, on ? 1 : 0);
}

bool SoundManager::Music() const {
    return PlayerPrefs::GetInt(kMusic, 1) != 0;
}

void SoundManager::Music(bool on) {
    PlayerPrefs::SetInt(kMusic, on ? 1 : 0);
}

void SoundManager::Awake() {
    // The early return keeps a duplicate from taking over instance_ and from building a map.
    if (instance_ && instance_.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    toolSoundDict.clear();
    for (const Clip& c : toolSounds)
        toolSoundDict[c.tools] = c.clip;
}

void SoundManager::Start() {
    Application::SetTargetFrameRate(60);
    SetSound();
    SetMusic();
}

void SoundManager::SetSound() {
    click->mute = !Sound();
}

void SoundManager::SetMusic() {
    // The mute is set before Play, so music that is switched off starts silently.
    music->mute = !Music();
    music->Play();
}

// The music switch is not read here: a source muted by SetMusic plays on unheard.
void SoundManager::PlayBgMusic() {
    music->Play();
}

void SoundManager::SetBgMusic(const AudioClipRef& clip) {
    // Asking again for the current clip leaves the music where it is instead of restarting it.
    if (music->clip() == clip) return;
    music->SetClip(clip);
    music->Play();
}

void SoundManager::SetVolume(float volume) {
    // Out-of-range input is pulled to the nearest end: 1.5 becomes 1 and -0.2 becomes 0.
    volume = Mathf::Clamp01(volume);
    click->volume = volume;
    music->volume = volume;
}

void SoundManager::Click() {
    // The stored switch is read as well as the mute, so after SoundReciprocal turns sound off the
    // click is silent even before SetSound. Turned on again, it is heard only once SetSound lifts
    // the mute.
    if (Sound()) click->Play();
}

void SoundManager::SoundReciprocal() {
    Sound(!Sound());
}

void SoundManager::MusicReciprocal() {
    Music(!Music());
}

void SoundManager::PlayToolSound(ToolSounds tool) {
    if (!Sound()) return;
    // A name with no mapped clip is ignored, and whatever the source is playing goes on.
    if (AudioClipRef clip = GetClip(tool)) toolAudioSource->PlayOneShot(clip);
}

void SoundManager::PlayToolSound(const AudioClipRef& clip) {
    // A request that comes while the source is busy is dropped, not queued.
    if (!Sound() || toolAudioSource->isPlaying()) return;
    toolAudioSource->PlayOneShot(clip);
}

void SoundManager::PlayVoiceOver(const AudioClipRef& clip) {
    if (!Sound()) return;
    // All voice-overs share this one source, so a new one takes the place of the last.
    voiceOver->SetClip(clip);
    voiceOver->Play();
}

void SoundManager::PlayVoiceOver() {
    // The random index below needs at least one entry.
    if (!Sound() || voiceOvers.empty()) return;
    PlayVoiceOver(voiceOvers[static_cast<size_t>(Random::Range(0, int(voiceOvers.size())))]);
}

void SoundManager::PlayLoopSource(ToolSounds tool) {
    if (!Sound()) return;
    AudioClipRef clip = GetClip(tool);
    // No record for that sound: nothing plays, so a loop that played before stops.
    if (!clip) {
        loopAudioSource->Stop();
        return;
    }
    PlayLoopSource(clip);
}

void SoundManager::PlayLoopSource(const AudioClipRef& clip) {
    if (!Sound()) return;
    loopAudioSource->SetClip(clip);
    // Asked after SetClip, so the answer is that of the source already holding the new clip.
    if (!loopAudioSource->isPlaying()) loopAudioSource->Play();
}

void SoundManager::StopLoopAudioSource() {
    if (loopAudioSource) loopAudioSource->Stop();
}

void SoundManager::StopToolSound() {
    if (toolAudioSource) toolAudioSource->Stop();
}

AudioClipRef SoundManager::GetClip(ToolSounds type) const {
    // A lookup with find adds no empty entry for an unknown name, as indexing would.
    auto it = toolSoundDict.find(type);
    return it == toolSoundDict.end() ? nullptr : it->second;
}

}  // namespace game
