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

    /// A door with a leaf of two sides on the doors layer, `ahead` metres in front: side 0
    /// faces the child. The clips last `clipLength` seconds.
    game::Door* MakeDoor(const std::string& name, float ahead, float clipLength = 0.5f) {
        platform::GameObject* hinge = scenes::NewObject(name);
        hinge->transform()->SetPosition(Eye() + platform::Vector3(0, 0, ahead));
        auto* clips = hinge->AddComponent<platform::Animation>();
        for (const char* clip : {"OpenA", "OpenB", "CloseA", "CloseB", "TryOpen"}) {
            platform::AnimationClip c;
            c.name = clip;
            c.length = clipLength;
            clips->AddClip(c);
        }
        auto* door = hinge->AddComponent<game::Door>();
        door->animationDoor = clips;
        door->openNameA = "OpenA";
        door->openNameB = "OpenB";
        door->closeNameA = "CloseA";
        door->closeNameB = "CloseB";
        door->tryOpenName = "TryOpen";
        door->openSound = std::make_shared<platform::AudioClip>("DoorOpen", 1);
        door->closeSound = std::make_shared<platform::AudioClip>("DoorClose", 1);
        door->tryOpenSound = std::make_shared<platform::AudioClip>("DoorTry", 1);
        door->unlockSound = std::make_shared<platform::AudioClip>("DoorUnlock", 1);
        door->isDoor = true;
        for (int side = 0; side < 2; ++side) {
            platform::GameObject* half =
                scenes::NewObject(name + (side == 0 ? "SideA" : "SideB"), hinge->transform());
            half->transform()->SetLocalPosition({0, 0, side == 0 ? -0.05f : 0.05f});
            half->AddComponent<platform::BoxCollider>()->size = {1, 2, 0.1f};
            half->SetLayer(scenes::kDoorsLayer);
            half->SetTag("Interact");
            auto* sider = half->AddComponent<game::DoorSiders>();
            sider->doorSideID = side;
            sider->genDoor = door;
        }
        return door;
    }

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
