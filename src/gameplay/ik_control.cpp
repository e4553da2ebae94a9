/*
 * Aims the animator's look-at at the child's transform. Start finds the animator and, through the
 * Enemy on the same object, the child; OnAnimatorIK does nothing while ikActive is off or either
 * reference is empty.
 */
#include "gameplay/ik_control.hpp"

#include "gameplay/enemy.hpp"
#include "gameplay/player_controller.hpp"

namespace game {

using namespace platform;

void IKControl::Start() {
    animator = GetComponent<Animator>();
    Enemy* enemy = GetComponent<Enemy>();
    PlayerController* child = enemy ? enemy->player.get() : nullptr;
    lookObj = child ? child->transform() : nullptr;
}

void IKControl::OnAnimatorIK(int /*layerIndex*/) {
    Animator* a = animator.get();
    Transform* target = lookObj.get();
    if (!ikActive || !a || !target) return;
    a->SetLookAtWeight(1, 1, 1, 1, 1);
    // The position is read at each pass, so the gaze follows a moving child.
    a->SetLookAtPosition(target->position());
}

void IKControl::ListFields(FieldList& out) const {
    out.Add("animator", animator.get());
    out.Add("ikActive", ikActive);
    out.Add("lookObj", lookObj ? lookObj->gameObject() : nullptr);
}

}  // namespace game
