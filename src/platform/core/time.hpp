// Frame time and the global time scale of the current run.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

/// A UTC date and time, to the microsecond.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

/// The run's clock; advanced only by Application::Step, never read from a system clock.
struct TimeState {
    double time = 0;          // scaled seconds since the run started
    double unscaledTime = 0;  // real seconds since the run started
    double fixedTime = 0;
    double fixedAccumulator = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    /// The longest scaled frame time: a longer frame (a hitch, a debugger stop) advances game
    /// time and physics by this much only, so both stay in step and bodies cannot jump through
    /// floors.
    float maximumDeltaTime = 1.0f / 3;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    /// The UTC time when the run started; UTC now is this plus the real seconds since. A fixed
    /// date by default so that runs repeat; tests move it to step the date alone.
    UtcTime utcAtStart = std::chrono::sys_days{std::chrono::year{2024} / 1 / 1};
};

/// The engine's Time facade over the current run.
struct Time {
    /// Frame time times the time scale (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// A smoothed deltaTime, steadier than the plain one.
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    /// Scaled seconds since the run started, as of the start of this frame.
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    /// 0 freezes scaled time: Update's deltaTime, scaled waits, delayed calls and fixed steps.
    static void SetTimeScale(float scale);
    static int frameCount();
    /// The current UTC date and time, from the run's real-time clock.
    static UtcTime utcNow();
};

}  // namespace platform
