// The level's interactables: the quest's keys, drawers, latch, locker and doors, and the props
// of the store room (its hint zone, the puzzle and its hatch), of the classroom (the noisy box
// and the wet-floor sign) and of the mission zones (the pickups). Doors and drawers are hinges
// and slides played by their clips.
#include <string>

#include "gameplay/collide_event.hpp"
#include "gameplay/destroy_delay.hpp"
#include "gameplay/door.hpp"
#include "gameplay/door_siders.hpp"
#include "gameplay/enemy_call.hpp"
#include "gameplay/interact_call_event.hpp"
#include "gameplay/item.hpp"
#include "gameplay/lock.hpp"
#include "gameplay/mission_pickup.hpp"
#include "gameplay/puzzle.hpp"
#include "gameplay/puzzle_block.hpp"
#include "gameplay/trigger_events.hpp"
#include "scenes/builder.hpp"
#include "scenes/level.hpp"

namespace scenes {

using namespace platform;

namespace {

constexpr float kDoorSwingTime = 1.0f;
constexpr float kDrawerSlideTime = 0.6f;
constexpr float kTryOpenTime = 0.4f;

// Furniture that hides what is inside it from the interaction ray: on its layer, untagged.
GameObject* Occluder(const std::string& name, Transform* parent, Vector3 local, Vector3 size) {
    return Furniture(name, parent, local, size, kInteractableLayer);
}

AnimationClip Turn(const std::string& name, float length, float fromYaw, float toYaw) {
    AnimationClip c = MakeAnimClip(name, length);
    TransformCurve curve;
    curve.rotation = {{0, Quaternion::Euler(0, fromYaw, 0)},
                      {length, Quaternion::Euler(0, toYaw, 0)}};
    c.curves.push_back(curve);
    return c;
}

AnimationClip Slide(const std::string& name, float length, Vector3 from, Vector3 to) {
    AnimationClip c = MakeAnimClip(name, length);
    TransformCurve curve;
    curve.position = {{0, from}, {length, to}};
    c.curves.push_back(curve);
    return c;
}

AnimationClip Rattle(Vector3 nudge) {
    AnimationClip c = MakeAnimClip("TryOpen", kTryOpenTime);
    TransformCurve curve;
    curve.position = {{0, {}}, {kTryOpenTime / 2, nudge}, {kTryOpenTime, {}}};
    c.curves.push_back(curve);
    return c;
}

game::Door* NewDoor(GameObject* g, Animation* clips, DoorSounds sounds, bool isDoor) {
    auto* door = g->AddComponent<game::Door>();
    door->animationDoor = clips;
    door->openNameA = "OpenA";
    door->openNameB = "OpenB";
    door->closeNameA = "CloseA";
    door->closeNameB = "CloseB";
    door->tryOpenName = "TryOpen";
    door->openSound = MakeAudioClip(sounds.open, 1);
    door->closeSound = MakeAudioClip(sounds.close, 1);
    door->tryOpenSound = MakeAudioClip(sounds.tried, 0.5f);
    door->unlockSound = MakeAudioClip("DoorUnlock", 0.5f);
    door->isDoor = isDoor;
    return door;
}

// The two clickable halves of a panel `size` centred at `center` of `owner`: side A is the half
// towards the owner's local -z.
void Sides(game::Door* door, Transform* owner, Vector3 center, Vector3 size) {
    for (int side = 0; side < 2; ++side) {
        float z = (side == 0 ? -0.25f : 0.25f) * size.z;
        GameObject* half =
            LocalBlock(side == 0 ? "SideA" : "SideB", owner, center + Vector3(0, 0, z),
                       {size.x, size.y, size.z / 2}, kDoorsLayer);
        half->SetTag("Interact");
        auto* sider = half->AddComponent<game::DoorSiders>();
        sider->doorSideID = side;
        sider->genDoor = door;
    }
}

// The hands of the items list: keys and small tools in the right hand, bigger things in the
// left.
constexpr int kRightHand = 0;
constexpr int kLeftHand = 1;

}  // namespace

GameObject* LocalBlock(const std::string& name, Transform* parent, Vector3 local, Vector3 size,
                       int layer) {
    GameObject* g = NewObject(name, parent);
    g->transform()->SetLocalPosition(local);
    g->AddComponent<BoxCollider>()->size = size;
    g->SetLayer(layer);
    return g;
}

GameObject* Furniture(const std::string& name, Transform* parent, Vector3 local, Vector3 size,
                      int layer) {
    GameObject* g = LocalBlock(name, parent, local, size, layer);
    g->SetNavigationStatic(true);
    return g;
}

game::Item* PlaceItem(std::vector<game::Database>& items, const std::string& name,
                      const std::string& itemName, int id, int hand, Transform* parent,
                      Vector3 local, Vector3 size, const std::string& sound, bool kinematic) {
    GameObject* g = LocalBlock(name, parent, local, size, kInteractableLayer);
    g->SetTag("Interact");
    g->AddComponent<Rigidbody>()->isKinematic = kinematic;
    auto* item = g->AddComponent<game::Item>();
    item->itemID = id;
    item->itemName = itemName;
    item->pickupSound = MakeAudioClip(sound, 0.5f);
    items.push_back({itemName, id, {}, hand});
    return item;
}

Transform* MakeFrame(const std::string& name, Transform* parent, Vector3 at, float yaw) {
    Transform* t = NewObject(name, parent)->transform();
    t->SetPosition(at);
    t->SetRotation(Quaternion::Euler(0, yaw, 0));
    return t;
}

game::Door* MakeHingedDoor(const std::string& name, Transform* frame, Vector3 size, float openAYaw,
                           DoorSounds sounds, bool clickable) {
    GameObject* hinge = NewObject(name, frame);
    Animation* clips =
        AddAnimation(hinge, {Turn("OpenA", kDoorSwingTime, 0, openAYaw),
                             Turn("CloseA", kDoorSwingTime, openAYaw, 0),
                             Turn("OpenB", kDoorSwingTime, 0, -openAYaw),
                             Turn("CloseB", kDoorSwingTime, -openAYaw, 0), Rattle({0, 0, 0.02f})});
    game::Door* door = NewDoor(hinge, clips, sounds, true);
    Vector3 center(size.x / 2, size.y / 2, 0);
    if (clickable)
        Sides(door, hinge->transform(), center, size);
    else
        LocalBlock("Leaf", hinge->transform(), center, size);
    return door;
}

game::Door* MakeDrawer(const std::string& name, Transform* frame, Vector3 front, float depth,
                       float travel) {
    GameObject* g = NewObject(name, frame);
    Vector3 out(0, 0, -travel);
    Animation* clips = AddAnimation(
        g, {Slide("OpenA", kDrawerSlideTime, {}, out), Slide("CloseA", kDrawerSlideTime, out, {}),
            Slide("OpenB", kDrawerSlideTime, {}, out), Slide("CloseB", kDrawerSlideTime, out, {}),
            Rattle({0, 0, -0.02f})});
    game::Door* drawer = NewDoor(g, clips, {"DrawerOpen", "DrawerClose", "DrawerLocked"}, false);
    Sides(drawer, g->transform(), {0, 0, 0}, front);
    // The tray is part of the drawer: a press on it works the drawer as its front does.
    GameObject* tray = LocalBlock("Tray", g->transform(), {0, -front.y / 2 + 0.01f, depth / 2},
                                  {front.x, 0.02f, depth}, kDoorsLayer);
    tray->SetTag("Interact");
    auto* sider = tray->AddComponent<game::DoorSiders>();
    sider->genDoor = drawer;
    return drawer;
}

LevelQuest BuildLevelQuest(const LevelRooms& rooms) {
    LevelQuest q;
    // ---- Classroom: the study table against the south wall, its drawer holding key 1.
    Transform* table = MakeFrame("StudyTable", rooms.west, {-7, 0, -5.5f}, 180);
    Occluder("TableTop", table, {0, 0.75f, 0}, {1.2f, 0.04f, 0.6f});
    for (float x : {-0.55f, 0.55f})
        Furniture("TableLeg", table, {x, 0.365f, 0}, {0.06f, 0.73f, 0.56f});
    Transform* slot = NewObject("StudyTableDrawerSlot", table)->transform();
    slot->SetLocalPosition({0, 0.65f, -0.275f});
    game::Door* studyDrawer =
        MakeDrawer("StudyTableDrawer", slot, {0.5f, 0.12f, 0.03f}, 0.5f, 0.35f);
    q.studyTableDrawer = studyDrawer;
    q.questKey =
        PlaceItem(q.items, "questKey", "Store Room Key", 1, kRightHand, studyDrawer->transform(),
                  {0, -0.025f, 0.2f}, {0.16f, 0.05f, 0.1f}, "KeyPickup", true)
            ->gameObject();

    // ---- Mom's Room: a cupboard against the north wall; its drawer holds key 2 and a latch
    // holds the drawer, which the latch tool on the shelf opens.
    Transform* cupboard = MakeFrame("Cupboard", rooms.momsRoom, {0, 0, 11.6f}, 0);
    // The body around the drawer's slot (0.5 wide, from 0.92 to 1.08 m up).
    Occluder("CupboardTop", cupboard, {0, 1.44f, 0.1f}, {1.2f, 0.72f, 0.4f});
    Occluder("CupboardBottom", cupboard, {0, 0.46f, 0.1f}, {1.2f, 0.92f, 0.4f});
    for (float x : {-0.425f, 0.425f})
        Occluder("CupboardSide", cupboard, {x, 1, 0.1f}, {0.35f, 0.16f, 0.4f});
    Transform* cupboardSlot = NewObject("CupboardDrawerSlot", cupboard)->transform();
    cupboardSlot->SetLocalPosition({0, 1, -0.115f});
    game::Door* cupboardDrawer =
        MakeDrawer("CupboardDrawer", cupboardSlot, {0.5f, 0.16f, 0.03f}, 0.35f, 0.3f);
    q.cupboardDrawer = cupboardDrawer;
    q.questKey2 =
        PlaceItem(q.items, "questKey2", "Locker Key", 2, kRightHand, cupboardDrawer->transform(),
                  {0, -0.04f, 0.12f}, {0.16f, 0.06f, 0.14f}, "KeyPickup", true)
            ->gameObject();
    GameObject* latch = LocalBlock("CupboardLatch", cupboard, {0.33f, 1, -0.16f},
                                   {0.1f, 0.14f, 0.06f}, kInteractableLayer);
    latch->SetTag("Interact");
    latch->AddComponent<Rigidbody>()->isKinematic = true;
    AddAnimation(latch, {MakeAnimClip("LatchOpen", 0.3f)});
    auto* lock = latch->AddComponent<game::Lock>();
    q.cupboardLatch = lock;
    lock->door = cupboardDrawer;
    lock->needItem = 4;
    lock->removeAfterOpen = false;
    lock->unlockAnim = "LatchOpen";
    lock->playItemAnim = true;
    lock->itemAnimation = "Unlatch";
    lock->unlockSound = MakeAudioClip("LatchOpen", 0.5f);
    cupboardDrawer->locksCount = 1;
    Transform* shelf = MakeFrame("Shelf", rooms.momsRoom, {3.75f, 0, 8}, -90);
    Occluder("ShelfBoard", shelf, {0, 1.1f, 0}, {1, 0.04f, 0.3f});
    q.latchTool = PlaceItem(q.items, "LatchTool", "Screwdriver", 4, kRightHand, shelf,
                            {0, 1.145f, 0}, {0.3f, 0.05f, 0.1f}, "ToolPickup", false)
                      ->gameObject();

    // ---- Store room: its door from the classroom, the locker holding key 3, and the main
    // door out to the yard in the classroom's south wall.
    Transform* storeFrame = MakeFrame("questDoorFrame", rooms.east, {2, 0, 1}, 90);
    q.questDoor =
        MakeHingedDoor("questDoor", storeFrame, {2, 2.5f, 0.1f}, -90, {"DoorOpen", "DoorClose"});
    q.questDoor->doorID = 1;
    q.questDoor->keyID = 1;
    q.questDoor->locked = true;

    Transform* locker = MakeFrame("Locker", rooms.east, {9.4f, 0, 4}, 90);
    Occluder("LockerBack", locker, {0.5f, 0.9f, 0.48f}, {1, 1.8f, 0.04f});
    Occluder("LockerTop", locker, {0.5f, 1.78f, 0.26f}, {1, 0.04f, 0.5f});
    Occluder("LockerLeft", locker, {0.02f, 0.9f, 0.26f}, {0.04f, 1.8f, 0.5f});
    Occluder("LockerRight", locker, {0.98f, 0.9f, 0.26f}, {0.04f, 1.8f, 0.5f});
    Furniture("LockerShelf", locker, {0.5f, 1.1f, 0.26f}, {0.92f, 0.03f, 0.46f});
    q.questDoor2 =
        MakeHingedDoor("questDoor2", locker, {1, 1.7f, 0.04f}, 100, {"LockerOpen", "LockerClose"});
    q.questDoor2->transform()->SetLocalPosition({0, 0.05f, 0});
    q.questDoor2->doorID = 2;
    q.questDoor2->keyID = 2;
    q.questDoor2->locked = true;
    q.questKey3 = PlaceItem(q.items, "questKey3", "Main Door Key", 3, kRightHand, locker,
                            {0.5f, 1.14f, 0.25f}, {0.16f, 0.05f, 0.1f}, "KeyPickup", true)
                      ->gameObject();

    Transform* mainFrame = MakeFrame("questDoor3Frame", rooms.building, {1, 0, -6}, 180);
    q.questDoor3 =
        MakeHingedDoor("questDoor3", mainFrame, {2, 2.5f, 0.1f}, -90, {"DoorOpen", "DoorClose"});
    q.questDoor3->keyID = 3;
    q.questDoor3->locked = true;
    return q;
}

LevelProps BuildLevelProps(const LevelRooms& rooms) {
    LevelProps p;
    // ---- Store room: a zone past its door that gives a hint once.
    GameObject* zone =
        MakeBlock("StoreRoomHint", rooms.east, {3.5f, 1, 0}, {1, 2, 2})->gameObject();
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->SetLayer(Layers::IgnoreRaycast);
    p.storeRoomHint = zone->AddComponent<game::TriggerEvents>();

    // A 3 x 3 sliding puzzle on the south wall at eye height, two moves from solved; solving it
    // opens the hatch beside it.
    Transform* frame = MakeFrame("Puzzle", rooms.east, {4.5f, 1.85f, -5.86f}, 180);
    p.puzzle = frame->gameObject()->AddComponent<game::Puzzle>();
    p.puzzle->randomize = false;
    // Block i's home is slot i; the gap (block 8) stands in slot 6, blocks 6 and 7 one slot
    // to the right of their homes.
    const int startSlot[9] = {0, 1, 2, 3, 4, 5, 7, 8, 6};
    constexpr float kGrid = 0.25f;
    for (int i = 0; i < 9; ++i) {
        int slotIndex = startSlot[i];
        Vector3 local((static_cast<float>(slotIndex % 3) - 1) * kGrid,
                      (1 - static_cast<float>(slotIndex / 3)) * kGrid, 0);
        bool gap = i == 8;
        GameObject* g = gap ? NewObject("PuzzleGap", frame)
                            : LocalBlock("PuzzleBlock" + std::to_string(i), frame, local,
                                         {0.23f, 0.23f, 0.04f}, kInteractableLayer);
        g->transform()->SetLocalPosition(local);
        auto* block = g->AddComponent<game::PuzzleBlock>();
        block->puzzle = p.puzzle;
        block->ID = slotIndex;
        if (!gap) {
            g->SetTag("Interact");
            g->AddComponent<game::InteractCallEvent>()->interactEvent.Bind(block,
                                                                           "PuzzleMoveBlock");
        }
        p.puzzle->blocks.push_back(block);
    }
    p.puzzle->emptyPuzzle = p.puzzle->blocks.back();
    Transform* hatchFrame = MakeFrame("HatchFrame", rooms.east, {6.2f, 1.1f, -5.86f}, 180);
    p.hatch = MakeHingedDoor("Hatch", hatchFrame, {0.5f, 0.5f, 0.04f}, 100,
                             {"HatchOpen", "HatchClose"}, false);
    p.puzzle->SolvedEvent.Bind(p.hatch, "InteractDoor", 0);

    // ---- Classroom: a box that makes a noise when it hits something hard, and a wet-floor
    // sign taken away after a while.
    game::Item* box = PlaceItem(p.items, "NoisyBox", "Cardboard Box", 10, kLeftHand, rooms.west, {},
                                {0.3f, 0.3f, 0.3f}, "BoxPickup", false);
    box->transform()->SetPosition({-8.5f, 0.15f, -3});
    p.noisyBox = box->gameObject();
    box->gameObject()->AddComponent<game::EnemyCall>();
    box->gameObject()->AddComponent<game::CollideEvent>()->collideSound =
        MakeAudioClip("BoxHit", 0.4f);
    GameObject* sign =
        MakeBlock("WetFloorSign", rooms.west, {-4, 0.4f, -5.6f}, {0.4f, 0.8f, 0.2f})->gameObject();
    sign->AddComponent<game::DestroyDelay>()->destroyDelay = 30;
    p.wetFloorSign = sign;

    // ---- The piano: looking at it shows its mission's entry button.
    GameObject* piano =
        MakeFixedBlock("Piano", rooms.west, {-9.2f, 0.6f, 5.3f}, {1.4f, 1.2f, 0.6f})->gameObject();
    piano->SetLayer(kInteractableLayer);
    piano->SetTag("Interact");
    piano->AddComponent<game::MissionPickup>()->musicPick = true;
    return p;
}

}  // namespace scenes
