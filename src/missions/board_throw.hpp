// What darts and small balls share: a throw that reaches a "DartBoard" trigger sticks there
// (kinematic) for 2 s, restarts the board's hit effect and pays 20 coins; it falls off after
// those 2 s and may score again 1 s later. Touching anything turns its gravity on. The two
// differ only in how they write the coins.
#pragma once

#include "platform/platform.hpp"

namespace game {

class BoardThrow : public platform::Behaviour {
    PLATFORM_COMPONENT(BoardThrow)

    /// Set while a hit is handled; no scoring until it is cleared.
    bool isTriggered = false;

    void Awake() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    /// Lets the stuck throw fall (unless the child holds it as the carried mission item: it
    /// stays in the hand), and clears `isTriggered` 1 s later.
    void RigibodyActivate();
    /// Ready to score again.
    void BoolActivator();

  protected:
    /// Adds `amount` to "Cash".
    virtual void AddCash(int amount) = 0;

  private:
    platform::Ref<platform::Rigidbody> rb_;
};

}  // namespace game
