/*
 * Runs the player's frame as a fixed sequence: look, leave a hiding place, move, then body and
 * buttons. Two flags cut it short: `locked` stops it before looking, `lockedMovement` before
 * moving. `crouch` is the pose aimed at, and BodyAndButtons eases the capsule and camera towards
 * it. That easing does not run under either lock, so breaking legs and hiding set the height and
 * camera at once. Trigger zones work apart from this and only switch on things owned by the game
 * controller.
 */
#include "gameplay/player_controller.hpp"

#include "gameplay/enemy.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/hide_place.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/inventory.hpp"

namespace game {

using namespace platform;

namespace {
// A fall this fast or faster breaks the legs on landing.
constexpr float kLegBreakFallSpeed = -7.0f;
constexpr float kMovingSpeed = 0.5f;
// Headroom reported when nothing is above within the cast's reach.
constexpr float kOpenHeadroom = 3.0f;
constexpr float kHeadroomReach = 10.0f;
}  // namespace

const MethodTable& PlayerController::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"Hide", &PlayerController::Hide},
                                       {"FootStepPlay", &PlayerController::FootStepPlay},
                                       {"SetCrouch", &PlayerController::SetCrouch},
                                       {"WaitLegsFix", &PlayerController::WaitLegsFix},
                                   });
    return table;
}

void PlayerController::Awake() {
    AS = GetComponent<AudioSource>();
    inventory = GetComponent<Inventory>();
    characterController = GetComponent<CharacterController>();
    moveSpeed = walkSpeed;
    clampX = 0;
    imageStand->SetEnabled(true);
    imageCrouch->SetEnabled(false);
    imageExitHidePlace->SetEnabled(false);
    isCrouch = false;
}

void PlayerController::Update() {
    // Placed before both early returns so it is refreshed even while locked. The value comes from
    // the last Move, which runs further down.
    canBeCatchen = isGrounded;
    if (locked) return;
    Look();
    // Has to stay above the lockedMovement test: Hide sets that flag, so a check below it would
    // never let the player out.
    if (hidePlace && TouchInput::GetButtonDown("Unhide")) hidePlace->ExitHidePlace();
    if (lockedMovement) return;
    Move();
    BodyAndButtons();
}

void PlayerController::Look() {
    float dt = Time::deltaTime();
    float yawStep = TouchInput::GetAxis("Mouse X") * mouseSensetivity * dt;
    float pitchStep = TouchInput::GetAxis("Mouse Y") * mouseSensetivity * dt;
    clampX += pitchStep;
    clampY += yawStep;
    // Past a pitch bound the camera is pinned at that bound: a pitch up is a negative Euler
    // x, so the camera's x is minus the bound reached (+90 fully up is Euler x -90). Setting
    // the opposite bound instead only agrees for symmetric bounds; a hiding place's (-30, 20)
    // would pin the view 30 degrees up.
    if (clampX > clampXaxis.y) {
        clampX = clampXaxis.y;
        // The camera now sits on the bound, so the Rotate below must add nothing. With a bound of
        // 90, a clampX of 88 and a step of 5, 93 is cut to 90, Euler x is set to -90 and the step
        // becomes 0.
        pitchStep = 0;
        Vector3 e = cameraTransform->eulerAngles();
        cameraTransform->SetEulerAngles({-clampXaxis.y, e.y, e.z});
    } else if (clampX < clampXaxis.x) {
        clampX = clampXaxis.x;
        pitchStep = 0;
        Vector3 e = cameraTransform->eulerAngles();
        cameraTransform->SetEulerAngles({-clampXaxis.x, e.y, e.z});
    }
    if (clampByY) {
        if (clampY > clampYaxis.y) {
            // Yaw keeps its sign, unlike pitch: a positive turn about the up axis is a positive
            // Euler y, so the bound is used as it is.
            clampY = clampYaxis.y;
            Vector3 e = transform()->eulerAngles();
            transform()->SetEulerAngles({e.x, clampYaxis.y, e.z});
            yawStep = 0;
        } else if (clampY < clampYaxis.x) {
            clampY = clampYaxis.x;
            Vector3 e = transform()->eulerAngles();
            transform()->SetEulerAngles({e.x, clampYaxis.x, e.z});
            yawStep = 0;
        }
    }
    // Pitch tilts only the camera while yaw turns the whole body. Move takes its directions from
    // the body, so walking follows the view sideways but stays level when looking up or down.
    // Turning about the left axis makes a positive step look up.
    cameraTransform->Rotate(Vector3::left(), pitchStep);
    transform()->Rotate(Vector3::up(), yawStep);
}

