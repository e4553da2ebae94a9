#include "platform/anim/animation.hpp"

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
    it->second.time = 0;
    playing_ = it->first;
    return true;
}

bool Animation::Play() {
    return defaultClip.empty() ? false : Play(defaultClip);
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    lastFade_ = fadeLength;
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

void Animation::Update() {
    if (playing_.empty()) return;
    auto st = states_.find(playing_);
    auto clip = clips_.find(playing_);
    if (st == states_.end() || clip == clips_.end()) return;
    AnimationState& s = st->second;
    float before = s.time;
    s.time += Time::deltaTime() * s.speed;
    // Events between the old and the new clip time fire, in time order.
    std::string name = playing_;
    for (const AnimationEvent& e : clip->second.events)
        if (e.time > before && e.time <= s.time) gameObject()->SendMessage(e.function, e.arg);
    if (playing_ != name) return;  // an event started another clip
    for (const ActiveKey& k : clip->second.activeKeys)
        if (k.time > before && k.time <= s.time) gameObject()->SetActive(k.active);
    if (!gameObject()->activeInHierarchy()) return;  // the clip hid its own object
    if (s.time >= s.length) {
        if (s.loop && s.length > 0)
            s.time = std::fmod(s.time, s.length);
        else
            playing_.clear();
    }
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
    triggers_[std::string(name)] = true;
    ++triggerCounts_[std::string(name)];
}

int Animator::TriggerCount(std::string_view name) const {
    auto it = triggerCounts_.find(std::string(name));
    return it == triggerCounts_.end() ? 0 : it->second;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(std::string(name));
    return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it == floats_.end() ? 0 : it->second;
}

}  // namespace platform
