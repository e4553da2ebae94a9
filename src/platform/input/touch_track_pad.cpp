/*
 * Turns a drag into pulses on the touch layer's axes, so drags of 3 and 4 pixels before one frame
 * add up to 7 at sensitivity 1.
 */
#include "platform/input/touch_track_pad.hpp"

#include "platform/input/input.hpp"

namespace platform {

void TouchTrackPad::Drag(Vector2 delta) {
    if (!isActiveAndEnabled()) return;
    InputModule& in = InputState();
    if (!horizontalDrag.axisName.empty())
        in.PulseTouchAxis(horizontalDrag.axisName, delta.x * sensitivity);
    if (!verticalDrag.axisName.empty())
        in.PulseTouchAxis(verticalDrag.axisName, delta.y * sensitivity);
}

}  // namespace platform
