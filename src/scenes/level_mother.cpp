// The mother and her part of the level: her body, senses and clips, the two rooms beside
// Mom's Room that her patrol announces, the beds and the chest the child hides in, and her
// waypoints.
#include <memory>
#include <string>

#include "gameplay/door.hpp"
#include "gameplay/enemy.hpp"
#include "gameplay/hide_place.hpp"
#include "gameplay/ik_control.hpp"
#include "gameplay/interact_call_event.hpp"
#include "gameplay/player_controller.hpp"
#include "scenes/builder.hpp"
#include "scenes/level.hpp"

namespace scenes {

using namespace platform;

namespace {

// Her eyes, above her feet (her pivot).
constexpr float kHeadHeight = 1.6f;
// An item id that no item of the level has.
constexpr int kNoKey = -100;
// Where the child's pivot stands when he stands on the floor.
constexpr float kStandingPivot = 0.9f;

// The mother's animator controller. Beds choose their strike by "HitID" 1 and 2; the open and
// chest catches strike with 0. Every strike and the hit reaction go back to idle at their end.
std::shared_ptr<AnimatorController> MotherAnimatorController() {
    using Mode = AnimatorCondition::Mode;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 2, true);
    c->AddState("Walk", 1, true).clip.events = {{0.3f, "FootStepPlay", {}},
                                                {0.8f, "FootStepPlay", {}}};
    c->AddState("LookAround", 3, true);
    c->AddState("Hit", 0.8f, false).next = "Idle";
    c->AddTransition("Idle", "Walk", {{Mode::Greater, "Magnitude", 0.1f}});
    c->AddTransition("Walk", "Idle", {{Mode::Less, "Magnitude", 0.1f}});
    c->AddTransition("LookAround", "Idle", {{Mode::IfNot, "Patrol", 0}});
    c->AddAnyStateTransition("LookAround", {{Mode::If, "Patrol", 0}});
    const char* strikes[] = {"Strike", "StrikeBed1", "StrikeBed2"};
    for (int id = 0; id < 3; ++id) {
        AnimatorControllerState& strike = c->AddState(strikes[id], 1.2f, false);
        strike.clip.events = {{0.6f, "PlayAnimationSound", {}}};
        strike.next = "Idle";
        c->AddAnyStateTransition(strikes[id], {{Mode::If, "HitPlayer", 0},
                                               {Mode::Equals, "HitID", static_cast<float>(id)}});
    }
    return c;
}

// A marker object at `at` facing `yaw` degrees.
Transform* Spot(const std::string& name, Transform* parent, Vector3 at, float yaw) {
    Transform* t = Marker(name, parent, at)->transform();
    t->SetRotation(Quaternion::Euler(0, yaw, 0));
    return t;
}

// The place's own markers, in front of it along its frame's +z: the child goes in at the
// frame's centre (`inside` metres up) and comes out in front, where the mother stands to search.
game::HidePlace* NewHidePlace(Transform* frame, game::HidePlace::HidePlaceType type, float inside,
                              float front) {
    auto* place = frame->gameObject()->AddComponent<game::HidePlace>();
    place->hidePlaceType = type;
    Vector3 at = frame->position();
    Vector3 out = frame->TransformPoint({0, 0, front});
    float yaw = frame->eulerAngles().y;
    place->enterPlace = Spot("enterPlace", frame, at + Vector3(0, inside, 0), yaw);
    place->outPlace = Spot("outPlace", frame, out + Vector3(0, kStandingPivot, 0), yaw);
    place->enemyPosition = Spot("enemyPosition", frame, out, yaw + 180);
    // Inside he may look about the room in front of him, but not behind.
    place->clampCameraX = {-70, 70};
    place->clampCameraY = {-30, 40};
    place->hideSound = MakeAudioClip("HideRustle", 0.6f);
    place->unhideSound = MakeAudioClip("UnhideRustle", 0.6f);
    return place;
}

// What the child aims at to hide: a part of the place, whose "Interact" enters it.
void HideTarget(GameObject* part, game::HidePlace* place) {
    part->SetTag("Interact");
    part->AddComponent<game::InteractCallEvent>()->interactEvent.Bind(place, "Interact");
}

// A bed 2 m long along its frame's x, whose long side (the frame's +z) faces the room; the
// child crawls under its top.
game::HidePlace* Bed(const std::string& name, Transform* parent, Vector3 at, float yaw,
                     int strike) {
    Transform* frame = MakeFrame(name, parent, at, yaw);
    GameObject* top = Furniture("BedTop", frame, {0, 0.55f, 0}, {2, 0.2f, 1}, kInteractableLayer);
    for (float x : {-0.95f, 0.95f})
        for (float z : {-0.45f, 0.45f})
            Furniture("BedLeg", frame, {x, 0.225f, z}, {0.1f, 0.45f, 0.1f});
    game::HidePlace* place = NewHidePlace(frame, game::HidePlace::HidePlaceType::bed, 0.5f, 1.2f);
    place->enemyAnimationState = strike;
    place->cameraAnimationName = kCameraBedHit;
    HideTarget(top, place);
    return place;
}

// A toy chest whose lid lifts at its back edge; the child climbs in.
game::HidePlace* Chest(const std::string& name, Transform* parent, Vector3 at, float yaw) {
    Transform* frame = MakeFrame(name, parent, at, yaw);
    GameObject* body =
        Furniture("ChestBody", frame, {0, 0.28f, 0}, {1, 0.56f, 0.6f}, kInteractableLayer);
    GameObject* hinge = NewObject("Lid", frame);
    hinge->transform()->SetLocalPosition({0, 0.56f, -0.3f});
    LocalBlock("LidBoard", hinge->transform(), {0, 0.02f, 0.3f}, {1, 0.04f, 0.6f});
    auto lift = [](const std::string& clip, std::vector<CurveKey<Quaternion>> keys) {
        AnimationClip c = MakeAnimClip(clip, keys.back().time);
        TransformCurve curve;
        curve.path = "Lid";
        curve.rotation = std::move(keys);
        c.curves.push_back(curve);
        return c;
    };
    Quaternion shut = Quaternion::identity(), open = Quaternion::Euler(-80, 0, 0);
    Animation* clips =
        AddAnimation(frame->gameObject(), {lift("ChestHide", {{0, shut}, {0.4f, open}, {1, shut}}),
                                           lift("ChestUnhide", {{0, shut}, {0.6f, open}})});
    game::HidePlace* place = NewHidePlace(frame, game::HidePlace::HidePlaceType::chest, 0.6f, 1.0f);
    place->hidePlaceAnimation = clips;
    place->hidePlaceHideAnimationName = "ChestHide";
    place->hidePlaceUnhideAnimationName = "ChestUnhide";
    HideTarget(body, place);
    return place;
}

}  // namespace

