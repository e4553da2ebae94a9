// Particle effects. Nothing is simulated headless but what the game reads and sets: whether an
// effect plays, its start colour and how often it was started.
#pragma once

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// An effect that plays for `duration` seconds of scaled time (or until stopped, when it
/// loops). With `playOnAwake` it starts each time it is enabled, so switching its object off
/// and on again restarts it; disabling it stops it.
class ParticleSystem : public Behaviour {
  public:
    const char* className() const override { return "ParticleSystem"; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Starts the effect from its beginning; an effect that already plays goes on as it is, and
    /// one on an inactive object or disabled does not start.
    void Play();
    /// Ends the effect where it is.
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Seconds since the effect last started.
    float time() const { return time_; }
    /// How many times the effect was started in the run.
    int playCount() const { return playCount_; }

    bool playOnAwake = true;
    bool loop = false;
    /// Seconds of one pass.
    float duration = 1.0f;
    /// The colour new particles take.
    Color startColor = Color::white();

  private:
    bool playing_ = false;
    float time_ = 0;
    int playCount_ = 0;
};

}  // namespace platform
