// The play levels "School Env" and "Tease": one layout of simple boxes, built with the
// game controller, the player with his camera, the mother and the mission zones.
//
// The level is built part by part, each part a function that returns what it made; the
// controllers are wired to those parts once, at the end. A new part of the level (its
// interactables, the mother's patrol, the punishment's places, a mission's props, the save
// game) gets a struct and a function of its own here, is called from BuildLevel in its place
// in the scene order, and hands its objects to the wiring.
#pragma once

#include <string>
#include <vector>

#include "gameplay/database.hpp"
#include "platform/platform.hpp"

namespace game {
class BasketballHoop;
class CompleteGame;
class Door;
class Enemy;
class HidePlace;
class GameControll;
class InteractableCollisionDetect;
class Interact;
class Inventory;
class Item;
class ItemsDatabase;
class Lock;
class PlayerController;
class Puzzle;
class TriggerEvents;
}  // namespace game

namespace scenes {

/// Layers of the levels' objects.
inline constexpr int kPlayerLayer = 8;
/// What the interaction ray can hit: things to take and use, and the sides of doors.
inline constexpr int kInteractableLayer = 9;
inline constexpr int kDoorsLayer = 10;

/// Fills the scene being built with a level; `tease` picks the tease mode.
void BuildLevel(bool tease);

/// The ground, the building with its two rooms, and the yard in front.
struct LevelRooms {
    platform::Transform* world = nullptr;  // "Level", the root of every fixed level object
    platform::Transform* building = nullptr;
    platform::Transform* west = nullptr;      // the classroom, or the living room in tease mode
    platform::Transform* east = nullptr;      // the store room
    platform::Transform* momsRoom = nullptr;  // north of the building, through its north wall
    platform::Transform* yard = nullptr;
};
LevelRooms BuildLevelRooms(bool tease);

/// The quest (level_quest.cpp): key 1 in the study table's drawer opens the store room's door;
/// key 2 in the cupboard drawer of Mom's Room, held by a latch that the tool on her shelf
/// opens, opens the locker in the store room; key 3 in the locker opens the main door.
struct LevelQuest {
    platform::GameObject* questKey = nullptr;
    platform::GameObject* questKey2 = nullptr;
    platform::GameObject* questKey3 = nullptr;
    game::Door* questDoor = nullptr;
    game::Door* questDoor2 = nullptr;
    game::Door* questDoor3 = nullptr;
    game::Door* studyTableDrawer = nullptr;
    game::Door* cupboardDrawer = nullptr;
    game::Lock* cupboardLatch = nullptr;
    platform::GameObject* latchTool = nullptr;
    /// Entries of the items list for the items placed.
    std::vector<game::Database> items;
};
LevelQuest BuildLevelQuest(const LevelRooms& rooms);

/// The props (level_quest.cpp): the store room's hint zone, its sliding puzzle and the hatch
/// the puzzle opens, in the classroom a noisy box and a wet-floor sign taken away later, and
/// the piano, whose pickup shows its button when looked at.
struct LevelProps {
    game::TriggerEvents* storeRoomHint = nullptr;
    game::Puzzle* puzzle = nullptr;
    game::Door* hatch = nullptr;
    platform::GameObject* noisyBox = nullptr;
    platform::GameObject* wetFloorSign = nullptr;
    std::vector<game::Database> items;
};
LevelProps BuildLevelProps(const LevelRooms& rooms);

/// The mission zones (triggers tagged for each mission) and the markers over them.
struct LevelMissions {
    platform::GameObject* dartParticle = nullptr;
    platform::GameObject* smallBallParticle = nullptr;
};
LevelMissions BuildLevelMissions(const LevelRooms& rooms);

/// The missions' targets (level_targets.cpp): balloons and bottles for the gun, the dart board
/// and the ball basket ("DartBoard" triggers, each with its effect child), the hoop just before the
/// basket, and the back garden's lawn ("Grass") with its buried props and "Station" pad.
struct LevelTargets {
    std::vector<platform::GameObject*> balloons;
    std::vector<platform::GameObject*> bottles;
    platform::GameObject* dartBoard = nullptr;
    platform::GameObject* ballBasket = nullptr;
    game::BasketballHoop* hoop = nullptr;
    std::vector<game::InteractableCollisionDetect*> props;
    /// The gate across the drive's end, and its side that the car opens it from.
    game::Door* driveGate = nullptr;
    platform::GameObject* gateSensor = nullptr;
};
LevelTargets BuildLevelTargets(const LevelRooms& rooms);

/// Where the child and the mother start, and return to after a catch.
struct LevelSpawns {
    platform::Transform* player = nullptr;
    platform::Transform* enemy = nullptr;
};
LevelSpawns BuildLevelSpawns(const LevelRooms& rooms);

/// The level's interface: touch controls, mission buttons, the popup line, the pause, win and
/// game-over panels, the lives screen and the screen effects.
struct LevelInterface {
    platform::GameObject* controls = nullptr;  // "gameControllPanel"
    platform::Image* imageStand = nullptr;
    platform::Image* imageCrouch = nullptr;
    platform::Image* imageExitHidePlace = nullptr;
    platform::GameObject* gunButton2 = nullptr;
    platform::GameObject* carEnterBtn = nullptr;
    platform::GameObject* heliEnterBtn = nullptr;
    platform::GameObject* dartPanel = nullptr;
    platform::GameObject* smallBallPanel = nullptr;
    platform::GameObject* ColorBookPanel = nullptr;
    platform::GameObject* musicButton = nullptr;
    // The interaction's touch buttons (generic, pick-up, dart pick-up), its crosshair and the
    // inventory's drop button.
    platform::Image* interactButton = nullptr;
    platform::Image* interactButton2 = nullptr;
    platform::Image* interactButton3 = nullptr;
    platform::Image* interactTarget = nullptr;
    platform::Image* DropButton = nullptr;
    platform::GameObject* popupTextBg = nullptr;
    platform::Text* popupText = nullptr;
    platform::GameObject* pausePanel = nullptr;
    platform::GameObject* settings = nullptr;  // a section of the pause panel
    platform::Slider* volumeSlider = nullptr;
    platform::Slider* sensitivitySlider = nullptr;
    platform::GameObject* gameWinPanel = nullptr;
    platform::GameObject* gameOverPanel = nullptr;
    platform::Animation* lifesCountScreen = nullptr;
    platform::Animation* fadeScreen = nullptr;
    platform::Animation* bloodScreen = nullptr;
    platform::GameObject* AdLoading = nullptr;
};
LevelInterface BuildLevelInterface(bool tease);

/// The punishment's set-ups (level_missions.cpp), inactive until one is drawn: 0 the child's
/// figure doing push-ups before its own camera; 1 to 3 seven dirt marks each (by the main door,
/// in the store room, in the west room) under the tool that wipes them (`cloth`, `sponge`,
/// `bloom`); a stand for each; and the mother figure that yells, with her clips.
struct LevelPunishment {
    platform::Animator* punishPlayerAnimator = nullptr;
    std::vector<platform::GameObject*> PunishmentScene;
    std::vector<platform::Transform*> punishmentPlayerPos;
    platform::GameObject* cloth = nullptr;
    platform::GameObject* sponge = nullptr;
    platform::GameObject* bloom = nullptr;
    platform::Animator* punishMother = nullptr;
    platform::AudioSource* punishAudioSource = nullptr;
    std::vector<platform::AudioClipRef> punishAudios;
};
LevelPunishment BuildLevelPunishment(const LevelRooms& rooms);

/// The missions' places (level_missions.cpp): the back garden west of the classroom, through
/// the doorway in its west wall and fenced all round, with the car, drone and gun zones and
/// their pickups (the car, "vehicle", is the car kit's, kinematic while parked); the two gun
/// stands in the garden; the ball and dart stands in their corners with the first ball and
/// dart (bodies); the drive's start, the car's spawn and its checkpoints and finish in the
/// front yard ("carPickups"); the car camera; the goal zone just past the main door; and the
/// tease items (items of id 20 that react on the mother).
struct LevelMissionKit {
    platform::Transform* garden = nullptr;
    std::vector<platform::Transform*> gunPlayerPos;
    platform::Transform* smallBallPlayerPos = nullptr;
    platform::Transform* dartPlayerPos = nullptr;
    platform::GameObject* firstSmallBall = nullptr;
    platform::GameObject* firstDart = nullptr;
    platform::CarController* vehicle = nullptr;
    platform::GameObject* carCam = nullptr;
    platform::Transform* carStartPos = nullptr;
    platform::Transform* carSpawnPos = nullptr;
    platform::GameObject* carPickups = nullptr;
    game::CompleteGame* goal = nullptr;
    std::vector<game::Item*> teaseItems;
};
LevelMissionKit BuildLevelMissionKit(const LevelRooms& rooms);

/// The danger music, louder as the mother comes near.
platform::AudioSource* BuildLevelAmbience(const LevelRooms& rooms);

/// The mother (level_mother.cpp), at her spawn point: her head at 1.6 m, her navigation
/// agent, her animator (idle and walk by "Magnitude", footsteps calling `FootStepPlay`, a
/// look-around while "Patrol", the strikes chosen by "HitID" on "HitPlayer" calling
/// `PlayAnimationSound` at the blow, the "Hit" reaction), her audio source, a kinematic body
/// (so she meets trigger zones and thrown things), her look-at control and her tuning.
struct LevelMother {
    game::Enemy* enemy = nullptr;
    platform::NavMeshAgent* agent = nullptr;
    platform::Animator* animator = nullptr;
};
LevelMother BuildLevelMother(const LevelSpawns& spawns);

/// The rooms north of the building beside Mom's Room (level_mother.cpp): the laundry in the
/// east, through her room's east doorway, and in the west, through the classroom's north
/// doorway, the living room of "School Env" or the child's bedroom in "Tease".
struct LevelWings {
    platform::Transform* laundry = nullptr;
    game::Door* laundryDoor = nullptr;  // locked; only the mother opens it
    platform::Transform* northWest = nullptr;
};
LevelWings BuildLevelWings(const LevelRooms& rooms, bool tease);

/// The hiding places (level_mother.cpp): a bed in Mom's Room, a bed in the north-west wing and
/// a toy chest in the west room, each entered with the interaction button.
struct LevelHidePlaces {
    std::vector<game::HidePlace*> places;
};
LevelHidePlaces BuildLevelHidePlaces(const LevelRooms& rooms, const LevelWings& wings);

/// The mother's patrol (level_mother.cpp): the waypoints "wayPoints0".."wayPoints8" on the
/// floor (0 never visited; 1 to 5 about the rooms; 6 the laundry, 7 Mom's Room, 8 the living
/// room), and the "Outside" zone over the yard.
struct LevelPatrol {
    std::vector<platform::Transform*> wayPoints;
};
LevelPatrol BuildLevelPatrol(const LevelRooms& rooms, bool tease);

/// The child with his camera, the interaction ray on it, and his hands in front of it.
struct LevelPlayer {
    game::PlayerController* controller = nullptr;
    game::Interact* interact = nullptr;
    game::Inventory* inventory = nullptr;
};
LevelPlayer BuildLevelPlayer(const LevelSpawns& spawns);

struct LevelParts;
/// The save game (level_save.cpp), escape mode only: the save manager on the controller's
/// object, the numbers and kinds of the saved objects, and the pause panel's "Save and Exit".
void BuildLevelSave(const LevelParts& level, game::GameControll* gc);

// ---- The kit of the level's openables (level_quest.cpp), also used by the tests' fixtures.

/// A box collider of `size` at `local` under `parent`, on `layer` (the placement of a part
/// of a turned frame).
platform::GameObject* LocalBlock(const std::string& name, platform::Transform* parent,
                                 platform::Vector3 local, platform::Vector3 size,
                                 int layer = platform::Layers::Default);
/// A fixed part of a piece of furniture: a LocalBlock marked navigation-static, so agents
/// walk round it.
platform::GameObject* Furniture(const std::string& name, platform::Transform* parent,
                                platform::Vector3 local, platform::Vector3 size,
                                int layer = platform::Layers::Default);
/// An object frame at `at`, turned by `yaw` degrees about the vertical: the parent whose local
/// axes the door and drawer clips move along.
platform::Transform* MakeFrame(const std::string& name, platform::Transform* parent,
                               platform::Vector3 at, float yaw);
/// The sounds of an openable: opened, closed, and tried while shut.
struct DoorSounds {
    const char* open;
    const char* close;
    const char* tried = "DoorLocked";
};
/// A door `name` of `size` (width along the frame's x, height, thickness) whose hinge is the
/// frame's origin, with clips "OpenA", "OpenB", "CloseA", "CloseB" and "TryOpen"; side A is the
/// leaf's half towards the frame's -z. Opened from side A it turns by `openAYaw` degrees
/// (negative: away from side A), from side B the other way. Without `clickable` its leaf has
/// no sides: only a call opens it.
game::Door* MakeHingedDoor(const std::string& name, platform::Transform* frame,
                           platform::Vector3 size, float openAYaw, DoorSounds sounds,
                           bool clickable = true);
/// A drawer `name` (not a door) that slides `travel` metres out along the frame's -z: a front
/// of `front` (width, height, thickness) whose outer half is side A, and a tray `depth` deep
/// behind it that also works the drawer; what it holds is put under the returned drawer.
game::Door* MakeDrawer(const std::string& name, platform::Transform* frame, platform::Vector3 front,
                       float depth, float travel);

/// An inactive navigation agent in the yard, "navTestAgent", that a script wakes and sends
/// across the level (the runner's `walk`), to see the navigation mesh at work.
platform::NavMeshAgent* BuildLevelTestAgent(const LevelRooms& rooms);

/// Bakes the level's navigation mesh, keeping what can be reached from the spawn points.
void BakeLevelNavigation(const LevelSpawns& spawns);

/// A wall of the level, full height, along x (at z) or along z (at x) between two coordinates.
void WallAlongX(const std::string& name, platform::Transform* parent, float z, float x0, float x1);
void WallAlongZ(const std::string& name, platform::Transform* parent, float x, float z0, float z1);
/// A trigger zone tagged `tag` that rays pass through.
platform::GameObject* Zone(const std::string& name, const std::string& tag,
                           platform::Transform* parent, platform::Vector3 center,
                           platform::Vector3 size);
/// An empty object at `at`.
platform::GameObject* Marker(const std::string& name, platform::Transform* parent,
                             platform::Vector3 at, bool active = true);

/// The child's camera clip when the mother finds him under a bed.
inline constexpr const char* kCameraBedHit = "CameraBedHit";
/// An item `name` of `size` at `local` under `parent`, on the interactable layer, with a body
/// (kinematic when asked) and its pickup sound; its entry for the items list goes to `items`.
game::Item* PlaceItem(std::vector<game::Database>& items, const std::string& name,
                      const std::string& itemName, int id, int hand, platform::Transform* parent,
                      platform::Vector3 local, platform::Vector3 size, const std::string& sound,
                      bool kinematic);

/// Everything the parts made, in the order they are built; the wiring reads it.
struct LevelParts {
    bool tease = false;
    LevelRooms rooms;
    LevelQuest quest;
    LevelProps props;
    LevelMissions missions;
    LevelTargets targets;
    LevelSpawns spawns;
    LevelInterface ui;
    LevelPunishment punishment;
    LevelMissionKit missionKit;
    platform::AudioSource* dangerAmbient = nullptr;
    LevelMother mother;
    LevelPlayer player;
    LevelWings wings;
    LevelHidePlaces hidePlaces;
    LevelPatrol patrol;
};

/// The mother's references to the child and her patrol, once every part exists.
void WireMother(const LevelParts& level);
/// The controller's missions, ad breaks, hints and punishment, with their interface: the entry
/// buttons, the gun in view with its buttons, the hold point and the drop buttons, the car's
/// controls, the walking touch controls with the track pad, the hint button and the quest
/// markers, the ad-break panel, the mission pointer, the wipe button, the progress slider with
/// the skip button (level_missions.cpp).
void WireLevelMissions(LevelParts& level, game::GameControll* gc);
/// The missions' own parts on the controller's objects (level_targets.cpp): the gun's muzzle,
/// bullet and shot bound to the fire control, the first dart and ball that score on the
/// boards, and the car's trigger listener with its counter, confetti and early-finish message.
void WireLevelTargets(LevelParts& level, game::GameControll* gc);

}  // namespace scenes