LevelMother BuildLevelMother(const LevelSpawns& spawns) {
    GameObject* mother = NewObject("enemy");
    mother->SetTag("Enemy");
    mother->transform()->SetPosition(spawns.enemy->position());
    mother->transform()->SetRotation(spawns.enemy->rotation());
    auto* body = mother->AddComponent<CapsuleCollider>();
    body->height = 1.7f;
    body->radius = 0.3f;
    body->center = {0, 0.85f, 0};
    // A body, so she meets trigger zones; her agent moves her, never the physics.
    mother->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* head = NewObject("head", mother->transform());
    head->transform()->SetLocalPosition({0, kHeadHeight, 0});

    LevelMother m;
    m.agent = mother->AddComponent<NavMeshAgent>();
    m.agent->stoppingDistance = 0.5f;
    m.animator = mother->AddComponent<Animator>();
    m.animator->runtimeAnimatorController = MotherAnimatorController();
    mother->AddComponent<AudioSource>();
    mother->AddComponent<game::IKControl>();
    game::Enemy* e = m.enemy = mother->AddComponent<game::Enemy>();
    e->head = head->transform();
    e->doorsLayer = LayerBit(kDoorsLayer);
    e->seeDistance = 15;
    e->enemyFOV = {0, 60};
    e->closeDistance = 5;
    e->lostTime = 5;
    e->patrolTime = 4;
    e->walkSpeed = 1.8f;
    e->footSteps = {MakeAudioClip("MomStep0", 0.3f), MakeAudioClip("MomStep1", 0.3f),
                    MakeAudioClip("MomStep2", 0.3f)};
    e->catchSound = MakeAudioClip("MomCatch", 1);
    e->hitSound = MakeAudioClip("MomHit", 0.5f);
    e->wayPointWaitTime = 3;
    e->playerLookSpeed = 180;
    e->catchDistance = 1.5f;
    return m;
}

