// The targets of the level's missions: balloons and bottles before the gun stands, the dart
// board and the ball basket before their stands, the basketball hoop just before the basket, the
// lawn of the back garden with its buried props and a station pad, and at the drive's end the
// gate the car opens; then the missions' own parts on the controller's objects (the gun's shot,
// the scoring dart and ball, the car's trigger listener).
#include <string>

#include "gameplay/door.hpp"
#include "gameplay/door_siders.hpp"
#include "gameplay/game_controll.hpp"
#include "missions/basketball_hoop.hpp"
#include "missions/dart.hpp"
#include "missions/gun_script.hpp"
#include "missions/interactable_collision_detect.hpp"
#include "missions/small_ball.hpp"
#include "missions/toy_bullet.hpp"
#include "missions/vehicle_trigger_listener.hpp"
#include "scenes/builder.hpp"
#include "scenes/level.hpp"

namespace scenes {

using namespace platform;

namespace {

// A collider of `size` at `at`, tagged; a trigger when `trigger`.
Collider* Target(const std::string& name, const std::string& tag, Transform* parent, Vector3 at,
                 Vector3 size, bool trigger = false) {
    BoxCollider* c = MakeBlock(name, parent, at, size);
    c->isTrigger = trigger;
    c->gameObject()->SetTag(tag);
    if (trigger) c->gameObject()->SetLayer(Layers::IgnoreRaycast);
    return c;
}

GameObject* Placed(const std::string& name, Transform* parent, Vector3 at, bool active) {
    GameObject* g = NewObject(name, parent, active);
    g->transform()->SetPosition(at);
    return g;
}

// A scoring target tagged "DartBoard" whose first child is the hit effect each hit restarts.
GameObject* Board(const std::string& name, Transform* parent, Vector3 at, Vector3 size) {
    GameObject* board = Target(name, "DartBoard", parent, at, size, true)->gameObject();
    auto* burst =
        Placed(name + "Effect", board->transform(), at, true)->AddComponent<ParticleSystem>();
    burst->duration = 0.5f;
    return board;
}

// Lawn of the back garden: the grid's corner and extent, and how fine it is.
constexpr Vector3 kLawnCorner{-19.8f, -0.02f, -5.9f};
constexpr Vector3 kLawnSize{9.7f, 0, 11.8f};
constexpr int kLawnResolution = 9;
// A buried prop: a 30 cm box hovering 4 cm over the lawn, so it starts sunk in (gravity off)
// and touching nothing.
constexpr float kPropSize = 0.3f;
constexpr float kPropY = 0.19f;
// The drive's gate: across the road past the finish, and its side a little before it.
constexpr Vector3 kGateHinge{16, 0, -13.2f};
constexpr Vector3 kGateSize{2.4f, 1.2f, 0.1f};
constexpr Vector3 kGateSensor{14.5f, 0.6f, -12};
// The toy gun's bullet: 50 g, pushed by an impulse of 1 (20 m/s) from just before the gun.
constexpr float kBulletRadius = 0.03f;
constexpr float kBulletMass = 0.05f;
constexpr float kBulletForce = 1;
constexpr Vector3 kMuzzle{0, 0, 0.25f};
constexpr int kCheckpointsToCollect = 3;

}  // namespace

LevelTargets BuildLevelTargets(const LevelRooms& rooms) {
    LevelTargets t;
    Transform* targets = NewObject("Mission Targets", rooms.world)->transform();

    // ---- Gun: balloons up over the west fence, before the first stand (it looks up 30°); the
    // middle one is where a shot from the stand looking straight on flies.
    const Vector3 balloons[] = {{-19, 3.55f, -2.8f},
                                {-19, 3.1f, -3.4f},
                                {-19, 4, -2.2f},
                                {-19, 3, -2.1f},
                                {-19, 4.1f, -3.5f}};
    for (int i = 0; i < 5; ++i) {
        auto* b = Placed("Balloon" + std::to_string(i), targets, balloons[i], true);
        b->SetTag("ballon");
        b->AddComponent<SphereCollider>()->radius = 0.25f;
        t.balloons.push_back(b);
    }
    // Bottles on a shelf before the second stand, the middle one in its line of fire.
    MakeFixedBlock("BottleShelf", targets, {-18.5f, 0.55f, 3.2f}, {0.4f, 1.1f, 1.8f});
    for (int i = 0; i < 5; ++i) {
        float z = 2.6f + 0.3f * static_cast<float>(i);
        t.bottles.push_back(Target("Bottle" + std::to_string(i), "bottles", targets,
                                   {-18.5f, 1.255f, z}, {0.1f, 0.3f, 0.1f})
                                ->gameObject());
    }

    // ---- Darts: the board on the classroom's south wall, where a dart thrown from its stand
    // (looking 15° up) lands.
    t.dartBoard = Board("DartBoard", rooms.west, {-2.2f, 2.05f, -5.85f}, {0.8f, 0.8f, 0.05f});

    // ---- Balls: the basket on the classroom's north wall ahead of the ball stand, where a
    // ball thrown from the stand meets the wall, and the hoop just before it: a ball stuck in
    // the basket stays inside the hoop until it falls.
    const Vector3 basket{-7.8f, 1.1f, 5.85f};
    const Vector3 hoopAt{-7.8f, 1.1f, 5.65f};
    t.ballBasket = Board("BallBasket", rooms.west, basket, {0.7f, 0.7f, 0.05f});
    GameObject* hoopZone =
        Target("BasketballHoop", "Untagged", rooms.west, hoopAt, {0.6f, 0.6f, 0.3f}, true)
            ->gameObject();
    t.hoop = hoopZone->AddComponent<game::BasketballHoop>();
    for (int i = 0; i < 2; ++i)
        t.hoop->hoops.emplace_back(
            Placed("hoops" + std::to_string(i), hoopZone->transform(), hoopAt, false));
    t.hoop->confetti =
        Placed("confetti", hoopZone->transform(), hoopAt + Vector3(0, 0.5f, 0), false);
    t.hoop->confetti->AddComponent<ParticleSystem>();

    // ---- The back garden's lawn, flat on the ground.
    GameObject* lawn = Placed("Grass", targets, kLawnCorner, true);
    lawn->SetTag("Grass");
    auto* terrain = lawn->AddComponent<Terrain>();
    terrain->size = kLawnSize;
    terrain->resolution = kLawnResolution;
    terrain->heights.assign(kLawnResolution * kLawnResolution, 0.0f);
    lawn->AddComponent<TerrainCollider>();
    // Four props in the garden's south-west corner, off the ways to the mission zones; the last
    // over a station pad, which freezes it again once it falls back after a knock.
    const Vector3 props[] = {{-15.8f, kPropY, -4.6f},
                             {-16.6f, kPropY, -5.0f},
                             {-17.4f, kPropY, -4.4f},
                             {-18.2f, kPropY, -4.8f}};
    for (int i = 0; i < 4; ++i) {
        BoxCollider* c = MakeBlock("Prop" + std::to_string(i), targets, props[i],
                                   {kPropSize, kPropSize, kPropSize});
        c->gameObject()->AddComponent<Rigidbody>();
        t.props.push_back(c->gameObject()->AddComponent<game::InteractableCollisionDetect>());
    }
    Target("Station", "Station", targets, {props[3].x, 0.01f, props[3].z}, {0.8f, 0.02f, 0.8f});

    // ---- The drive's gate, across the road past the finish, swinging away from the car; the
    // car opens it by driving into its side, a trigger the interaction ray passes through.
    Transform* frame = MakeFrame("DriveGateFrame", rooms.yard, kGateHinge, -90);
    t.driveGate =
        MakeHingedDoor("DriveGate", frame, kGateSize, -90, {"GateOpen", "GateClose"}, false);
    t.gateSensor =
        Target("GateSensor", "Interact", rooms.yard, kGateSensor, {0.4f, 1.2f, 2.4f}, true)
            ->gameObject();
    auto* side = t.gateSensor->AddComponent<game::DoorSiders>();
    side->genDoor = t.driveGate;
    return t;
}

void WireLevelTargets(LevelParts& level, game::GameControll* gc) {
    const LevelMissionKit& k = level.missionKit;
    Transform* held = NewObject("Mission Templates", level.rooms.world, false)->transform();

    // ---- The toy gun: its muzzle a little before it, the bullet and its hit effect as
    // templates, and the fire control the controller shows bound to the shot.
    GameObject* gun = gc->gun.get();
    GameObject* muzzle = NewObject("bulletPos", gun->transform());
    muzzle->transform()->SetLocalPosition(kMuzzle);
    Ref<GameObject> particle = MakeTemplate(
        [](Transform* parent) {
            GameObject* g = NewObject("Particle", parent);
            g->AddComponent<ParticleSystem>()->duration = 0.5f;
            return g;
        },
        held);
    Ref<GameObject> bullet = MakeTemplate(
        [particle](Transform* parent) {
            GameObject* b = NewObject("bullet", parent);
            b->AddComponent<SphereCollider>()->radius = kBulletRadius;
            b->AddComponent<Rigidbody>()->mass = kBulletMass;
            b->AddComponent<game::ToyBullet>()->Particle = particle;
            return b;
        },
        held);
    auto* script = gun->AddComponent<game::GunScript>();
    script->bullet = bullet;
    script->bulletForce = kBulletForce;
    script->bulletPos = muzzle->transform();
    script->audio = gun->AddComponent<AudioSource>();
    script->audio->SetClip(MakeAudioClip("ToyGunShot", 0.3f));
    gc->gunButton->GetComponent<Button>()->onClick.Bind(script, "Fire");

    // ---- The first dart and ball score on the boards.
    k.firstDart->AddComponent<game::Dart>();
    k.firstSmallBall->AddComponent<game::SmallBall>();

    // ---- The car's listener, with its counter, confetti and early-finish message on the car's
    // panel.
    Transform* panel = gc->carCanvas->transform();
    auto* listener = k.vehicle->gameObject()->AddComponent<game::VehicleTriggerListener>();
    listener->checkpointToCollect = kCheckpointsToCollect;
    listener->collectedCheckpoints = MakeText("collectedCheckpoints", panel, "0");
    GameObject* confetti = NewObject("emojiConfetti", panel, false);
    confetti->AddComponent<ParticleSystem>();
    listener->emojiConfetti = confetti;
    listener->popupText = MakeTitledPanel("VehicleTriggerListener.popupText", panel,
                                          "Collect all the checkpoints first!");
}

}  // namespace scenes
