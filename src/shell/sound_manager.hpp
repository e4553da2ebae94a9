// The scene's sound manager: five audio sources, the player's sound and music switches, and the
// named interface sounds mapped to clips set in the scene.
#pragma once

#include <map>
#include <vector>

#include "platform/platform.hpp"

namespace game {

/// The named interface sounds.
enum class ToolSounds {
    PanelIn = 0,
    PanelOut = 1,
    SelectionClick = 2,
    OutfitSelection = 3,
    OutfitItemSelection = 4,
    SwappingAvatar = 5,
    Clapping = 6,
    CharacterCome = 7,
    CharacterCome2 = 8,
    SpotlightMove = 9,
    PointCollecting = 10,
    Timer = 11,
};

class SoundManager : public platform::Behaviour {
    PLATFORM_COMPONENT(SoundManager)

    /// One named sound set in the scene.
    struct Clip {
        ToolSounds tools = ToolSounds::PanelIn;
        platform::AudioClipRef clip;
    };

    /// The button click, the background music, one-shot tool sounds, a looping sound and
    /// voice-overs.
    platform::Ref<platform::AudioSource> click;
    platform::Ref<platform::AudioSource> music;
    platform::Ref<platform::AudioSource> toolAudioSource;
    platform::Ref<platform::AudioSource> loopAudioSource;
    platform::Ref<platform::AudioSource> voiceOver;
    /// The named sounds in scene order; a later record for a name replaces an earlier one.
    std::vector<Clip> toolSounds;
    /// Built from toolSounds at creation.
    std::map<ToolSounds, platform::AudioClipRef> toolSoundDict;
    /// Clips for the random voice-over.
    std::vector<platform::AudioClipRef> voiceOvers;

    /// The registered sound manager of the current scene; absent once its scene is gone.
    static const platform::Ref<SoundManager>& Instance() { return instance_; }

    /// The sound-effects switch ("Sound", on unless stored 0).
    bool Sound() const;
    void Sound(bool on);
    /// The music switch ("Music", on unless stored 0).
    bool Music() const;
    void Music(bool on);

    /// A second manager destroys its own object; the first registers and maps its sounds.
    void Awake() override;
    /// Target frame rate 60, then the sound and music switches applied (the music starts).
    void Start() override;

    /// Mutes or unmutes the click by the sound switch.
    void SetSound();
    /// Mutes or unmutes the music by the music switch, then starts it from the beginning.
    void SetMusic();
    /// Starts the music.
    void PlayBgMusic();
    /// Gives the music `clip` and starts it, unless it already holds that clip.
    void SetBgMusic(const platform::AudioClipRef& clip);
    /// Volume (0 to 1) of the click and the music only.
    void SetVolume(float volume);
    /// Plays the click when sound is on.
    void Click();
    /// Flips the stored sound switch; the click follows at the next SetSound.
    void SoundReciprocal();
    /// Flips the stored music switch; the music follows at the next SetMusic.
    void MusicReciprocal();
    /// When sound is on, the mapped clip once on the tool source, over whatever it plays.
    void PlayToolSound(ToolSounds tool);
    /// When sound is on and the tool source is silent, `clip` once on it.
    void PlayToolSound(const platform::AudioClipRef& clip);
    /// When sound is on, gives the voice-over source `clip` and starts it.
    void PlayVoiceOver(const platform::AudioClipRef& clip);
    /// A uniformly random entry of voiceOvers, when sound is on.
    void PlayVoiceOver();
    /// When sound is on, gives the loop source the clip; starts it only when it is silent.
    void PlayLoopSource(ToolSounds tool);
    void PlayLoopSource(const platform::AudioClipRef& clip);
    /// Stop the loop source or the tool source.
    void StopLoopAudioSource();
    void StopToolSound();
    /// The clip mapped to `type`, or null.
    platform::AudioClipRef GetClip(ToolSounds type) const;

    /// Forgets the registered manager (a new run).
    static void ResetStatics();

  private:
    // Scene bindings pass sound names as numbers.
    void PlayToolSoundNumber(int tool) { PlayToolSound(static_cast<ToolSounds>(tool)); }
    void PlayLoopSourceNumber(int tool) { PlayLoopSource(static_cast<ToolSounds>(tool)); }
    void PlayRandomVoiceOver() { PlayVoiceOver(); }

    static platform::Ref<SoundManager> instance_;
};

}  // namespace game