LevelWings BuildLevelWings(const LevelRooms& rooms, bool tease) {
    LevelWings w;
    w.laundry = NewObject("Laundry", rooms.building)->transform();
    WallAlongX("Laundry Wall North", w.laundry, 12, 4, 10);
    WallAlongZ("Laundry Wall East", w.laundry, 10, 6, 12);
    // Its door from Mom's Room is locked, and no key of the level opens it: the child gets in
    // once the mother has been there (she unlocks the doors she walks into).
    Transform* frame = MakeFrame("laundryDoorFrame", rooms.momsRoom, {4, 0, 10.7f}, 90);
    w.laundryDoor =
        MakeHingedDoor("laundryDoor", frame, {1.4f, 2.5f, 0.1f}, -90, {"DoorOpen", "DoorClose"});
    w.laundryDoor->locked = true;
    w.laundryDoor->keyID = kNoKey;
    Furniture("WashingMachine", w.laundry, {9.4f, 0.45f, 11.4f}, {0.8f, 0.9f, 0.8f});
    Furniture("Dryer", w.laundry, {8.4f, 0.45f, 11.4f}, {0.8f, 0.9f, 0.8f});

    w.northWest = NewObject(tease ? "Bedroom" : "Living Room", rooms.building)->transform();
    WallAlongX("North West Wall North", w.northWest, 12, -10, -4);
    WallAlongZ("North West Wall West", w.northWest, -10, 6, 12);
    Furniture("Sofa", w.northWest, {-6.5f, 0.4f, 11.4f}, {2.2f, 0.8f, 0.8f});
    return w;
}

LevelHidePlaces BuildLevelHidePlaces(const LevelRooms& rooms, const LevelWings& wings) {
    LevelHidePlaces h;
    // Beds lie along the west walls, their long side to the room (their frame's +z east).
    h.places.push_back(Bed("MomBed", rooms.momsRoom, {-3.4f, 0, 9}, 90, 1));
    h.places.push_back(Bed("WingBed", wings.northWest, {-9.4f, 0, 9}, 90, 2));
    h.places.push_back(Chest("ToyChest", rooms.west, {-9.6f, 0, -1}, 90));
    return h;
}

LevelPatrol BuildLevelPatrol(const LevelRooms& rooms, bool tease) {
    LevelPatrol p;
    Transform* root = NewObject("wayPoints", rooms.world)->transform();
    const Vector3 points[] = {
        {0, 0, 8},      // 0: her spawn, never a target
        {-4, 0, 0},     // 1: the west room
        {-6, 0, 2.5f},  // 2: by the desk
        {0, 0, 2.5f},   // 3: the west room, before Mom's Room
        {-2, 0, 8},     // 4: Mom's Room, by the door
        {-1, 0, -3},    // 5: the west room, before the main door
        {7, 0, 9},      // 6: the laundry
        {0.5f, 0, 9},   // 7: Mom's Room
        // 8: the living room (the west room in tease mode)
        tease ? Vector3(-5, 0, 1) : Vector3(-6.5f, 0, 9.5f),
    };
    for (size_t i = 0; i < std::size(points); ++i)
        p.wayPoints.push_back(
            Marker("wayPoints" + std::to_string(i), root, points[i])->transform());
    // The yard in front of the building.
    Zone("Outside", "Outside", rooms.yard, {0, 1, -13}, {20, 2, 12});
    return p;
}

void WireMother(const LevelParts& level) {
    game::Enemy* e = level.mother.enemy;
    e->player = level.player.controller;
    for (Transform* t : level.patrol.wayPoints)
        e->wayPoints.push_back(t);
}

}  // namespace scenes
