// The kept canvas that holds every picture object of the book, and the picture-order label.
#pragma once

#include "platform/platform.hpp"

namespace game {

class ShapesCanvas : public platform::Behaviour {
    PLATFORM_COMPONENT(ShapesCanvas)

    /// The kept picture canvas; reads as absent once it is gone.
    static platform::Ref<ShapesCanvas> instance;
    /// Parent of the picture objects.
    platform::Ref<platform::GameObject> shapesContainer;
    /// The colouring screen's "n/m" label (the object named "ShapeOrder").
    static platform::Ref<platform::Text> shapeOrder;

    /// The first canvas persists and creates the pictures; a later one hands the current main
    /// camera to the kept canvas when it has lost its own, finds the label, and goes.
    void Awake() override;
    /// Finds the label by name when none is held.
    static void SetShapeOrderReference();
    /// Creates every picture once, hidden, under shapesContainer.
    void InstantiateShapes();

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();
};

}  // namespace game
