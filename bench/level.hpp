// The "School Env" level of the game's build, opened in a run of its own for a benchmark.
#pragma once

#include <memory>

#include "platform/platform.hpp"
#include "scenes/scenes.hpp"

namespace bench {

/// A run with "School Env" built and one frame stepped.
inline std::unique_ptr<platform::Application> OpenSchoolEnv() {
    auto app = std::make_unique<platform::Application>();
    app->SetBuild(scenes::GameBuild());
    app->Start("School Env");
    app->Step(1.0f / 60);
    return app;
}

}  // namespace bench
