/*
 * Builds a play level in code and connects it. BuildLevel calls one builder for each part; each
 * returns pointers to what it made, and these gather in a LevelParts value that later builders and
 * the wiring functions read. The order matters twice over: a builder takes rooms, spawns or wings
 * made before it, and the wiring copies pointers, so it runs only when the parts exist. Scene
 * objects are tied to the game controller in two ways, by plain pointer fields and by operations
 * named as strings on buttons and events. The tease flag changes names, titles and some parts, and
 * leaves out the save game.
 */
#include "scenes/level.hpp"

#include <memory>
#include <string>

#include "ads/show_admob_interstitial_ad.hpp"
#include "ads/show_medium_rectangle.hpp"
#include "gameplay/door.hpp"
#include "gameplay/enemy.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/inventory.hpp"
#include "gameplay/items_database.hpp"
#include "gameplay/player_controller.hpp"
#include "gameplay/trigger_events.hpp"
#include "scenes/builder.hpp"

namespace scenes {

using namespace platform;

namespace {

// Walls are centred at half this height, so they stand with their foot on y 0, the top of the
// floor.
constexpr float kWallHeight = 3.0f;
constexpr float kWallThickness = 0.2f;
// Has to equal the id carried by the tease items that the mission kit places, or this list entry
// would not describe them.
constexpr int kTeaseItemID = 20;
constexpr const char* kStoreRoomHint = "Mom keeps the Locker Key in her Room!";

// The player's references to the interface and to the controller.
void WirePlayer(const LevelParts& level, game::GameControll* gc) {
    // Only pointers are copied, so the interface and the player must both be built before this
    // runs. The player's builder sets the tuning values; what depends on other parts is left for
    // here.
    const LevelInterface& ui = level.ui;
    game::PlayerController* pc = level.player.controller;
    pc->imageStand = ui.imageStand;
    pc->imageCrouch = ui.imageCrouch;
    pc->imageExitHidePlace = ui.imageExitHidePlace;
    pc->gameControll = gc;
    game::Interact* interact = level.player.interact;
    interact->popupTextBg = ui.popupTextBg;
    interact->popupText = ui.popupText;
    interact->interactButton = ui.interactButton;
    interact->interactButton2 = ui.interactButton2;
    interact->interactButton3 = ui.interactButton3;
    interact->interactTarget = ui.interactTarget;
    interact->tease = level.tease;
    level.player.inventory->DropButton = ui.DropButton;
}

// Hands the controller its pointers and clip names. Nothing is checked: a field its builder left
// null is passed on as null.
void WireGameControll(const LevelParts& level, game::GameControll* gc) {
    const LevelInterface& ui = level.ui;
    const LevelQuest& quest = level.quest;
    gc->tease = level.tease;
    gc->hideCursor = true;
    // Matches the "3" that BuildLevelInterface writes into the lives screen at the start; change
    // both together.
    gc->lifeCount = 3;
    gc->player = level.player.controller;
    gc->enemy = level.mother.enemy;
    gc->playerInteract = level.player.interact;
    gc->dangerAmbient = level.dangerAmbient;
    gc->pausePanel = ui.pausePanel;
    gc->gameWinPanel = ui.gameWinPanel;
    gc->gameControllPanel = ui.controls;
    gc->fadeScreen = ui.fadeScreen;
    gc->lifesCountScreen = ui.lifesCountScreen;
    gc->volumeSlider = ui.volumeSlider;
    gc->sensitivitySlider = ui.sensitivitySlider;
    gc->AdLoading = ui.AdLoading;
    gc->questKey = quest.questKey;
    gc->questKey2 = quest.questKey2;
    gc->questKey3 = quest.questKey3;
    gc->questDoor = quest.questDoor;
    gc->questDoor2 = quest.questDoor2;
    gc->questDoor3 = quest.questDoor3;
    gc->smallBallParticle = level.missions.smallBallParticle;
    gc->dartParticle = level.missions.dartParticle;
    // These names must equal the clip names given to the fade screen in BuildLevelInterface. They
    // are plain strings, so the compiler does not notice a mismatch; the same holds for the two
    // blood clips below.
    gc->fadeInAnimName = "FadeIn";
    gc->fadeOutAnimName = "FadeOut";
    gc->bloodScreen = ui.bloodScreen;
    gc->bloodPulsingAnimName = "BloodPulse";
    gc->bloodFadeAnimName = "BloodFade";
    gc->playerSpawnPoint = level.spawns.player;
    gc->enemySpawnPoint = level.spawns.enemy;
    gc->gunButton2 = ui.gunButton2;
    gc->carEnterBtn = ui.carEnterBtn;
    gc->heliEnterBtn = ui.heliEnterBtn;
    gc->musicButton = ui.musicButton;
    gc->dartPanel = ui.dartPanel;
    gc->smallBallPanel = ui.smallBallPanel;
    gc->ColorBookPanel = ui.ColorBookPanel;
    gc->punishPlayerAnimator = level.punishment.punishPlayerAnimator;
    gc->gameOverPanel = ui.gameOverPanel;
}

// The items list of everything that can be taken, and the hint of the store room's zone.
void WireInteractables(const LevelParts& level, game::GameControll* gc) {
    // A reference, so the edits below change the database itself. It needs the database object
    // that BuildLevelPlayer creates.
    std::vector<game::Database>& items = level.player.inventory->database->Items;
    // This assignment replaces the whole list, so an entry added before this point would be lost.
    // The quest's items come first, then the props', then the tease item; the lists in the level
    // parts keep their own copies.
    items = level.quest.items;
    items.insert(items.end(), level.props.items.begin(), level.props.items.end());
    // The tease items the child throws at his parents.
    items.push_back({"Tease Item", kTeaseItemID, {}, 1});
    level.props.storeRoomHint->interactEvent.Bind(gc, "ShowHintPanel", std::string(kStoreRoomHint));
}

// Buttons of the panels, bound to the controller's operations.
void BindLevelButtons(const LevelInterface& ui, game::GameControll* gc) {
    // The operations are named by strings, so renaming one on the controller means changing it
    // here too.
    MakeButton("PauseButton", ui.controls->transform(), gc, "PauseGame");
    // Resume calls the same operation as the pause button, so the controller, not the button,
    // decides which way the pause switches.
    MakeButton("Resume", ui.pausePanel->transform(), gc, "PauseGame");
    MakeButton("Restart", ui.pausePanel->transform(), gc, "Restart");
    MakeButton("Home", ui.pausePanel->transform(), gc, "MainMenuExit", 0);
    MakeButton("Apply", ui.settings->transform(), gc, "ConfigureApply");
    MakeButton("WinRestart", ui.gameWinPanel->transform(), gc, "Restart");
    MakeButton("WinHome", ui.gameWinPanel->transform(), gc, "MainMenuExit", 0);
    MakeButton("GameOverRestart", ui.gameOverPanel->transform(), gc, "Restart");
    MakeButton("GameOverHome", ui.gameOverPanel->transform(), gc, "MainMenuExit", 0);
}

// Each panel shows an interstitial as it opens, as far as its remote switch allows; the pause
// panel shows the medium rectangle too.
void AddPanelAds(const LevelInterface& ui) {
    // One component class serves all three panels; the flag set on each instance tells it which
    // occasion it stands for.
    ui.pausePanel->AddComponent<game::Show_Admob_InterstitialAd>()->Pause = true;
    ui.pausePanel->AddComponent<game::ShowMediumRectangle>();
    ui.gameWinPanel->AddComponent<game::Show_Admob_InterstitialAd>()->Complete = true;
    ui.gameOverPanel->AddComponent<game::Show_Admob_InterstitialAd>()->Fail = true;
}

}  // namespace

// Expects x0 below x1. The wall reaches half a thickness past both ends, which closes corners but
// narrows doorways. For example, -10 to -7.2 gives a centre of -8.6 and a length of 3.0, so it
// really ends at -7.1; the next wall starts at -5.9, leaving 1.2 m clear of a nominal 1.4 m.
void WallAlongX(const std::string& name, Transform* parent, float z, float x0, float x1) {
    MakeFixedBlock(name, parent, {(x0 + x1) / 2, kWallHeight / 2, z},
                   {x1 - x0 + kWallThickness, kWallHeight, kWallThickness});
}
// The same rule as WallAlongX with the axes exchanged. Where two walls share an end coordinate,
// both overrun it by 0.1 m and so fill the corner square.
void WallAlongZ(const std::string& name, Transform* parent, float x, float z0, float z1) {
    MakeFixedBlock(name, parent, {x, kWallHeight / 2, (z0 + z1) / 2},
                   {kWallThickness, kWallHeight, z1 - z0 + kWallThickness});
}

// The collider is a trigger, so it reports bodies without stopping them. The tag tells one zone
// from another, and the layer lies outside the player's interaction mask, so a zone never hides an
// item standing within it.
GameObject* Zone(const std::string& name, const std::string& tag, Transform* parent, Vector3 center,
                 Vector3 size) {
    BoxCollider* c = MakeBlock(name, parent, center, size);
    c->isTrigger = true;
    c->gameObject()->SetTag(tag);
    c->gameObject()->SetLayer(Layers::IgnoreRaycast);
    return c->gameObject();
}

// The point is set with SetPosition, not SetLocalPosition, so it is a world position even under a
// parent.
GameObject* Marker(const std::string& name, Transform* parent, Vector3 at, bool active) {
    GameObject* g = NewObject(name, parent, active);
    g->transform()->SetPosition(at);
    return g;
}

// Lays out the rooms with x to the east and z to the north. The building spans x -10 to 10 and z
// -6 to 6, and the yard lies to the south.
LevelRooms BuildLevelRooms(bool tease) {
    LevelRooms rooms;
    rooms.world = NewObject("Level")->transform();
    // One metre thick and centred at y -0.5, so its top is exactly y 0, the height the walls,
    // zones and spawn points are measured from.
    MakeFixedBlock("Floor", rooms.world, {0, -0.5f, 0}, {40, 1, 40})
        ->gameObject()
        ->SetTag("Ground");

    rooms.building = NewObject(tease ? "House" : "School", rooms.world)->transform();
    Transform* b = rooms.building;
    // The doorway between 7.2 and 5.8 m west leads to the north-west wing.
    WallAlongX("North Wall West", b, 6, -10, -7.2f);
    // Between this wall and the next, x -1 to 1 stays open as the way to Mom's Room. The two south
    // walls leave the same gap at the front.
    WallAlongX("North Wall West Inner", b, 6, -5.8f, -1);
    WallAlongX("North Wall East", b, 6, 1, 10);
    WallAlongX("South Wall West", b, -6, -10, -1);
    WallAlongX("South Wall East", b, -6, 1, 10);
    // The doorway between 3.3 and 4.7 m north leads out to the back garden.
    WallAlongZ("West Wall", b, -10, -6, 3.2f);
    WallAlongZ("West Wall North", b, -10, 4.8f, 6);
    WallAlongZ("East Wall", b, 10, -6, 6);

    // The room objects are given no position of their own here; they only group their contents, so
    // the numbers below read as level coordinates.
    rooms.west = NewObject(tease ? "Living Room" : "Classroom", b)->transform();
    // A table low enough that only a crouched child gets under it.
    MakeFixedBlock("Desk", rooms.west, {-5, 1.2f, 3.5f}, {2, 0.1f, 1.2f});

    rooms.east = NewObject("Store Room", b)->transform();
    // These two walls at x 2 divide the building: the west room takes x -10 to 2 and the store
    // room x 2 to 10, joined by the gap between z -1 and 1.
    WallAlongZ("Store Room Wall South", rooms.east, 2, -6, -1);
    WallAlongZ("Store Room Wall North", rooms.east, 2, 1, 6);

    // Mom's Room, behind the doorway in the middle of the north wall.
    rooms.momsRoom = NewObject("Mom's Room", b)->transform();
    // The room has three sides of its own; the building's north wall at z 6 is its fourth, so
    // moving that wall means moving this room's ends too.
    WallAlongZ("Mom's Room Wall West", rooms.momsRoom, -4, 6, 12);
    // Its east doorway, between 9.3 and 10.7 m north, leads to the laundry.
    WallAlongZ("Mom's Room Wall East", rooms.momsRoom, 4, 6, 9.3f);
    WallAlongZ("Mom's Room Wall East North", rooms.momsRoom, 4, 10.7f, 12);
    WallAlongX("Mom's Room Wall North", rooms.momsRoom, 12, -4, 4);

    rooms.yard = NewObject("Yard", rooms.world)->transform();
    return rooms;
}

LevelMissions BuildLevelMissions(const LevelRooms& rooms) {
    // Each zone is 2 m high and centred at y 1, so it rises from the floor. The dart and ball
    // markers repeat their zone's x and z just above the floor, so a zone and its marker must be
    // moved together.
    LevelMissions m;
    Zone("Dart Zone", "DartTrigger", rooms.west, {-2, 1, -3}, {2, 2, 2});
    m.dartParticle = Marker("dartParticle", rooms.west, {-2, 0.1f, -3});
    Zone("Ball Zone", "SmallBallTrigger", rooms.west, {-8, 1, 2}, {2, 2, 2});
    m.smallBallParticle = Marker("smallBallParticle", rooms.west, {-8, 0.1f, 2});
    Zone("Colour Book Zone", "ColorBookTrigger", rooms.west, {-2, 1, 3.5f}, {2, 2, 2});
    return m;
}

LevelSpawns BuildLevelSpawns(const LevelRooms& rooms) {
    LevelSpawns s;
    // The height is half of the 1.8 m capsule built in BuildLevelPlayer, which puts its feet on
    // the floor. The mother's point lies at floor level instead.
    s.player = Marker("playerSpawnPoint", rooms.world, {-7, 0.9f, -3})->transform();
    s.player->SetRotation(Quaternion::Euler(0, 90, 0));  // facing the room
    // Mom's Room, facing away from the doorway: she starts out of the child's sight, and on
    // this side of every locked door.
    s.enemy = Marker("enemySpawnPoint", rooms.world, {0, 0, 8})->transform();
    return s;
}

LevelInterface BuildLevelInterface(bool tease) {
    LevelInterface ui;
    Transform* canvas = NewObject("Canvas")->transform();
    ui.controls = NewObject("gameControllPanel", canvas);
    Transform* controls = ui.controls->transform();
    // The crouch control, held by the controller as its first `CrouchBtn` (the push-ups).
    Transform* crouchButton = NewObject("CrouchBtn0", controls)->transform();
    // Both pictures sit under the one crouch button, as its standing and crouching faces.
    ui.imageStand = MakeImage("imageStand", crouchButton);
    ui.imageCrouch = MakeImage("imageCrouch", crouchButton);
    ui.imageExitHidePlace = MakeImage("imageExitHidePlace", controls);
    ui.gunButton2 = MakeTitledPanel("gunButton2", controls, "Gun");
    ui.carEnterBtn = MakeTitledPanel("carEnterBtn", controls, "Drive");
    ui.heliEnterBtn = MakeTitledPanel("heliEnterBtn", controls, "Drone");
    ui.dartPanel = MakeTitledPanel("dartPanel", controls, "Darts");
    ui.smallBallPanel = MakeTitledPanel("smallBallPanel", controls, "Balls");
    ui.ColorBookPanel = MakeTitledPanel("ColorBookPanel", controls, "Colour Book");
    ui.musicButton = MakeTitledPanel("musicButton", controls, "Piano");
    // Hidden until the interaction ray finds something, as the drop button until an item is
    // held.
    ui.interactButton = MakeImage("interactButton", controls);
    ui.interactButton2 = MakeImage("interactButton2", controls);
    ui.interactButton3 = MakeImage("interactButton3", controls);
    ui.interactTarget = MakeImage("interactTarget", controls);
    ui.DropButton = MakeImage("DropButton", controls);

    ui.popupTextBg = MakeImagePanel("popupTextBg", canvas);
    ui.popupText = MakeText("popupText", ui.popupTextBg->transform(), "");

    ui.pausePanel = MakeTitledPanel("pausePanel", canvas, "Paused");
    // The settings are a section of the pause panel, so pausing is the one way to reach them.
    ui.settings = MakeTitledPanel("SettingsPanel", ui.pausePanel->transform(), "Settings", true);
    // The ranges bound what the player can choose. WireGameControll passes both sliders to the
    // controller, and the Apply button is placed in the same section.
    ui.volumeSlider = MakeSlider("volumeSlider", ui.settings->transform(), 0, 1);
    ui.sensitivitySlider = MakeSlider("sensitivitySlider", ui.settings->transform(), 10, 300);

    ui.gameWinPanel =
        MakeTitledPanel("gameWinPanel", canvas, tease ? "You may go out!" : "You Escaped!");
    ui.gameOverPanel = MakeTitledPanel("gameOverPanel", canvas, "Game Over");

    GameObject* lives = MakeImagePanel("lifesCountScreen", canvas, false);
    MakeText("LifesCountText", lives->transform(), "3");
    // The clip's length and the time of its key are the same 3.5 s, so that hiding falls at the
    // very end; change them together.
    AnimationClip livesClip = MakeAnimClip("LifesCount", 3.5f);
    livesClip.activeKeys = {{3.5f, false}};  // the screen hides itself when its clip ends
    ui.lifesCountScreen = AddAnimation(lives, {livesClip});

    GameObject* fade = NewObject("fadeScreen", canvas);
    fade->AddComponent<Image>()->color = Color::black();
    ui.fadeScreen = AddAnimation(
        fade, {MakeAnimClip("Fade", 1), MakeAnimClip("FadeIn", 1), MakeAnimClip("FadeOut", 1)});
    // The red starts with alpha 0, so the object is active from the start yet tints nothing.
    GameObject* blood = NewObject("bloodScreen", canvas);
    blood->AddComponent<Image>()->color = Color(0.6f, 0, 0, 0);
    ui.bloodScreen =
        AddAnimation(blood, {MakeAnimClip("BloodPulse", 1, true), MakeAnimClip("BloodFade", 1)});

    // Created inactive, so its text stays unseen until something activates the object.
    ui.AdLoading = NewObject("AdLoading", canvas, false);
    MakeText("AdLoadingText", ui.AdLoading->transform(), "Loading...");
    return ui;
}

// The music starts with the scene and loops at volume 0, so making it heard takes only a rise in
// volume, with no call to start it.
AudioSource* BuildLevelAmbience(const LevelRooms& rooms) {
    auto* danger = NewObject("dangerAmbient", rooms.world)->AddComponent<AudioSource>();
    danger->SetClip(MakeAudioClip("DangerMusic", 30));
    danger->loop = true;
    danger->volume = 0;
    danger->playOnAwake = true;
    return danger;
}

// Builds the child and sets whatever does not depend on other parts; WirePlayer adds the interface
// and the controller later. Needs the player's spawn point.
LevelPlayer BuildLevelPlayer(const LevelSpawns& spawns) {
    GameObject* player = NewObject("player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->transform()->SetPosition(spawns.player->position());
    auto* cc = player->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.35f;
    player->AddComponent<AudioSource>();
    auto* inventory = player->AddComponent<game::Inventory>();
    auto* pc = player->AddComponent<game::PlayerController>();

    GameObject* camera = MakeMainCamera(player->transform())->gameObject();
    // Above a capsule centre at 0.9 m this gives an eye height of 1.6 m. It equals
    // cameraNormalOffset below, so the view does not jump when the controller first applies that
    // offset.
    camera->transform()->SetLocalPosition({0, 0.7f, 0});
    // The camera's clips play on the player, so that the walking clip's two steps call
    // FootStepPlay on the controller beside them.
    AnimationClip walk = MakeAnimClip("CameraWalk", 1, true);
    // The steps fall at a quarter and three quarters of a one-second clip, so they stay half a
    // second apart across the loop as well.
    walk.events = {{0.25f, "FootStepPlay", {}}, {0.75f, "FootStepPlay", {}}};
    Animation* cameraAnim =
        AddAnimation(player, {MakeAnimClip("CameraIdle", 2, true), walk,
                              MakeAnimClip("CameraHit", 1), MakeAnimClip(kCameraBedHit, 1.5f)});
    auto* interact = camera->AddComponent<game::Interact>();
    interact->rayDistance = 2.5f;
    // A mask of just two layers. Things to be used must be on one of them; zones and the player's
    // own body are not, so the ray ignores them.
    interact->interactLayers = LayerBit(kInteractableLayer) | LayerBit(kDoorsLayer);
    interact->interactTag = "Interact";
    interact->inventory = inventory;
    interact->popupMsgs = {"It is locked! Find its key.", "It does not open.",
                           "Nothing useful in here.", "Only old papers...", "Empty!"};

    // Two hands in front of the camera, past the capsule, so a held item never touches it.
    inventory->database = NewObject("database")->AddComponent<game::ItemsDatabase>();
    // The order of the pushes fixes the hand's index: 0 is at x 0.25 and 1 at x -0.25. At 0.5 m
    // ahead, both are 0.15 m beyond the capsule's 0.35 m radius.
    for (int i = 0; i < 2; ++i) {
        GameObject* hand = NewObject("handsPos" + std::to_string(i), camera->transform());
        hand->transform()->SetLocalPosition({i == 0 ? 0.25f : -0.25f, -0.2f, 0.5f});
        AddAnimation(hand, {MakeAnimClip("UseKey", 0.5f), MakeAnimClip("Unlatch", 0.8f)});
        inventory->handsPos.push_back(hand->transform());
    }
    // The first layer is outside the interaction mask and the second inside it: an item on the
    // first cannot be hit by the interaction ray, one on the second can.
    inventory->itemCameraLayerID = Layers::IgnoreRaycast;
    inventory->itemLayerID = kInteractableLayer;

    pc->walkSpeed = 3;
    pc->crouchSpeed = 1.5f;
    pc->cameraTransform = camera->transform();
    pc->cameraAnimation = cameraAnim;
    // These three must match the names of the clips added to the player above.
    pc->cameraHitAnimName = "CameraHit";
    pc->cameraIdleAnimName = "CameraIdle";
    pc->cameraMoveAnimName = "CameraWalk";
    pc->normalHeight = 1.8f;
    // Has to stay below the underside of the desk in the west room, 1.2 - 0.05 = 1.15 m, while the
    // normal 1.8 m stays above it; otherwise the desk would no longer tell crouching from
    // standing.
    pc->crouchHeight = 1.0f;
    pc->cameraNormalOffset = 0.7f;
    // The camera drops 0.8 m, from 0.7 to -0.1, just as much as the capsule shrinks from 1.8 to
    // 1.0.
    pc->cameraCrouchOffset = -0.1f;
    // The player's own layer is taken out, so a check for obstacles does not hit his own capsule.
    pc->obstacleLayers = Physics::DefaultRaycastLayers & ~LayerBit(kPlayerLayer);
    pc->legsFixTime = 3;
    pc->footSteps = {MakeAudioClip("Step0", 0.3f), MakeAudioClip("Step1", 0.3f),
                     MakeAudioClip("Step2", 0.3f)};
    pc->legBreakSound = MakeAudioClip("LegBreak", 1);
    pc->playerInteract = interact;
    // Filled by position, so the order must follow the fields of LevelPlayer.
    return {pc, interact, inventory};
}

// Placed in the yard, 10 m south of the front wall and still on the floor, which ends at z -20.
// BuildLevel drops the returned pointer, so a script has to find the agent by its name.
NavMeshAgent* BuildLevelTestAgent(const LevelRooms& rooms) {
    GameObject* g = NewObject("navTestAgent", rooms.yard, false);
    g->transform()->SetPosition({0, 0, -16});
    return g->AddComponent<NavMeshAgent>();
}

void BakeLevelNavigation(const LevelSpawns& spawns) {
    NavMeshBuildSettings settings;
    // Both starts are seeds, so the ground around each is kept even if the two areas are not
    // connected.
    settings.seeds = {spawns.player->position(), spawns.enemy->position()};
    NavMesh::Bake(settings);
}

void BuildLevel(bool tease) {
    // The parts, in scene order (which is also the order their components wake in).
    LevelParts level;
    level.tease = tease;
    level.rooms = BuildLevelRooms(tease);
    level.quest = BuildLevelQuest(level.rooms);
    level.props = BuildLevelProps(level.rooms);
    level.missions = BuildLevelMissions(level.rooms);
    level.targets = BuildLevelTargets(level.rooms);
    // Must come before the mother, the player and the bake, which all read these points.
    level.spawns = BuildLevelSpawns(level.rooms);
    level.ui = BuildLevelInterface(tease);
    level.punishment = BuildLevelPunishment(level.rooms);
    level.missionKit = BuildLevelMissionKit(level.rooms);
    level.dangerAmbient = BuildLevelAmbience(level.rooms);
    level.mother = BuildLevelMother(level.spawns);
    level.player = BuildLevelPlayer(level.spawns);
    // The wings come before the hiding places, since one of the beds stands in the north-west
    // wing.
    level.wings = BuildLevelWings(level.rooms, tease);
    level.hidePlaces = BuildLevelHidePlaces(level.rooms, level.wings);
    level.patrol = BuildLevelPatrol(level.rooms, tease);
    auto* gc = NewObject("GameControll")->AddComponent<game::GameControll>();
    BuildLevelTestAgent(level.rooms);
    // Comes after all the builders above, so that the walls and furniture they placed are there to
    // be baked.
    BakeLevelNavigation(level.spawns);

    // The wiring, once every part exists.
    WirePlayer(level, gc);
    WireGameControll(level, gc);
    WireInteractables(level, gc);
    WireMother(level);
    BindLevelButtons(level.ui, gc);
    AddPanelAds(level.ui);
    WireLevelMissions(level, gc);
    WireLevelTargets(level, gc);
    // Runs last, so the save game meets a level that is already wired. Tease mode skips it and so
    // gets no save manager.
    if (!tease) BuildLevelSave(level, gc);
}

}  // namespace scenes
