/*
 * Draws random numbers from one seedable engine and builds points, directions and rotations from
 * them. The Random functions keep no state of their own: they reach the current Application's
 * generator through Source(), so their draws share one sequence and InitState restarts it for them
 * all.
 */
#include "platform/random/random.hpp"

#include "platform/core/application.hpp"

namespace platform {

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Both ends of this distribution are included, so max - 1 keeps max out; it can't underflow,
    // as max is above min here.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(engine_);
}

float RandomSource::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // A closed range: draw on 2^24 steps so both ends can come up.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    float t = static_cast<float>(d(engine_)) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

namespace {
RandomSource& Source() {
    return Application::Current().random();
}
}  // namespace

int Random::Range(int min, int max) {
    return Source().Range(min, max);
}
float Random::Range(float min, float max) {
    return Source().Range(min, max);
}
float Random::value() {
    return Source().value();
}
void Random::InitState(uint64_t seed) {
    Source().Seed(seed);
}

Vector2 Random::insideUnitCircle() {
    // Drawing in the square until a point lands in the circle keeps the spread even over the
    // circle's area.
    while (true) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::insideUnitSphere() {
    while (true) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    while (true) {
        Vector3 v = insideUnitSphere();
        // A vector of almost no length has no usable direction, so it is drawn again.
        if (v.sqrMagnitude() > 1e-6f) return v.normalized();
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace platform
