// The first-person child: walks and looks from the touch controls, crouches under a headroom
// test, breaks his legs after a hard fall, answers the mother's catch steps and the hiding
// places, and shows the mission entries of the zones he walks into.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace game {

class GameControll;
class HidePlace;
class Interact;
class Inventory;

class PlayerController : public platform::Behaviour {
    PLATFORM_COMPONENT(PlayerController)

    // ---- Scene values and state, in declaration order ---------------------------------------
    platform::Ref<GameControll> gameControll;
    /// The Inventory on the player's object, taken at creation.
    platform::Ref<Inventory> inventory;
    float walkSpeed = 3.0f;
    float crouchSpeed = 1.5f;
    /// Neither looks, moves nor uses buttons (only `canBeCatchen` is refreshed).
    bool locked = false;
    /// Still looks and can leave a hiding place, but does not move, crouch or drop.
    bool lockedMovement = false;
    /// Grounded after the last move; the mother's catch needs it.
    bool canBeCatchen = false;
    /// The character controller on the player's object, taken at creation.
    platform::Ref<platform::CharacterController> characterController;
    float moveSpeed = 0;
    /// Moving faster than 0.5 m/s (falls included); the mother hears it.
    bool playerMoving = false;
    /// Degrees per second for an axis value of 1; set by the game controller.
    float mouseSensetivity = 150.0f;
    /// The head camera, a child of the player.
    platform::Ref<platform::Transform> cameraTransform;
    /// Accumulated pitch input, degrees.
    float clampX = 0;
    /// Accumulated yaw input, degrees; never reset.
    float clampY = 0;
    platform::Ref<platform::Animation> cameraAnimation;
    std::string cameraHitAnimName = "CameraHit";
    std::string cameraIdleAnimName = "CameraIdle";
    std::string cameraMoveAnimName = "CameraWalk";
    /// Smoothing rate of the capsule height and the camera height.
    float lerpSpeed = 10.0f;
    float normalHeight = 1.8f;
    float crouchHeight = 1.0f;
    float cameraNormalOffset = 0.7f;
    float cameraCrouchOffset = -0.1f;
    /// What blocks standing up.
    int obstacleLayers = platform::Physics::DefaultRaycastLayers;
    /// Yaw is bounded by `clampYaxis` (inside a hiding place).
    bool clampByY = false;
    /// Bounds (x min, y max) of `clampX`.
    platform::Vector2 clampXaxis{-90, 90};
    /// Bounds (x min, y max) of `clampY` while `clampByY`.
    platform::Vector2 clampYaxis;
    /// How long broken legs lock movement, seconds.
    float legsFixTime = 3.0f;
    bool crouch = false;
    /// The controller's grounded flag after the last move.
    bool isGrounded = false;
    /// The crouch button's icons: exactly one is shown.
    platform::Ref<platform::Image> imageStand, imageCrouch;
    /// The leave-hiding-place button's icon.
    platform::Ref<platform::Image> imageExitHidePlace;
    /// The hiding place the child is in, or none.
    platform::Ref<HidePlace> hidePlace;
    /// The audio source on the player's object, taken at creation.
    platform::Ref<platform::AudioSource> AS;
    /// Footstep sounds; element 0 is never played.
    std::vector<platform::AudioClipRef> footSteps;
    platform::AudioClipRef legBreakSound;
    /// Owner of the popup line.
    platform::Ref<Interact> playerInteract;
    /// A hard fall was seen and waits for the landing.
    bool legBreak = false;
    /// Push-up pose toggle of the punishment.
    bool isCrouch = false;

    // Life cycle: takes its parts at creation; each frame looks, moves and reads the buttons;
    // mission zones show their entries on entry and hide them on exit.
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

    /// A step of the mother's catch: 1 caught, 2 struck, 3 found under a bed (the camera plays
    /// `camHitName`), 4 the strike lands; other values do nothing.
    void CatchPlayer(int state, std::string camHitName = "");
    /// 1 enters a hiding place; any other value leaves it.
    void Hide(int state);
    /// Plays one random footstep (an animation event at each step calls it).
    void FootStepPlay();
    /// Crouches, or stands up when there is room; during the punishment a press made while
    /// crouched also counts a push-up.
    void SetCrouch();
    /// Free height above the child's feet, metres: 3 when nothing is within 10 m.
    float CheckDistance();
    /// After `legsFixTime`, broken legs walk again and the blood fades.
    platform::Routine WaitLegsFix();

  private:
    void Look();
    void Move();
    void BodyAndButtons();
    void BreakLegs();
    void ShowCrouchIcons(bool crouched);
    /// Sets the capsule height and its centre together, the feet staying where they are.
    void SetHeight(float h);
};

}  // namespace game
