// Audio sources, one-shot clips and the listener. Nothing is heard headless: the run records
// what played, so tests and the runner's `state` can see it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// A sound: its name and length; nothing is decoded.
class AudioClip {
  public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
    const std::string& name() const { return name_; }
    /// Seconds.
    float length() const { return length_; }

  private:
    std::string name_;
    float length_;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

/// One play the run heard of.
struct AudioPlay {
    uint64_t frame;
    double time;
    std::string source;  // the source's object name, or "(at point)"
    std::string clip;
    bool oneShot;
    bool muted = false;  // played on a muted source: nothing was heard
    Vector3 position;    // where a clip played at a point sounded (sources: zero)
};

/// How a source's volume falls off with distance.
enum class AudioRolloffMode { Logarithmic, Linear, Custom };

/// Plays a clip, and one-shots over it, while enabled on an active object; disabling stops
/// it. Sound runs in real time, whatever the time scale.
class AudioSource : public Behaviour {
  public:
    const char* className() const override { return "AudioSource"; }
    void ListFields(FieldList& out) const override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The clip Play plays, or null.
    const AudioClipRef& clip() const { return clip_; }
    /// A different clip stops a playing source.
    void SetClip(AudioClipRef clip);
    /// Plays the clip from the start.
    void Play();
    /// Ends the clip and every one-shot, back to the clip's start.
    void Stop();
    /// Holds what plays where it is, until UnPause.
    void Pause();
    void UnPause();
    /// Plays `clip` over whatever plays, at `volumeScale`; the source counts as playing until
    /// the clip has run out. Stop ends one-shots too.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    /// True while its clip or a one-shot plays (muted or not), and not paused.
    bool isPlaying() const { return (playing_ || !oneShots_.empty()) && !paused_; }
    /// Seconds into the clip.
    float time() const { return time_; }

    bool mute = false;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float pitch = 1.0f;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    /// Plays `clip` once at a world position, on a source of its own.
    static void PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume = 1.0f);

  private:
    AudioClipRef clip_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::vector<float> oneShots_;  // seconds left of each one-shot still sounding
};

/// The run's audio: listener volume and pause, and the record of plays.
class AudioModule : public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Audio;
    float listenerVolume = 1.0f;
    bool listenerPaused = false;
    std::vector<AudioPlay> plays;
    /// Notes a play of `clip` on `source` at this frame.
    void Record(const std::string& source, const AudioClipRef& clip, bool oneShot,
                bool muted = false, Vector3 position = {});
    /// Plays of `clip` so far.
    int CountPlays(std::string_view clip) const;
};

/// The current run's audio.
inline AudioModule& AudioState() {
    return Application::Current().GetModule<AudioModule>();
}

/// The engine's AudioListener facade.
struct AudioListener {
    static float volume();
    static void SetVolume(float v);
    static bool pause();
    static void SetPause(bool p);
};

}  // namespace platform
