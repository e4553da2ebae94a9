/*
 * Holds one static list for the whole program and registers its reset during static
 * initialisation, so a new run does not see the previous run's containers.
 */
#include "colouring/area.hpp"

#include "colouring/drawing_contents.hpp"

namespace game {

using namespace platform;

std::vector<Ref<DrawingContents>> Area::shapesDrawingContents;

namespace {
const bool registered = RegisterStaticReset(&Area::ResetStatics);
}

void Area::ResetStatics() {
    shapesDrawingContents.clear();
}

DrawingContents* Area::At(int index) {
    if (index < 0 || index >= static_cast<int>(shapesDrawingContents.size())) return nullptr;
    return shapesDrawingContents[static_cast<size_t>(index)].get();
}

}  // namespace game
