// The mother's head look-at: while on, each inverse-kinematics pass of her animator turns her
// whole upper body, head and eyes to the child (her bed catch switches it on).
#pragma once

#include "platform/platform.hpp"

namespace game {

class IKControl : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(IKControl)

    /// The animator on its object, taken before the first frame.
    platform::Ref<platform::Animator> animator;
    /// Looks at `lookObj` while set.
    bool ikActive = false;
    /// The child of the Enemy on its object, taken before the first frame.
    platform::Ref<platform::Transform> lookObj;

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;
    void ListFields(platform::FieldList& out) const override;
};

}  // namespace game
