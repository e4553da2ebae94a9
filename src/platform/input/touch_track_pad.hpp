// The touch-control package's track pad: an on-screen area whose drags feed named axes.
#pragma once

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// What one direction of a drag feeds: a touch-control axis by name; an empty name feeds
/// nothing.
struct AxisBinding {
    std::string axisName;
};

/// Drags on the pad feed its bound axes ("Mouse X" sideways, "Mouse Y" up and down) for the
/// frame that follows, `sensitivity` per pixel. A binding can be replaced, an empty one
/// silencing that direction for as long as the pad lives.
class TouchTrackPad : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(TouchTrackPad)

    AxisBinding horizontalDrag{"Mouse X"};
    AxisBinding verticalDrag{"Mouse Y"};
    /// Axis value per pixel of drag.
    float sensitivity = 1.0f;

    /// A drag by `delta` pixels; ignored while the pad is inactive or disabled.
    void Drag(Vector2 delta);
};

}  // namespace platform
