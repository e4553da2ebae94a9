/*
 * Drives a toy car by writing its body's velocity on each physics step while the engine runs, and
 * moves a camera behind its target after the frame's updates.
 */
#include "platform/vehicle/vehicle.hpp"

#include "platform/core/time.hpp"
#include "platform/drone/drone.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"

namespace platform {

const MethodTable& CarController::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"StartEngine", &CarController::StartEngine},
                                       {"StopEngine", &CarController::StopEngine},
                                   });
    return table;
}

void CarController::StartEngine() {
    // Starting a running engine is not counted again.
    if (engineRunning_) return;
    engineRunning_ = true;
    ++engineStarts_;
}

void CarController::StopEngine() {
    // Only the drive ends here; the body's velocity is left as it is.
    engineRunning_ = false;
}

void CarController::FixedUpdate() {
    if (!engineRunning_) return;
    auto* body = GetComponent<Rigidbody>();
    if (!body || body->isKinematic) return;
    // A car does not tip over: only its heading turns, and that by the steering.
    body->constraints |= RigidbodyConstraints::FreezeRotation;
    float throttle = TouchInput::GetAxis("Vertical");
    float steer = TouchInput::GetAxis("Horizontal");
    Transform* t = transform();
    // Full steer at 90 degrees per second over a 0.02 second step turns 1.8 degrees; reversing
    // flips the sign. Without throttle the car does not turn.
    float turn = steer * turnSpeed * Time::fixedDeltaTime() * (throttle < 0 ? -1.0f : 1.0f);
    if (turn != 0 && throttle != 0) t->SetRotation(Quaternion::Euler(0, turn, 0) * t->rotation());
    Vector3 heading = t->forward();
    heading.y = 0;
    heading = heading.normalized();
    Vector3 v = heading * (throttle * maxSpeed);
    // Keeps the body's vertical speed, so driving does not cancel a fall.
    v.y = body->velocity.y;
    body->velocity = v;
    body->angularVelocity = Vector3::zero();
}

void CarCamera::LateUpdate() {
    if (const Transform* t = target.get()) FollowFromBehind(*transform(), *t, offset, false);
}

}  // namespace platform
