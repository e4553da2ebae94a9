/*
 * Steers a rigid body from the touch axes in fixed steps and places a camera behind a target in
 * LateUpdate. Both use Heading, so a pitched target changes neither the flight plane nor the
 * camera's height.
 */
#include "platform/drone/drone.hpp"

#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"

namespace platform {

namespace {
// The heading of `t`: its forward axis flattened onto the ground, or the world's forward.
Quaternion Heading(const Transform* t) {
    Vector3 f = Vector3::ProjectOnPlane(t->forward(), Vector3::up());
    // A forward axis pointing straight up or down flattens to almost nothing and gives no
    // direction to look along.
    if (f.sqrMagnitude() < 1e-8f) return Quaternion::identity();
    return Quaternion::LookRotation(f);
}
}  // namespace

void DroneFlightController::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (!body_) {
        Debug::LogWarning("DroneFlightController on '" + name() +
                          "' has no rigid body to fly; it stays where it is.");
        return;
    }
    body_->useGravity = false;
    body_->constraints |= RigidbodyConstraints::FreezeRotation;
}

void DroneFlightController::FixedUpdate() {
    Rigidbody* body = body_.get();
    if (!body || body->isKinematic) return;
    auto stick = [](const std::string& axis) {
        return Mathf::Clamp(TouchInput::GetAxis(axis), -1.0f, 1.0f);
    };
    Vector3 wanted = Heading(transform()) * Vector3(stick("Horizontal"), 0, stick("Vertical"));
    // With speed 8 and climbSpeed 4, full forward and half climb ask for 8 m/s along the heading
    // and 2 m/s up. MoveTowards then limits the change: acceleration 24 over a 0.02 s step allows
    // 0.48 m/s.
    wanted = wanted * speed + Vector3::up() * (stick(kClimbAxis) * climbSpeed);
    body->velocity =
        Vector3::MoveTowards(body->velocity, wanted, acceleration * Time::fixedDeltaTime());
}

const MethodTable& DroneFollowCamera::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"objchanger", &DroneFollowCamera::objchanger}});
    return table;
}

void FollowFromBehind(Transform& self, const Transform& target, Vector3 offset, bool tilt) {
    Vector3 at = target.position();
    // For a target at the origin facing +z, offset (0, 3, -7) puts the camera there and makes look
    // (0, -3, 7). Without tilt this flattens to (0, 0, 7); with it the camera pitches down about
    // 23 degrees.
    self.SetPosition(at + Heading(&target) * offset);
    Vector3 look = at - self.position();
    if (!tilt) look = Vector3::ProjectOnPlane(look, Vector3::up());
    if (look.sqrMagnitude() > 1e-8f) self.SetRotation(Quaternion::LookRotation(look));
}

void DroneFollowCamera::LateUpdate() {
    if (const Transform* t = target.get()) FollowFromBehind(*transform(), *t, offset, tilt);
}

void DroneFollowCamera::objchanger() {
    tilt = true;
}

}  // namespace platform
