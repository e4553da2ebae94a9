// On the car of the drive: opens the doors it drives into, collects the checkpoints and, at the
// finish, completes the drive once enough were collected (else shows a message).
#pragma once

#include "platform/platform.hpp"

namespace game {

class VehicleTriggerListener : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(VehicleTriggerListener)

    /// Collected since the scene started; leaving the car keeps it.
    int checkpointNum = 0;
    /// Needed before the finish counts.
    int checkpointToCollect = 0;
    /// Shows `checkpointNum`.
    platform::Ref<platform::Text> collectedCheckpoints;
    /// Restarted at each checkpoint and at the finish.
    platform::Ref<platform::GameObject> emojiConfetti;
    /// Shown when the finish is reached too early; never hidden here.
    platform::Ref<platform::GameObject> popupText;

    void Start() override;
    /// Door sides ("Interact" with DoorSiders), checkpoints ("Checkpoint") and the finish
    /// ("Finish"), tested in that order.
    void OnTriggerEnter(platform::Collider* other) override;

  private:
    void Celebrate();
};

}  // namespace game
