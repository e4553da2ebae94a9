/*
 * Links the drone's physics contacts to the ball counter and the exit button. Each collected ball
 * goes through UpdateBallCounter, which also reports to HeliManager once enough are in.
 */
#include "missions/drone_player.hpp"

#include <string>

#include "missions/heli_manager.hpp"

namespace game {

using namespace platform;

const MethodTable& DronePlayer::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"UpdateBallCounter", &DronePlayer::UpdateBallCounter}});
    return table;
}

void DronePlayer::Start() {
    ballCounter = 0;
}

void DronePlayer::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("HeliBall")) return;
    // Switched off at once, so a second touch cannot count it again.
    other->gameObject()->SetActive(false);
    ballCounter += 1;
    confetti->SetActive(false);
    confetti->SetActive(true);
    UpdateBallCounter();
}

void DronePlayer::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject();
    // A ground contact made before the first take-off shows nothing, since `colliderExit` is still
    // false then.
    if (other && other->CompareTag("Ground") && colliderExit) exitBtn->SetActive(true);
}

void DronePlayer::OnCollisionExit(const Collision&) {
    colliderExit = true;
    if (exitBtn) exitBtn->SetActive(false);
}

void DronePlayer::UpdateBallCounter() {
    ballCounterText->text = "BALLS COLLECTED: " + std::to_string(ballCounter);
    // Ball 24 only updates the text; ball 25 makes the test true and calls Success, which stops
    // time.
    if (ballCounter > 24) HeliManager::instance->Success();
}

}  // namespace game
