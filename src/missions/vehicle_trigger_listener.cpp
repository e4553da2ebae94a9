/*
 * Sorts what the car enters by tag and turns it into door actions, a checkpoint count or the end
 * of the drive. The count set to zero in Start is raised by checkpoints and read by the finish.
 */
#include "missions/vehicle_trigger_listener.hpp"

#include <string>

#include "gameplay/door_siders.hpp"
#include "gameplay/game_controll.hpp"

namespace game {

using namespace platform;

void VehicleTriggerListener::Start() {
    checkpointNum = 0;
    collectedCheckpoints->text = "0";
}

void VehicleTriggerListener::Celebrate() {
    // Off, then on: the confetti may still be active from the previous checkpoint.
    emojiConfetti->SetActive(false);
    emojiConfetti->SetActive(true);
}

void VehicleTriggerListener::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (other->CompareTag("Interact")) {
        if (auto* side = other->GetComponent<DoorSiders>()) {
            Debug::Log("Yaha ar a");
            side->InteractWithDoor();
        }
    }
    if (other->CompareTag("Checkpoint")) {
        // Switched off at once, so driving through it again cannot count it twice.
        other->gameObject()->SetActive(false);
        checkpointNum += 1;
        collectedCheckpoints->text = std::to_string(checkpointNum);
        Celebrate();
    }
    if (other->CompareTag("Finish")) {
        // With 3 needed, arriving with 2 shows the message and arriving with 3 completes the
        // mission.
        if (checkpointNum < checkpointToCollect) {
            popupText->SetActive(true);
        } else {
            Celebrate();
            GameControll::instance->CarMissionCompleted();
        }
    }
}

}  // namespace game
