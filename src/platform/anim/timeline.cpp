/*
 * Moves a playhead through signals kept sorted by time and invokes the receivers it passes. Update
 * adds the frame's delta, clamps at the duration and hands over to FireDue, which walks next_
 * forward. Play and Stop both rewind and bump playSerial_, which tells FireDue that a receiver
 * changed the run it is in the middle of.
 */
#include "platform/anim/timeline.hpp"

#include <algorithm>

#include "platform/core/time.hpp"

namespace platform {

const MethodTable& TimelinePlayer::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"Play", &TimelinePlayer::Play},
                                       {"Pause", &TimelinePlayer::Pause},
                                       {"Resume", &TimelinePlayer::Resume},
                                       {"Stop", &TimelinePlayer::Stop},
                                   });
    return table;
}

void TimelinePlayer::OnEnable() {
    if (playOnAwake) Play();
}

void TimelinePlayer::OnDisable() {
    Stop();
}

void TimelinePlayer::AddSignal(float time, Ref<Object> target, std::string method, CallArg arg) {
    TimelineSignal s;
    s.time = time;
    s.receiver.Bind(std::move(target), std::move(method), std::move(arg));
    // Stable: signals at one time fire in the order they were added.
    auto at = std::upper_bound(signals_.begin(), signals_.end(), time,
                               [](float t, const TimelineSignal& x) { return t < x.time; });
    size_t index = static_cast<size_t>(at - signals_.begin());
    signals_.insert(at, std::move(s));
    // A signal added behind the playhead waits for the next play.
    if (playing_ && index < next_) ++next_;
}

// Fires nothing itself: a signal at time 0 waits for the next Update. A paused player still has
// playing_ set, so calling this does not end the pause.
void TimelinePlayer::Play() {
    if (playing_) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    next_ = 0;
    ++playSerial_;
}

void TimelinePlayer::Pause() {
    if (playing_) paused_ = true;
}

void TimelinePlayer::Resume() {
    paused_ = false;
}

void TimelinePlayer::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    next_ = 0;
    ++playSerial_;
}

void TimelinePlayer::Update() {
    if (!isPlaying()) return;
    // With a duration of 2, a step from 1.9 by 0.3 lands on 2, so a signal at 2 fires and one at
    // 2.1 does not.
    time_ = std::min<double>(time_ + Time::deltaTime(), std::max(0.0f, duration));
    FireDue();
    // Ending this way does not rewind: time() and signalsFired() keep their last values until the
    // next Play or Stop.
    if (playing_ && time_ >= duration) {
        playing_ = false;
        paused_ = false;
    }
}

void TimelinePlayer::FireDue() {
    Ref<TimelinePlayer> self(this);
    uint64_t serial = playSerial_;
    while (next_ < signals_.size() && signals_[next_].time <= time_) {
        // The receiver may stop, restart, disable or destroy this player: copy the calls first.
        Event calls = signals_[next_].receiver;
        // Advanced before the call, so that a Play inside the receiver can set next_ to 0 and have
        // it stay there.
        ++next_;
        calls.Invoke();
        if (!self || serial != playSerial_ || !isActiveAndEnabled()) return;
    }
}

}  // namespace platform
