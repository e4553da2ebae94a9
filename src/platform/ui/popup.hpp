// The UI animation package's pop-up: a panel that grows into view each time it is enabled.
#pragma once

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// Plays its pop-up on every enable: the object's scale grows from `startScale` times its own
/// to its own over `duration` real seconds (menus pop up while the game may be paused).
/// Disabling it ends the pop-up at once and puts the scale back.
class UIPopup : public Behaviour {
  public:
    const char* className() const override { return "UIPopup"; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool isPopping() const { return popping_; }
    /// Pop-ups started in the run, one per enable.
    int timesPlayed() const { return timesPlayed_; }

    float duration = 0.25f;
    float startScale = 0.0f;

  private:
    Vector3 restScale_{1, 1, 1};
    float elapsed_ = 0;
    bool popping_ = false;
    int timesPlayed_ = 0;
};

}  // namespace platform
