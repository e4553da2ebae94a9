// The colouring book's pictures and the index of the current one, kept for the whole run.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class ShapesManager : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ShapesManager)

    /// One picture of the book.
    struct Shape {
        /// The picture: its template until the picture canvas creates it, then the live object.
        platform::Ref<platform::GameObject> gameTemplate;
    };

    /// The kept picture manager; reads as absent once it is gone.
    static platform::Ref<ShapesManager> instance;
    /// The pictures in album order.
    std::vector<Shape> shapes;
    /// Index into shapes of the current picture.
    int lastSelectedShape = 0;

    /// The first manager registers and persists; a later one destroys its own object.
    void Awake() override;
    /// The live picture at `index`, or null.
    platform::GameObject* ShapeAt(int index) const;
    int count() const { return static_cast<int>(shapes.size()); }

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();
};

}  // namespace game
