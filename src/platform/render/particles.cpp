#include "platform/render/particles.hpp"

#include "platform/core/time.hpp"

namespace platform {

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    if (!loop && !(time_ < duration)) playing_ = false;
}

void ParticleSystem::Play() {
    // An effect on an inactive object shows nothing and so never starts.
    if (playing_ || !enabled() || !gameObject()->activeInHierarchy()) return;
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

}  // namespace platform
