// On the drone: counts the balls it flies into and offers the exit while it stands on the
// ground after its first take-off.
#pragma once

#include "platform/platform.hpp"

namespace game {

class DronePlayer : public platform::Behaviour {
    PLATFORM_COMPONENT(DronePlayer)

    /// Balls collected in this scene.
    int ballCounter = 0;
    /// Shows "BALLS COLLECTED: " and the count.
    platform::Ref<platform::Text> ballCounterText;
    /// Restarted at each ball.
    platform::Ref<platform::GameObject> confetti;
    /// Offered while the drone stands on the ground.
    platform::Ref<platform::GameObject> exitBtn;
    /// Set at the first contact that ends (the first take-off), for good.
    bool colliderExit = false;

    void Start() override;
    /// A ball ("HeliBall") is switched off, counted and celebrated; others are ignored.
    void OnTriggerEnter(platform::Collider* other) override;
    /// Landing on "Ground" after the first take-off shows the exit button.
    void OnCollisionEnter(const platform::Collision& collision) override;
    /// Lifting off anything hides the exit button.
    void OnCollisionExit(const platform::Collision& collision) override;

    /// Writes the count; the 25th ball is the success.
    void UpdateBallCounter();
};

}  // namespace game
