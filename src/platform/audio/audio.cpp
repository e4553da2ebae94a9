/*
 * Keeps the clocks of playing sounds and logs each play that starts. A source holds one main clip,
 * timed by time_, and a list of seconds left for its one-shots; Update moves both by real time.
 * Play, PlayOneShot and PlayClipAtPoint report to the run's AudioModule, whose listener pause also
 * freezes every source.
 */
#include "platform/audio/audio.hpp"

namespace platform {

void AudioModule::Record(const std::string& source, const AudioClipRef& clip, bool oneShot,
                         bool muted, Vector3 position) {
    const TimeState& t = Application::Current().time();
    plays.push_back({t.frameCount, t.unscaledTime, source, clip ? clip->name() : std::string(),
                     oneShot, muted, position});
}

int AudioModule::CountPlays(std::string_view clip) const {
    int n = 0;
    for (const auto& p : plays)
        if (p.clip == clip) ++n;
    return n;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

// Leaves time_ as it was, unlike Stop; the next Play sets it to 0.
void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::Update() {
    // A listener pause stops the clocks but not the flags, so isPlaying() stays true during it.
    if (paused_ || AudioState().listenerPaused) return;
    // Sound runs in real time, whatever the time scale.
    float step = Time::unscaledDeltaTime() * std::fabs(pitch);
    if (!oneShots_.empty()) {
        for (float& left : oneShots_)
            left -= step;
        std::erase_if(oneShots_, [](float left) { return left <= 0; });
    }
    if (!playing_ || !clip_) return;
    time_ += step;
    if (time_ >= clip_->length()) {
        if (loop && clip_->length() > 0) {
            // Keeps the overshoot, so loops do not drift: 2.3 seconds into a 2 second clip becomes
            // 0.3. A clip of length 0 takes the other branch even when looping, because fmod by 0
            // gives NaN.
            time_ = std::fmod(time_, clip_->length());
        } else {
            playing_ = false;
            time_ = 0;
        }
    }
}

void AudioSource::SetClip(AudioClipRef clip) {
    // Stop also cuts the one-shots. When the main clip is not playing, they run on through the
    // change.
    if (clip != clip_ && playing_) Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source ('" + name() + "').");
        return;
    }
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    AudioState().Record(name(), clip_, false, mute);
}

void AudioSource::ListFields(FieldList& out) const {
    out.Add("clip", clip_ ? clip_->name() : std::string("null"));
    out.Add("isPlaying", isPlaying());
    out.Add("volume", volume);
    out.Add("mute", mute);
    out.Add("loop", loop);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Ignored on a silent source, which would otherwise hold back a later one-shot: PlayOneShot
    // does not clear paused_.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float /*volumeScale*/) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source ('" + name() + "').");
        return;
    }
    // A clip without length is recorded below but never makes the source count as playing.
    if (clip->length() > 0) oneShots_.push_back(clip->length());
    AudioState().Record(name(), clip, true, mute);
}

void AudioSource::PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float /*volume*/) {
    if (clip) AudioState().Record("(at point)", clip, true, false, position);
}

float AudioListener::volume() {
    return AudioState().listenerVolume;
}
void AudioListener::SetVolume(float v) {
    AudioState().listenerVolume = Mathf::Clamp01(v);
}
bool AudioListener::pause() {
    return AudioState().listenerPaused;
}
void AudioListener::SetPause(bool p) {
    AudioState().listenerPaused = p;
}

}  // namespace platform