void PlayerController::Move() {
    float h = TouchInput::GetAxis("Horizontal");
    float v = TouchInput::GetAxis("Vertical");
    Transform* body = transform();
    // SimpleMove takes a speed per second and applies gravity itself, so neither the frame time
    // nor a falling speed is added here.
    characterController->SimpleMove(body->forward() * v * moveSpeed +
                                    body->right() * h * moveSpeed);
    if (characterController->velocity().magnitude() > kMovingSpeed) {
        playerMoving = true;
        cameraAnimation->CrossFade(cameraMoveAnimName, 0.2f);
        // Ties the pace of the walk clip to the speed: 3.0 gives 0.75 and a crouched 1.5 gives
        // 0.375. The state is null when the animation has no clip of that name.
        if (AnimationState* walk = (*cameraAnimation)[cameraMoveAnimName])
            walk->speed = moveSpeed * 0.25f;
    } else {
        playerMoving = false;
        cameraAnimation->CrossFade(cameraIdleAnimName, 0.25f);
    }
    // Read after the move, since the controller's flag describes its latest move.
    isGrounded = characterController->isGrounded();
}

void PlayerController::BodyAndButtons() {
    if (!isGrounded) {
        // The fall speed is taken in the air because landing wipes it out. One frame at -7 or
        // faster sets the flag, and the first grounded frame clears it and breaks the legs.
        if (characterController->velocity().y <= kLegBreakFallSpeed) legBreak = true;
    } else if (legBreak) {
        legBreak = false;
        BreakLegs();
    }
    // The share of the remaining way covered this frame: at 60 frames a second and a rate of 10 it
    // is about 0.17. A frame longer than 0.1 s is cut to 1 and lands on the target instead of
    // passing it.
    float t = Mathf::Clamp01(Time::deltaTime() * lerpSpeed);
    float target = crouch ? crouchHeight : normalHeight;
    SetHeight(Mathf::Lerp(characterController->height, target, t));
    Vector3 cam = cameraTransform->localPosition();
    Vector3 camTarget(cam.x, crouch ? cameraCrouchOffset : cameraNormalOffset, cam.z);
    cameraTransform->SetLocalPosition(Vector3::Lerp(cam, camTarget, t));
    if (TouchInput::GetButtonDown("Crouch") && isGrounded) SetCrouch();
    if (TouchInput::GetButtonDown("Drop")) inventory->DropItem();
}

void PlayerController::SetHeight(float h) {
    // Height and centre change together, so the feet stay where they are: a capsule grown
    // without its centre would reach into the floor and pop the child up.
    CharacterController& cc = *characterController;
    cc.height = h;
    // With a normal height of 1.8 and h = 1.0 the centre drops to -0.4, and the capsule's bottom
    // is at -0.4 - 0.5 = -0.9, the same as standing (0 - 0.9).
    cc.center = Vector3(0, -(normalHeight - h) / 2, 0);
}

void PlayerController::ShowCrouchIcons(bool crouched) {
    imageStand->SetEnabled(!crouched);
    imageCrouch->SetEnabled(crouched);
}

void PlayerController::SetCrouch() {
    if (!crouch) {
        crouch = true;
        moveSpeed = crouchSpeed;
        ShowCrouchIcons(true);
        return;
    }
    // Without enough room the pose, speed and icons stay crouched and the player has to press
    // again. The test is strict: a distance of exactly normalHeight is refused.
    if (CheckDistance() > normalHeight) {
        crouch = false;
        moveSpeed = walkSpeed;
        ShowCrouchIcons(false);
    }
    // Reached by each press made while crouched, whether or not standing up succeeded, so a low
    // ceiling does not block the pose toggle.
    if (GameControll::isInPunishment) {
        isCrouch = !isCrouch;
        gameControll->punishPlayerAnimator->SetBool("isCrouch", isCrouch);
        GameControll::instance->UpdatePunishSlider();
    }
}

float PlayerController::CheckDistance() {
    const CharacterController& cc = *characterController;
    // The bottom of the capsule. SetHeight keeps that point fixed, so the result can be compared
    // with normalHeight in either pose.
    Vector3 origin = transform()->position() + cc.center - Vector3(0, cc.height / 2, 0);
    RaycastHit hit;
    if (Physics::SphereCast(origin, cc.radius, transform()->up(), hit, kHeadroomReach,
                            obstacleLayers))
        return hit.distance;
    // Has to stay above normalHeight (1.8 by default), or a player with nothing overhead could not
    // stand up.
    return kOpenHeadroom;
}

void PlayerController::BreakLegs() {
    gameControll->ScreenBlood(1);
    // Stops BodyAndButtons from the next frame on, so the crouched pose is set here in full
    // instead of being eased.
    lockedMovement = true;
    crouch = true;
    moveSpeed = crouchSpeed;
    ShowCrouchIcons(true);
    SetHeight(crouchHeight);
    cameraTransform->SetLocalPosition({0, cameraCrouchOffset, 0});
    AS->PlayOneShot(legBreakSound);
    StartCoroutine(WaitLegsFix());
}

Routine PlayerController::WaitLegsFix() {
    co_await WaitForSeconds(legsFixTime);
    // Only the lock and the blood are undone. The pose stays crouched, and standing up takes a
    // press of the crouch button.
    lockedMovement = false;
    gameControll->ScreenBlood(0);
}

