// The drawing containers of every picture, one per picture in the order of the picture list.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class DrawingContents;

class Area {
  public:
    Area() = delete;
    /// Filled once per run; index i is the container of picture i.
    static std::vector<platform::Ref<DrawingContents>> shapesDrawingContents;
    /// The container at `index`, or null when there is none.
    static DrawingContents* At(int index);

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();
};

}  // namespace game
