/*
 * Turns what the camera looks at into buttons, crosshair colour and actions. Update casts a ray
 * through RayCastCheck, hands a tagged target to ShowButtonsFor, and on an "Interact" press to
 * ActOn, which picks the action from the target's components. Items, keys and locks work through
 * the Inventory, whose held id decides what opens; darts and balls go to GameControll. Messages
 * from here pass through SpecificText, so a later one replaces an earlier one. The inventory
 * reference must be set before Awake, which takes the player from its object.
 */
#include "gameplay/interact.hpp"

#include "gameplay/door.hpp"
#include "gameplay/door_siders.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/interact_call_event.hpp"
#include "gameplay/inventory.hpp"
#include "gameplay/item.hpp"
#include "gameplay/lock.hpp"
#include "gameplay/mission_pickup.hpp"
#include "gameplay/player_controller.hpp"

namespace game {

using namespace platform;

namespace {
const char* const kQuestTexts[] = {
    "Find the Key of Store Room!",      "Go to the Store Room and Find the Locker!",
    "Find the Key of the Locker!",      "Open the Locker in the Store Room with key",
    "Pick up the Key from the Locker!", "Run Outside before your Parents catch you!",
};
constexpr const char* kTeaseText =
    "Tease your Parents until they Let you Go Out! Don't let them chase you!";

// The mission components are recognised by class name: gameplay does not link the missions.
constexpr const char* kDart = "Dart";
constexpr const char* kSmallBall = "SmallBall";
// Random popup lines are drawn from this entry on; the entries before it have their own use.
constexpr int kFirstRandomLine = 2;

GameObject* HitObject(const RaycastHit& hit) {
    return hit.transform()->gameObject();
}

// Switches only the image component, while the mission buttons are toggled as whole objects.
void Show(const Ref<Image>& image, bool shown) {
    image->SetEnabled(shown);
}
}  // namespace

const MethodTable& Interact::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"SpecificText", &Interact::SpecificText},
                                       {"QuestText", &Interact::QuestText},
                                       {"QuestTextTease", &Interact::QuestTextTease},
                                   });
    return table;
}

void Interact::Awake() {
    player = inventory->GetComponent<PlayerController>();
}

void Interact::Start() {
    if (tease)
        QuestTextTease();
    else
        QuestText();
}

void Interact::SpecificText(std::string text) {
    // Activating an object that is already active changes nothing, so the background goes off
    // first to make a repeated message start anew.
    popupTextBg->SetActive(false);
    popupTextBg->SetActive(true);
    popupText->text = std::move(text);
}

void Interact::QuestText() {
    int step = GameControll::questCount;
    // The bounds match the six entries of kQuestTexts and must change together with that table.
    if (step < 0 || step > 5) return;
    SpecificText(kQuestTexts[step]);
}

void Interact::QuestTextTease() {
    SpecificText(kTeaseText);
}

GameObject* Interact::RayCastCheck() {
    Transform* self = transform();
    RaycastHit hit;
    // Only the nearest hit counts: an untagged object in front hides a tagged one behind it.
    if (!Physics::Raycast(self->position(), self->forward(), hit, rayDistance, interactLayers))
        return nullptr;
    GameObject* target = HitObject(hit);
    return target->CompareTag(interactTag) ? target : nullptr;
}

void Interact::Update() {
    GameObject* target = RayCastCheck();
    if (target) {
        ShowButtonsFor(target);
        interactTarget->color = Color::green();
        if (TouchInput::GetButtonDown("Interact")) ActOn(target);
    } else {
        HideMissionButtons();
        Show(interactButton, false);
        Show(interactButton2, false);
        Show(interactButton3, false);
        interactTarget->color = Color::white();
    }
    // A balloon of the gun mission turns the crosshair green at any distance.
    Transform* self = transform();
    // This ray has neither the distance nor the layer limit of the first and must run after it,
    // since it overrides the colour. An ordinary target 2 units away is green from the first ray,
    // and stays green because a hit on something other than a balloon changes nothing here.
    RaycastHit hit;
    if (!Physics::Raycast(self->position(), self->forward(), hit))
        interactTarget->color = Color::white();
    else if (HitObject(hit)->CompareTag("ballon"))
        interactTarget->color = Color::green();
}

