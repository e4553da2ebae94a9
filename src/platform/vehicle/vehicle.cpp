#include "platform/vehicle/vehicle.hpp"

#include "platform/drone/drone.hpp"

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
    if (engineRunning_) return;
    engineRunning_ = true;
    ++engineStarts_;
}

void CarController::StopEngine() {
    engineRunning_ = false;
}

void CarCamera::LateUpdate() {
    if (const Transform* t = target.get()) FollowFromBehind(*transform(), *t, offset, false);
}

}  // namespace platform
