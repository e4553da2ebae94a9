// The off-screen target indicator package: a marker on a scene object that, while enabled,
// shows an arrow for that object on the interface.
#pragma once

#include "platform/core/game_object.hpp"

namespace platform {

/// While enabled, an arrow object "NAME Indicator" (NAME: the marked object's name) with an
/// image is active under `canvas`, or under the first canvas found when none is set; disabled,
/// the arrow is hidden. The arrow is made at the first enable and goes with the marker.
class OffScreenMarker : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(OffScreenMarker)

    Ref<Transform> canvas;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The arrow, once made.
    GameObject* indicator() const { return indicator_.get(); }

  private:
    Ref<GameObject> indicator_;
    bool warned_ = false;
};

}  // namespace platform
