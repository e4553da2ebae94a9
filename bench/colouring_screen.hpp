// The colouring screen of the game's build as a phone shows it, and the finger that works it.
#pragma once

#include <memory>

#include "platform/platform.hpp"
#include "scenes/scenes.hpp"

namespace bench {

constexpr float kFrame = 1.0f / 60;

/// The next frame's input: the first finger at `p`, moved by `delta`, with the mouse there too.
inline void Finger(platform::Vector2 p, platform::Vector2 delta, platform::TouchPhase phase) {
    platform::InputModule& in = platform::InputState();
    in.SetMousePosition(p);
    platform::Touch t;
    t.fingerId = 0;
    t.position = p;
    t.deltaPosition = delta;
    t.phase = phase;
    in.SetTouches({t});
}

/// A run of a phone showing the colouring screen, ten frames in.
inline std::unique_ptr<platform::Application> ColouringScreen() {
    auto app = std::make_unique<platform::Application>();
    app->device().isMobilePlatform = true;
    app->SetBuild(scenes::GameBuild());
    app->Start("Game");
    app->StepFrames(10, kFrame);
    return app;
}

}  // namespace bench
