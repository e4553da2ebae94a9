// The kept canvas that holds the drawing area, where every picture's drawing lives for the run.
#pragma once

#include "platform/platform.hpp"

namespace game {

class DrawCanvas : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(DrawCanvas)

    /// The kept drawing canvas; reads as absent once it is gone.
    static platform::Ref<DrawCanvas> instance;
    /// The drawing area on this canvas, where the pictures' drawing containers go.
    platform::Ref<platform::GameObject> drawingArea;

    /// The first canvas persists; a later one hands the current main camera to the kept canvas
    /// when it has lost its own, and goes.
    void Awake() override;

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();
};

}  // namespace game
