/*
 * Resolves part colours and hands out drawing orders.
 */
#include "colouring/drawing_contents.hpp"

#include "colouring/tool_content.hpp"

namespace game {

using namespace platform;

Color ColourRecord::color() const {
    return gradient ? KeyColor(gradient) : plain;
}

void DrawingContents::Start() {
    currentSortingOrder = 0;
}

int DrawingContents::Lift() {
    currentSortingOrder += 1;
    // With strokes at 3 and the last fill at 7, the step to 4 is too low, so the result is 8.
    if (lastPartSortingOrder >= currentSortingOrder) currentSortingOrder = lastPartSortingOrder + 1;
    return currentSortingOrder;
}

}  // namespace game
