// The run's seedable random source and the engine's Random facade over it.
#pragma once

#include <cstdint>
#include <random>

#include "platform/math/math.hpp"

namespace platform {

/// The run's random numbers: the same seed gives the same sequence.
class RandomSource {
  public:
    explicit RandomSource(uint64_t seed = 1) : engine_(seed) {}
    /// Restarts the sequence from `seed`.
    void Seed(uint64_t seed) { engine_.seed(seed); }
    /// [min, max) for integers; min when max <= min.
    int Range(int min, int max);
    /// [min, max], both ends included.
    float Range(float min, float max);
    /// [0, 1].
    float value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

/// The engine's Random facade over the current run's source; ranges as RandomSource's.
struct Random {
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static void InitState(uint64_t seed);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

}  // namespace platform