void PlayerController::CatchPlayer(int state, std::string camHitName) {
    switch (state) {
        case 1:
            // Cancels a running WaitLegsFix, which would otherwise clear lockedMovement and the
            // blood in the middle of the catch.
            StopAllCoroutines();
            inventory->DropItem();
            // Nothing in this class sets `locked` back to false, so the release has to come from
            // outside. The standing pose is set directly below because Update no longer eases it.
            locked = true;
            SetHeight(normalHeight);
            cameraTransform->SetLocalPosition({0, cameraNormalOffset, 0});
            crouch = false;
            moveSpeed = walkSpeed;
            ShowCrouchIcons(false);
            break;
        case 2:
            cameraAnimation->Play(cameraHitAnimName);
            gameControll->ScreenFade(2);
            break;
        case 3:
            cameraAnimation->Play(camHitName);
            inventory->DropItem();
            locked = true;
            crouch = false;
            moveSpeed = walkSpeed;
            ShowCrouchIcons(false);
            gameControll->ScreenFade(3);
            break;
        case 4:
            gameControll->ScreenBlood(0);
            break;
        default:
            break;
    }
}

void PlayerController::Hide(int state) {
    if (state == 1) {
        if (gameControll->enemy->seePlayer) gameControll->enemy->SendHidePlace();
        // A WaitLegsFix still running would clear lockedMovement and let the player walk while
        // hidden.
        StopAllCoroutines();
        imageExitHidePlace->SetEnabled(true);
        lockedMovement = true;
        crouch = true;
        SetHeight(crouchHeight);
        cameraTransform->SetLocalPosition({0, cameraCrouchOffset, 0});
        return;
    }
    imageExitHidePlace->SetEnabled(false);
    // Also ends a leg lock whose timer was cancelled on entering. Unlike SetCrouch, leaving stands
    // the player up without a headroom test, so the place he leaves to must have room for the full
    // height.
    lockedMovement = false;
    crouch = false;
    moveSpeed = walkSpeed;
    SetHeight(normalHeight);
    cameraTransform->SetLocalPosition({0, cameraNormalOffset, 0});
    ShowCrouchIcons(false);
}

void PlayerController::FootStepPlay() {
    // The draw below starts at element 1, so with fewer than two sounds there would be nothing to
    // choose from.
    if (footSteps.size() < 2) {
        Debug::LogWarning("PlayerController on '" + name() +
                          "' needs at least two footstep sounds; none played.");
        return;
    }
    // The upper bound is exclusive: 4 sounds give 1, 2 or 3.
    int index = Random::Range(1, static_cast<int>(footSteps.size()));
    // Slower steps are quieter: a speed of 3.0 gives 0.5 and a crouched 1.5 gives 0.25.
    AS->volume = moveSpeed / 6;
    AS->PlayOneShot(footSteps[static_cast<size_t>(index)]);
}

void PlayerController::OnTriggerEnter(Collider* other) {
    // Dereferenced before the tag is looked at, so gameControll must be set before any trigger is
    // touched.
    GameControll& gc = *gameControll;
    if (other->CompareTag("DartTrigger")) {
        gc.dartPanel->SetActive(true);
        gc.dartParticle->SetActive(false);
        // Stays true after the player leaves: OnTriggerExit hides the panel but neither clears
        // this flag nor brings the particle back. The small ball zone works the same way.
        GameControll::dartActivate = true;
        playerInteract->SpecificText("Pick the dart and Aim on Dart Board");
    } else if (other->CompareTag("SmallBallTrigger")) {
        gc.smallBallPanel->SetActive(true);
        gc.smallBallParticle->SetActive(false);
        GameControll::smallBallActivate = true;
        playerInteract->SpecificText("Pick the ball and Aim on the Basket");
    } else if (other->CompareTag("ColorBookTrigger")) {
        gc.ColorBookPanel->SetActive(true);
    } else if (other->CompareTag("CarEnter")) {
        gc.carEnterBtn->SetActive(true);
    } else if (other->CompareTag("HeliEnter")) {
        gc.heliEnterBtn->SetActive(true);
    } else if (other->CompareTag("GunPick")) {
        gc.gunButton2->SetActive(true);
    }
}

void PlayerController::OnTriggerExit(Collider* other) {
    GameControll& gc = *gameControll;
    if (other->CompareTag("DartTrigger"))
        gc.dartPanel->SetActive(false);
    else if (other->CompareTag("SmallBallTrigger"))
        gc.smallBallPanel->SetActive(false);
    else if (other->CompareTag("CarEnter"))
        gc.carEnterBtn->SetActive(false);
    else if (other->CompareTag("HeliEnter"))
        gc.heliEnterBtn->SetActive(false);
    else if (other->CompareTag("GunPick"))
        gc.gunButton2->SetActive(false);
}

}  // namespace game
