/*
 * Moves a prop between a frozen, buried state and a loose one through its body's constraints and
 * gravity. Start freezes the body and marks it buried; a later contact may free it with an upward
 * impulse, and Update answers a sufficient rise with a downward one. `isBuried` decides whether a
 * contact may free the prop, and `isCollided` keeps the downward kick to one.
 */
#include "missions/interactable_collision_detect.hpp"

namespace game {

using namespace platform;

namespace {
constexpr float kKick = 10;
constexpr float kRiseForDownKick = 0.2f;
}  // namespace

const MethodTable& InteractableCollisionDetect::Methods() {
    static const MethodTable table(
        ClassName, &Behaviour::Methods(),
        {{"CheckIfBuried", &InteractableCollisionDetect::CheckIfBuried}});
    return table;
}

bool InteractableCollisionDetect::Ready(Terrain* ground) {
    // The terrain tested depends on the caller: CheckIfBuried passes the stored one, Update the
    // active one. Both share `warned_`, which keeps Update from logging on every frame.
    if (ground && rb) return true;
    if (!warned_) {
        warned_ = true;
        Debug::LogWarning("InteractableCollisionDetect on '" + name() + "' has no " +
                          (rb ? "terrain" : "rigid body") + "; the prop stays as it is.");
    }
    return false;
}

void InteractableCollisionDetect::Start() {
    GameObject* grass = GameObject::FindGameObjectWithTag("Grass");
    terrain = grass ? grass->GetComponent<Terrain>() : nullptr;
    rb = GetComponent<Rigidbody>();
    if (rb) {
        rb->constraints = RigidbodyConstraints::FreezeAll;
        rb->isKinematic = false;
    }
    CheckIfBuried();
}

void InteractableCollisionDetect::CheckIfBuried() {
    if (!Ready(terrain.get())) return;
    Vector3 at = transform()->position();
    float h = terrain->SampleHeight(at);
    // With the ground at 3 and the margin at 0.5, a prop at 3.4 loses its gravity and one at 3.5
    // keeps it.
    if (!isBuried && at.y < h + terrainCheckHeight) rb->useGravity = false;
    isBuried = true;
}

void InteractableCollisionDetect::Update() {
    Terrain* ground = Terrain::activeTerrain();
    if (!Ready(ground)) return;
    Vector3 at = transform()->position();
    if (at.y > ground->SampleHeight(at) + kRiseForDownKick && !isCollided) {
        isCollided = true;
        rb->isKinematic = false;
        rb->useGravity = true;
        rb->AddForce(Vector3::down() * kKick, ForceMode::Impulse);
    }
}

void InteractableCollisionDetect::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider) return;
    if (collision.collider->CompareTag("Interactables")) {
        Debug::Log("Collide with gem............");
        return;
    }
    if (collision.collider->CompareTag("Station")) {
        if (!isBuried) {
            isBuried = true;
            if (rb) {
                rb->useGravity = false;
                rb->constraints = RigidbodyConstraints::FreezeAll;
            }
        }
        return;
    }
    if (!isBuried || !rb) return;
    Debug::Log("Collide with " + collision.gameObject()->name());
    rb->useGravity = true;
    // The constraints are lifted before the impulse, since a body frozen on all axes would not
    // move from it.
    rb->constraints = RigidbodyConstraints::None;
    rb->AddForce(Vector3::up() * kKick, ForceMode::Impulse);
    // Cleared so that later contacts do not kick the loose prop again, until a "Station" sets it
    // anew.
    isBuried = false;
}

}  // namespace game
