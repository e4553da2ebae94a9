/*
 * Plays named clips by advancing a clock per clip and applying what lies between its old and new
 * time. AddClip fills two maps under one name, the clip data and its playback state; Play picks
 * the entry that Update then works on. Each update fires events first, then active keys, then
 * poses the transforms, and any of the first two can end the update early.
 */
#include "platform/anim/animation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.hpp"
#include "platform/core/time.hpp"

namespace platform {

void Animation::Start() {
    if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void Animation::AddClip(AnimationClip clip) {
    AnimationState s;
    s.name = clip.name;
    s.length = clip.length;
    // Length and loop are copied, and Update reads these copies, so a change to the state affects
    // playback without touching the clip. Replacing a clip also puts its speed and time back to
    // the defaults.
    s.loop = clip.loop;
    states_[clip.name] = s;
    clips_[clip.name] = std::move(clip);
}

bool Animation::Play(std::string_view name) {
    auto it = states_.find(name);
    if (it == states_.end()) {
        Debug::LogWarning("The animation state " + std::string(name) +
                          " could not be played because it "
                          "couldn't be found on '" +
                          this->name() + "'.");
        return false;
    }
    // Playing the current clip again rewinds it; the speed set on its state is kept.
    it->second.time = 0;
    playing_ = it->first;
    return true;
}

bool Animation::Play() {
    return defaultClip.empty() ? false : Play(defaultClip);
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    lastFade_ = fadeLength;
    // Without this check a call repeated every frame would hold the clip at its start.
    if (!playing_.empty() && playing_ == name) return;
    Play(name);
}

void Animation::Stop() {
    playing_.clear();
}

bool Animation::IsPlaying(std::string_view name) const {
    return !playing_.empty() && playing_ == name;
}

AnimationState* Animation::operator[](std::string_view name) {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

namespace {

// The curve's value at `t`: the nearest key outside the keyed span, else a blend of the two
// keys around it.
template <class T, class Blend>
T ValueAt(const std::vector<CurveKey<T>>& keys, float t, Blend blend) {
    // Needs at least one key, which Sample checks before each call. The two early returns leave t
    // strictly inside the keyed span, so the search below finds a key with another one before it.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const CurveKey<T>& k) { return v < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    // With keys at 1 s and 3 s, t = 1.5 gives 0.5 / 2 = 0.25, a quarter of the way.
    float f = span > 0 ? (t - prev->time) / span : 1.0f;
    return blend(prev->value, next->value, f);
}

}  // namespace

void Animation::Sample(const AnimationClip& clip, float t) {
    for (const TransformCurve& c : clip.curves) {
        Transform* target = c.path.empty() ? transform() : transform()->Find(c.path);
        // A path that finds no child skips that curve; the others are still posed.
        if (!target) continue;
        if (!c.position.empty())
            target->SetLocalPosition(ValueAt(c.position, t, Vector3::LerpUnclamped));
        if (!c.rotation.empty())
            target->SetLocalRotation(ValueAt(c.rotation, t, Quaternion::Slerp));
        if (!c.scale.empty()) target->SetLocalScale(ValueAt(c.scale, t, Vector3::LerpUnclamped));
    }
}

void Animation::Update() {
    if (playing_.empty()) return;
    auto st = states_.find(playing_);
    auto clip = clips_.find(playing_);
    if (st == states_.end() || clip == clips_.end()) return;
    AnimationState& s = st->second;
    const AnimationClip& c = clip->second;
    float before = s.time;
    s.time += Time::deltaTime() * s.speed;
    bool ended = s.time >= s.length;
    bool wraps = ended && s.loop && s.length > 0;
    // Events between the old and the new clip time fire, in time order; a looping clip that
    // wraps fires the rest of its pass, then the start of the next.
    std::string name = playing_;
    // Fires events in (from, to], so one lying exactly on a step's end is not repeated by the next
    // step. Returns false once the playing name has changed, also through Stop.
    auto fire = [&](float from, float to) {
        for (const AnimationEvent& e : c.events)
            if (e.time > from && e.time <= to) {
                gameObject()->SendMessage(e.function, e.arg);
                if (playing_ != name) return false;  // an event started another clip
            }
        return true;
    };
    // With length 2, a step from 1.9 to 2.2 fires (1.9, 2], then everything up to 0.2; the -1
    // start lets an event at 0 take part.
    float wrapped = wraps ? std::fmod(s.time, s.length) : s.time;
    if (!fire(before, wraps ? s.length : s.time)) return;
    if (wraps && !fire(-1.0f, wrapped)) return;
    for (const ActiveKey& k : c.activeKeys)
        if (k.time > before && k.time <= s.time) gameObject()->SetActive(k.active);
    if (!gameObject()->activeInHierarchy()) return;  // the clip hid its own object
    if (wraps) s.time = wrapped;
    // A clip that ends is posed at its exact length, not at the overshoot: length 1 and time 1.03
    // sample at 1.
    Sample(c, ended && !wraps ? s.length : s.time);
    if (ended && !wraps) playing_.clear();
}

void Animation::ListFields(FieldList& out) const {
    out.Add("playing", playing_);
    auto st = states_.find(playing_);
    if (st != states_.end()) out.Add("time", st->second.time);
    std::string clips;
    for (const auto& [name, clip] : clips_)
        clips += (clips.empty() ? "" : ", ") + name;
    out.Add("clips", clips);
}

}  // namespace platform