void Interact::HideMissionButtons() {
    GameControll& gc = *GameControll::instance;
    gc.carEnterBtn->SetActive(false);
    gc.heliEnterBtn->SetActive(false);
    gc.gunButton2->SetActive(false);
    gc.musicButton->SetActive(false);
}

void Interact::ShowButtonsFor(GameObject* target) {
    // The kinds are tested in order and exclude each other, so an Item that also has a
    // MissionPickup counts as an item. The generic button is what remains when no kind matches; a
    // pickup shows none of the three images.
    bool item = target->GetComponent<Item>() != nullptr;
    bool dart = !item && target->GetComponent(kDart);
    bool ball = !item && !dart && target->GetComponent(kSmallBall);
    MissionPickup* pickup = item || dart || ball ? nullptr : target->GetComponent<MissionPickup>();
    Show(interactButton, !item && !dart && !ball && !pickup);
    Show(interactButton2, item || ball);
    Show(interactButton3, dart);
    if (pickup) {
        GameControll& gc = *GameControll::instance;
        // The first set flag wins, car before heli before gun before music. With no flag set the
        // mission buttons stay as they are.
        const Ref<GameObject>* shown = pickup->carPick     ? &gc.carEnterBtn
                                       : pickup->heliPick  ? &gc.heliEnterBtn
                                       : pickup->gunPick   ? &gc.gunButton2
                                       : pickup->musicPick ? &gc.musicButton
                                                           : nullptr;
        if (shown) {
            for (const Ref<GameObject>* b :
                 {&gc.carEnterBtn, &gc.heliEnterBtn, &gc.gunButton2, &gc.musicButton})
                (*b)->SetActive(b == shown);
        }
    } else if (!item && !dart && !ball) {
        HideMissionButtons();
    }
}

void Interact::ActOn(GameObject* target) {
    Inventory& hands = *inventory;
    // The first matching component decides and the rest are ignored: an object with both an
    // InteractCallEvent and an Item fires its event and is not picked up.
    if (auto* call = target->GetComponent<InteractCallEvent>()) {
        call->interactEvent.Invoke();
    } else if (auto* item = target->GetComponent<Item>()) {
        AudioSource::PlayClipAtPoint(item->pickupSound, transform()->position());
        hands.AddItem(item->itemID, target);
    } else if (auto* lock = target->GetComponent<Lock>()) {
        if (hands.CurrentItemID == lock->needItem && !lock->isOpen) {
            // Removing the item before its animation works because RemoveItem leaves
            // currentHandPos alone, and PlayItemAnim plays on that hand rather than on the item.
            if (lock->removeAfterOpen) hands.RemoveItem();
            if (lock->playItemAnim) player->inventory->PlayItemAnim(lock->itemAnimation);
            lock->UnlockLock();
        }
    } else if (auto* side = target->GetComponent<DoorSiders>()) {
        Door& door = *side->genDoor;
        if (!door.isDoor && door.state != 1) ShowRandomLine();
        // A matching key is used up and the door unlocked; InteractWithDoor is not called on that
        // press.
        if (door.locked && hands.CurrentItemID == door.keyID) {
            hands.RemoveItem();
            door.UnlockDoor();
        } else {
            side->InteractWithDoor();
        }
        if (door.locked) ShowLine(0);
    } else if (target->GetComponent(kDart) || target->GetComponent(kSmallBall)) {
        // The hand is emptied before GameControll receives the dart or ball.
        if (hands.CurrentItem) hands.DropItem();
        GameControll::instance->AddItem(target);
    }
}

void Interact::ShowRandomLine() {
    int count = static_cast<int>(popupMsgs.size());
    // With too few lines there is nothing to draw from (the draw would name a line past the
    // end): no line is shown.
    ShowLine(count > kFirstRandomLine ? Random::Range(kFirstRandomLine, count) : count);
}

void Interact::ShowLine(int index) {
    if (index >= 0 && index < static_cast<int>(popupMsgs.size())) {
        SpecificText(popupMsgs[static_cast<size_t>(index)]);
        return;
    }
    // Update can lead here again on later presses, so the flag keeps the log to one warning.
    if (warnedFewLines_) return;
    warnedFewLines_ = true;
    Debug::LogWarning("Interact on '" + name() + "' has " + std::to_string(popupMsgs.size()) +
                      " popup lines: line 0 is for locked doors, 2 and up for drawers; a " +
                      "missing line is not shown.");
}

}  // namespace game
