// The level with a bare stage high above it, where the child stands facing +z and the tests
// put what he looks at: boxes on the interaction layers, items, doors and locks.
#pragma once

#include <memory>
#include <string>

#include "gameplay/door.hpp"
#include "gameplay/door_siders.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/inventory.hpp"
#include "gameplay/item.hpp"
#include "gameplay/items_database.hpp"
#include "gameplay/lock.hpp"
#include "level_fixture.hpp"
#include "scenes/builder.hpp"

namespace gameplay_tests {

class StageTest : public LevelTest {
  protected:
    static constexpr float kStageHeight = 50;

    void SetUp() override { OpenStage(); }

    /// Opens the level, puts the child on the stage and lets him settle.
    void OpenStage(bool tease = false) {
        OpenLevel(tease, [] {
            auto* floor = scenes::NewObject("Stage")->AddComponent<platform::BoxCollider>();
            floor->transform()->SetPosition({0, kStageHeight - 0.5f, 0});
            floor->size = {20, 1, 20};
        });
        interact = pc->playerInteract;
        inventory = pc->inventory;
        // The tests' own items, not the level's, are listed.
        inventory->database->Items.clear();
        pc->transform()->SetRotation(platform::Quaternion::identity());
        PlaceFeetAt({0, kStageHeight, 0});
        w.Step(3);
    }

    /// Where the interaction ray starts (the camera).
    platform::Vector3 Eye() const { return interact->transform()->position(); }

    /// A 0.4 m box `ahead` metres in front of the eye (offset sideways by `side`), on `layer`
    /// and tagged `tag`.
    platform::GameObject* Box(const std::string& name, float ahead,
                              int layer = scenes::kInteractableLayer,
                              const std::string& tag = "Interact", float side = 0) {
        platform::GameObject* g = scenes::NewObject(name);
        g->transform()->SetPosition(Eye() + platform::Vector3(side, 0, ahead));
        g->AddComponent<platform::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        g->SetLayer(layer);
        g->SetTag(tag);
        return g;
    }

    /// An item of `id` with a body, `ahead` metres in front, with an entry in the items list.
    game::Item* MakeItem(const std::string& name, int id, float ahead, int hand = 0) {
        platform::GameObject* g = Box(name, ahead);
        auto* body = g->AddComponent<platform::Rigidbody>();
        body->isKinematic = true;  // stays put until taken
        auto* item = g->AddComponent<game::Item>();
        item->itemID = id;
        item->itemName = name;
        item->pickupSound = std::make_shared<platform::AudioClip>(name + "Pickup", 0.5f);
        inventory->database->Items.push_back({name, id, {}, hand});
        return item;
    }

    /// Takes an item straight into the hand, as a press on it would.
    game::Item* Hold(int id, int hand = 0) {
        game::Item* item = MakeItem("held" + std::to_string(id), id, 8, hand);
        inventory->AddItem(id, item->gameObject());
        return item;
    }

    /// One of the level's doors, 1 m wide and 2 m high, its leaf centred `ahead` metres in
    /// front of the eye, side A towards the child; its clips last a second.
    game::Door* MakeDoor(const std::string& name, float ahead) {
        platform::Transform* frame = scenes::MakeFrame(
            name + "Frame", nullptr, Eye() + platform::Vector3(-0.5f, -1, ahead), 0);
        return scenes::MakeHingedDoor(name, frame, {1, 2, 0.1f}, -90, {"DoorOpen", "DoorClose"});
    }
    /// Lets a door's clip run out.
    void Settle() { w.RunFor(1.2f); }

    /// A lock `ahead` metres in front that holds `door` (when given), opened by `needItem`.
    game::Lock* MakeLock(const std::string& name, float ahead, game::Door* door, int needItem,
                         float side = 0) {
        platform::GameObject* g = Box(name, ahead, scenes::kInteractableLayer, "Interact", side);
        g->AddComponent<platform::Rigidbody>()->isKinematic = true;
        auto* clips = g->AddComponent<platform::Animation>();
        platform::AnimationClip open;
        open.name = "LockOpen";
        clips->AddClip(open);
        auto* lock = g->AddComponent<game::Lock>();
        lock->door = door;
        lock->needItem = needItem;
        lock->unlockAnim = "LockOpen";
        lock->unlockSound = std::make_shared<platform::AudioClip>(name + "Unlock", 0.5f);
        if (door) ++door->locksCount;
        return lock;
    }

    /// Plays of `clip` since the run began.
    int Plays(const std::string& clip) { return platform::AudioState().CountPlays(clip); }
    const std::string& Popup() { return interact->popupText->text; }

    platform::Ref<game::Interact> interact;
    platform::Ref<game::Inventory> inventory;
};

}  // namespace gameplay_tests
