/*
 * Keeps one item in the hand and moves it between the scene and a hand transform. AddItem throws
 * the old item, attaches the new one to the hand HandFor picks from the database, and DropItem or
 * RemoveItem ends the hold. CurrentItemID, CurrentItem and the drop button change together, with
 * -1 and an empty reference meaning an empty hand. currentHandPos is not reset, so it still names
 * the last hand used.
 */
#include "gameplay/inventory.hpp"

#include "gameplay/game_controll.hpp"
#include "gameplay/item.hpp"
#include "gameplay/items_database.hpp"

namespace game {

using namespace platform;

namespace {
constexpr float kThrowImpulse = 15.0f;
constexpr float kThrowLift = 0.1f;
}  // namespace

const MethodTable& Inventory::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"RemoveItem", &Inventory::RemoveItem},
                                       {"DropItem", &Inventory::DropItem},
                                       {"PlayItemAnim", &Inventory::PlayItemAnim},
                                   });
    return table;
}

void Inventory::Awake() {
    DropButton->SetEnabled(false);
    CurrentItemID = -1;
}

void Inventory::Update() {
    // An id without an object means the item was destroyed elsewhere; RemoveItem clears both
    // itself, so its own removals do not reach this log line.
    if (CurrentItemID != -1 && !CurrentItem) {
        Debug::Log("The held item " + std::to_string(CurrentItemID) +
                   " was destroyed; the hand is empty.");
        EmptyHand();
    }
}

void Inventory::EmptyHand() {
    CurrentItemID = -1;
    CurrentItem = nullptr;
    DropButton->SetEnabled(false);
}

int Inventory::GetDatabaseID(int id) {
    const std::vector<Database>& items = database->Items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == id) return static_cast<int>(i);
    return -1;
}

// Always returns an index AddItem can use: the fallback to 0 relies on AddItem having checked
// handsPos[0]. With two hands, a handPosID of 2 is past the end and gives 0.
int Inventory::HandFor(int id) {
    int entry = GetDatabaseID(id);
    if (entry < 0) {
        Debug::LogWarning("The items list has no entry for item " + std::to_string(id) +
                          "; it goes to hand 0.");
        return 0;
    }
    int hand = database->Items[static_cast<size_t>(entry)].handPosID;
    if (hand < 0 || hand >= static_cast<int>(handsPos.size()) ||
        !handsPos[static_cast<size_t>(hand)]) {
        Debug::LogWarning("Item " + std::to_string(id) + " names hand " + std::to_string(hand) +
                          ", which the inventory does not have; it goes to hand 0.");
        return 0;
    }
    return hand;
}

void Inventory::AddItem(int ID, GameObject* ItemGO) {
    if (!ItemGO) {
        Debug::LogWarning("Inventory::AddItem was given no item object; nothing taken.");
        return;
    }
    // Checked before anything is dropped, so a refusal leaves the held item in the hand.
    if (handsPos.empty() || !handsPos[0]) {
        Debug::LogWarning("The inventory on '" + name() + "' has no hand to hold item " +
                          std::to_string(ID) + "; nothing taken.");
        return;
    }
    // Must come before the new values are stored, because DropItem resets the id and the
    // reference.
    if (CurrentItem) DropItem();
    CurrentItemID = ID;
    CurrentItem = ItemGO;
    if (GameControll::questCount == 0) {
        if (Item* item = ItemGO->GetComponent<Item>();
            item && item->itemID >= 1 && item->itemID <= 3) {
            GameControll::questCount = 1;
            GameControll::instance->ShowQuest();
        }
    }
    // A kinematic body is not moved by physics forces, so the item stays fixed to the hand.
    if (auto* body = ItemGO->GetComponent<Rigidbody>()) body->isKinematic = true;
    currentHandPos = HandFor(CurrentItemID);
    Transform* hand = handsPos[static_cast<size_t>(currentHandPos)].get();
    Transform* t = ItemGO->transform();
    t->SetParent(hand);
    // Zero is relative to the parent set just above, which puts the item exactly at the hand.
    t->SetLocalPosition(Vector3::zero());
    t->SetRotation(hand->rotation());
    ItemGO->SetLayer(itemCameraLayerID);
    DropButton->SetEnabled(true);
    GameControll::instance->OnGunDeactivate();
}

void Inventory::RemoveItem() {
    if (GameObject* item = CurrentItem.get()) Destroy(item);
    if (CurrentItemID != -1 || CurrentItem) EmptyHand();
}

void Inventory::DropItem() {
    GameObject* item = CurrentItem.get();
    if (!item) {
        // The object is already gone but its id remains, so only the bookkeeping is cleared.
        if (CurrentItemID != -1) EmptyHand();
        return;
    }
    item->SetLayer(itemLayerID);
    CurrentItemID = -1;
    auto* body = item->GetComponent<Rigidbody>();
    if (body) {
        // Has to precede AddForce, since a kinematic body ignores forces.
        body->isKinematic = false;
        body->constraints = RigidbodyConstraints::None;
    }
    item->transform()->SetParent(nullptr);
    Vector3 direction;
    if (Camera* cam = Camera::main()) {
        Transform* view = cam->transform();
        // The lift tilts the throw slightly upwards: a level view gives (0, 0.1, 1) before
        // normalizing, about 6 degrees above the horizon. Normalizing keeps the impulse at
        // kThrowImpulse whatever the lift.
        direction = (view->forward() + view->up() * kThrowLift).normalized();
    }
    if (body) body->AddForce(direction * kThrowImpulse, ForceMode::Impulse);
    DropButton->SetEnabled(false);
    CurrentItem = nullptr;
}

void Inventory::PlayItemAnim(std::string animName) {
    // The index is checked here because this can be called by name before an item was ever taken.
    bool inRange = currentHandPos >= 0 && currentHandPos < static_cast<int>(handsPos.size());
    Transform* hand = inRange ? handsPos[static_cast<size_t>(currentHandPos)].get() : nullptr;
    Animation* clips = hand ? hand->GetComponent<Animation>() : nullptr;
    if (!clips) {
        Debug::LogWarning("Hand " + std::to_string(currentHandPos) + " of '" + name() +
                          "' has no animation; the clip " + animName + " is not played.");
        return;
    }
    clips->Play(animName);
}

}  // namespace game
