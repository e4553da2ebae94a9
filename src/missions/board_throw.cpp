/*
 * Runs the hit cycle of a thrown body: a board trigger freezes it and pays, then two delayed calls
 * release it and reopen scoring. `isTriggered` is set for the whole cycle, so further board
 * contacts in that time pay nothing. The subclass supplies AddCash, the payment step.
 */
#include "missions/board_throw.hpp"

#include "gameplay/game_controll.hpp"

namespace game {

using namespace platform;

namespace {
constexpr float kStuckSeconds = 2;
constexpr float kReadyAgainSeconds = 1;
constexpr int kCoinsPerHit = 20;
}  // namespace

const MethodTable& BoardThrow::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"RigibodyActivate", &BoardThrow::RigibodyActivate},
                                    {"BoolActivator", &BoardThrow::BoolActivator}});
    return table;
}

void BoardThrow::Awake() {
    rb_ = GetComponent<Rigidbody>();
}

void BoardThrow::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("DartBoard") || isTriggered) return;
    isTriggered = true;
    rb_->isKinematic = true;
    Transform* board = other->transform();
    if (board->childCount() > 0) {
        GameObject* effect = board->GetChild(0)->gameObject();
        // Off and then on, because activating an object that is already active would not restart
        // its effect.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    Invoke("RigibodyActivate", kStuckSeconds);
    AddCash(kCoinsPerHit);
}

void BoardThrow::OnCollisionEnter(const Collision&) {
    rb_->useGravity = true;
}

void BoardThrow::RigibodyActivate() {
    // Picked up again while stuck: it stays kinematic in the hand rather than dropping out of
    // it; the way back to scoring still opens.
    GameControll* gc = GameControll::instance.get();
    bool held = gc && gc->CurrentItem && gc->CurrentItem.get() == gameObject();
    if (!held) rb_->isKinematic = false;
    CancelInvoke("RigibodyActivate");
    // With 2 s stuck and 1 s here, a throw that hits at 0 s can score again from 3 s on.
    Invoke("BoolActivator", kReadyAgainSeconds);
}

void BoardThrow::BoolActivator() {
    isTriggered = false;
}

}  // namespace game
