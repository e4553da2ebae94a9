// Timelines: a player that runs a sequence of the given duration in scaled time and fires the
// signals set in the scene at their times. Tracks are not simulated; time and signals are.
#pragma once

#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"

namespace platform {

/// A marker on a timeline: at `time` its receiver's calls run, by name through the method tables.
struct TimelineSignal {
    float time = 0;
    Event receiver;
};

/// Plays its timeline each time it is enabled (when `playOnAwake`), advances in scaled time,
/// fires each signal once as the playhead reaches it, and stops at `duration`. Disabling the
/// player, or its object, stops it and rewinds.
class TimelinePlayer : public Behaviour {
    PLATFORM_COMPONENT(TimelinePlayer)

    /// Plays when `playOnAwake`.
    void OnEnable() override;
    /// Stops and rewinds.
    void OnDisable() override;
    /// Advances in scaled time and fires the signals reached.
    void Update() override;

    /// Adds a signal calling `method` on `target` at `time` seconds; signals fire in time order.
    void AddSignal(float time, Ref<Object> target, std::string method, CallArg arg = {});

    /// Plays from the start; does nothing while it already plays.
    void Play();
    /// Holds the playhead where it is.
    void Pause();
    /// Goes on from a pause.
    void Resume();
    /// Stops and rewinds; signals not reached do not fire.
    void Stop();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    /// Seconds into the timeline.
    double time() const { return time_; }
    /// Signals fired since the last Play.
    int signalsFired() const { return static_cast<int>(next_); }
    /// The signals in time order.
    const std::vector<TimelineSignal>& signals() const { return signals_; }

    /// Seconds the timeline lasts.
    float duration = 1.0f;
    /// Plays when enabled.
    bool playOnAwake = true;

  private:
    void FireDue();

    std::vector<TimelineSignal> signals_;
    size_t next_ = 0;  // first signal not yet fired
    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    uint64_t playSerial_ = 0;  // bumps on every Play and Stop, so a signal can tell
};

}  // namespace platform
