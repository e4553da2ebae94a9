/*
 * Adds the mouse motion up into two angles, rebuilds the whole rotation from them each frame, then
 * moves along the freshly turned axes.
 */
#include "gameplay/extended_flycam.hpp"

namespace game {

using namespace platform;

void ExtendedFlycam::Update() {
    const float dt = Time::deltaTime();
    rotationX += Input::GetAxis("Mouse X") * cameraSensitivity * dt;
    rotationY += Input::GetAxis("Mouse Y") * cameraSensitivity * dt;
    rotationY = Mathf::Clamp(rotationY, -90.0f, 90.0f);
    // The yaw stands on the left, so it turns about the parent's up axis and the pitch about the
    // yawed left axis; swapped, the horizon would tilt.
    transform()->SetLocalRotation(Quaternion::AngleAxis(rotationX, Vector3::up()) *
                                  Quaternion::AngleAxis(rotationY, Vector3::left()));

    // Shift wins over Control when both are held.
    float speed = normalMoveSpeed;
    if (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift))
        speed *= fastMoveFactor;
    else if (Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl))
        speed *= slowMoveFactor;
    Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * speed * Input::GetAxis("Vertical") * dt);
    t->SetPosition(t->position() + t->right() * speed * Input::GetAxis("Horizontal") * dt);
    // The climb uses climbSpeed alone, so Shift and Control do not change it.
    if (Input::GetKey(KeyCode::Q)) t->SetPosition(t->position() + t->up() * climbSpeed * dt);
    if (Input::GetKey(KeyCode::E)) t->SetPosition(t->position() - t->up() * climbSpeed * dt);
}

}  // namespace game
