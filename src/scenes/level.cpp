#include "scenes/level.hpp"

#include <memory>
#include <string>

#include "gameplay/door.hpp"
#include "gameplay/enemy.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/inventory.hpp"
#include "gameplay/player_controller.hpp"
#include "scenes/builder.hpp"

namespace scenes {

using namespace platform;

namespace {

constexpr float kWallHeight = 3.0f;
constexpr float kWallThickness = 0.2f;

BoxCollider* Block(const std::string& name, Transform* parent, Vector3 center, Vector3 size) {
    GameObject* g = NewObject(name, parent);
    g->transform()->SetPosition(center);
    g->AddComponent<BoxCollider>()->size = size;
    return g->GetComponent<BoxCollider>();
}

// A wall along x (at z) or along z (at x) between two coordinates, full height.
void WallAlongX(const std::string& name, Transform* parent, float z, float x0, float x1) {
    Block(name, parent, {(x0 + x1) / 2, kWallHeight / 2, z},
          {x1 - x0 + kWallThickness, kWallHeight, kWallThickness});
}
void WallAlongZ(const std::string& name, Transform* parent, float x, float z0, float z1) {
    Block(name, parent, {x, kWallHeight / 2, (z0 + z1) / 2},
          {kWallThickness, kWallHeight, z1 - z0 + kWallThickness});
}

GameObject* Zone(const std::string& name, const std::string& tag, Transform* parent, Vector3 center,
                 Vector3 size) {
    BoxCollider* c = Block(name, parent, center, size);
    c->isTrigger = true;
    c->gameObject()->SetTag(tag);
    c->gameObject()->SetLayer(Layers::IgnoreRaycast);
    return c->gameObject();
}

GameObject* Marker(const std::string& name, Transform* parent, Vector3 at, bool active = true) {
    GameObject* g = NewObject(name, parent, active);
    g->transform()->SetPosition(at);
    return g;
}

game::Door* LockedDoor(const std::string& name, Transform* parent, Vector3 center, Vector3 size) {
    BoxCollider* c = Block(name, parent, center, size);
    auto* door = c->gameObject()->AddComponent<game::Door>();
    door->locked = true;
    return door;
}

Animation* Clips(GameObject* g, std::initializer_list<AnimationClip> clips) {
    auto* a = g->AddComponent<Animation>();
    for (const AnimationClip& c : clips)
        a->AddClip(c);
    return a;
}

AnimationClip Clip(const std::string& name, float length, bool loop = false) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    return c;
}

GameObject* Panel(const std::string& name, Transform* parent, const std::string& title,
                  bool active = false) {
    GameObject* g = NewObject(name, parent, active);
    g->AddComponent<Image>();
    MakeText(name + "Title", g->transform(), title);
    return g;
}

Slider* MakeSlider(const std::string& name, Transform* parent, float min, float max) {
    auto* s = NewObject(name, parent)->AddComponent<Slider>();
    s->minValue = min;
    s->maxValue = max;
    return s;
}

}  // namespace

void BuildLevel(bool tease) {
    // ---- Ground, rooms and walls: a building of two rooms and a yard in front -------------
    GameObject* world = NewObject("Level");
    Transform* w = world->transform();
    Block("Floor", w, {0, -0.5f, 0}, {40, 1, 40})->gameObject()->SetTag("Ground");

    GameObject* building = NewObject(tease ? "House" : "School", w);
    Transform* b = building->transform();
    WallAlongX("North Wall", b, 6, -10, 10);
    WallAlongX("South Wall West", b, -6, -10, -1);
    WallAlongX("South Wall East", b, -6, 1, 10);
    WallAlongZ("West Wall", b, -10, -6, 6);
    WallAlongZ("East Wall", b, 10, -6, 6);

    GameObject* westRoom = NewObject(tease ? "Living Room" : "Classroom", b);
    Transform* west = westRoom->transform();
    // A table low enough that only a crouched child gets under it.
    Block("Desk", west, {-5, 1.2f, 3.5f}, {2, 0.1f, 1.2f});

    GameObject* eastRoom = NewObject("Store Room", b);
    Transform* east = eastRoom->transform();
    WallAlongZ("Store Room Wall South", east, 2, -6, -1);
    WallAlongZ("Store Room Wall North", east, 2, 1, 6);

    GameObject* yard = NewObject("Yard", w);
    Transform* y = yard->transform();

    // ---- Quest keys and doors -----------------------------------------------------------
    GameObject* questKey = Marker("questKey", west, {-9.5f, 0.8f, 5.5f});
    GameObject* questKey2 = Marker("questKey2", east, {9.5f, 0.8f, -5.5f});
    GameObject* questKey3 = Marker("questKey3", east, {8, 1, 4});
    game::Door* questDoor = LockedDoor("questDoor", east, {2, 1.5f, 0}, {0.2f, 3, 2});
    game::Door* questDoor2 = LockedDoor("questDoor2", east, {8, 1, 4.5f}, {1, 2, 0.6f});
    game::Door* questDoor3 = LockedDoor("questDoor3", b, {0, 1.5f, -6}, {2, 3, 0.2f});

    // ---- Mission zones and their markers -------------------------------------------------
    Zone("Dart Zone", "DartTrigger", west, {-2, 1, -3}, {2, 2, 2});
    GameObject* dartParticle = Marker("dartParticle", west, {-2, 0.1f, -3});
    Zone("Ball Zone", "SmallBallTrigger", west, {-8, 1, 2}, {2, 2, 2});
    GameObject* smallBallParticle = Marker("smallBallParticle", west, {-8, 0.1f, 2});
    Zone("Colour Book Zone", "ColorBookTrigger", west, {-2, 1, 3.5f}, {2, 2, 2});
    Zone("Car Zone", "CarEnter", y, {-6, 1, -10}, {3, 2, 3});
    Zone("Heli Zone", "HeliEnter", y, {0, 1, -13}, {3, 2, 3});
    Zone("Gun Zone", "GunPick", y, {6, 1, -10}, {3, 2, 3});

    // ---- Spawn points ---------------------------------------------------------------------
    GameObject* playerSpawn = Marker("playerSpawnPoint", w, {-7, 0.9f, -3});
    playerSpawn->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // facing the room
    GameObject* enemySpawn = Marker("enemySpawnPoint", w, {6, 0, -3});
    enemySpawn->transform()->SetRotation(Quaternion::Euler(0, -90, 0));

    // ---- Interface ------------------------------------------------------------------------
    GameObject* canvas = NewObject("Canvas");
    Transform* ui = canvas->transform();
    GameObject* controls = NewObject("gameControllPanel", ui);
    GameObject* crouchButton = NewObject("CrouchButton", controls->transform());
    Image* imageStand = MakeImage("imageStand", crouchButton->transform());
    Image* imageCrouch = MakeImage("imageCrouch", crouchButton->transform());
    Image* imageExit = MakeImage("imageExitHidePlace", controls->transform());
    GameObject* gunButton2 = Panel("gunButton2", controls->transform(), "Gun");
    GameObject* carEnterBtn = Panel("carEnterBtn", controls->transform(), "Drive");
    GameObject* heliEnterBtn = Panel("heliEnterBtn", controls->transform(), "Drone");
    GameObject* dartPanel = Panel("dartPanel", controls->transform(), "Darts");
    GameObject* smallBallPanel = Panel("smallBallPanel", controls->transform(), "Balls");
    GameObject* colorBookPanel = Panel("ColorBookPanel", controls->transform(), "Colour Book");

    GameObject* popupBg = NewObject("popupTextBg", ui);
    popupBg->AddComponent<Image>();
    Text* popupText = MakeText("popupText", popupBg->transform(), "");

    GameObject* pausePanel = Panel("pausePanel", ui, "Paused");
    // The settings are a section of the pause panel, so pausing is the one way to reach them.
    GameObject* settings = Panel("SettingsPanel", pausePanel->transform(), "Settings", true);
    Slider* volume = MakeSlider("volumeSlider", settings->transform(), 0, 1);
    Slider* sensitivity = MakeSlider("sensitivitySlider", settings->transform(), 10, 300);

    GameObject* winPanel = Panel("gameWinPanel", ui, tease ? "You may go out!" : "You Escaped!");
    GameObject* gameOverPanel = Panel("gameOverPanel", ui, "Game Over");

    GameObject* lives = NewObject("lifesCountScreen", ui, false);
    lives->AddComponent<Image>();
    MakeText("LifesCountText", lives->transform(), "3");
    AnimationClip livesClip = Clip("LifesCount", 3.5f);
    livesClip.activeKeys = {{3.5f, false}};  // the screen hides itself when its clip ends
    Animation* livesAnim = Clips(lives, {livesClip});

    GameObject* fade = NewObject("fadeScreen", ui);
    fade->AddComponent<Image>()->color = Color::black();
    Animation* fadeAnim = Clips(fade, {Clip("Fade", 1), Clip("FadeIn", 1), Clip("FadeOut", 1)});
    GameObject* blood = NewObject("bloodScreen", ui);
    blood->AddComponent<Image>()->color = Color(0.6f, 0, 0, 0);
    Animation* bloodAnim = Clips(blood, {Clip("BloodPulse", 1, true), Clip("BloodFade", 1)});

    GameObject* adLoading = NewObject("AdLoading", ui, false);
    MakeText("AdLoadingText", adLoading->transform(), "Loading...");

    GameObject* punishFigure = NewObject("punishPlayerAnimator", w, false);
    auto* punishAnimator = punishFigure->AddComponent<Animator>();

    GameObject* music = NewObject("dangerAmbient", w);
    auto* danger = music->AddComponent<AudioSource>();
    danger->SetClip(std::make_shared<AudioClip>("DangerMusic", 30));
    danger->loop = true;
    danger->volume = 0;
    danger->playOnAwake = true;

    // ---- The mother -----------------------------------------------------------------------
    GameObject* mother = NewObject("enemy");
    mother->SetTag("Enemy");
    mother->transform()->SetPosition(enemySpawn->transform()->position());
    auto* body = mother->AddComponent<CapsuleCollider>();
    body->height = 1.7f;
    body->radius = 0.3f;
    body->center = {0, 0.85f, 0};
    auto* enemy = mother->AddComponent<game::Enemy>();

    // ---- The player and his camera --------------------------------------------------------
    GameObject* player = NewObject("player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->transform()->SetPosition(playerSpawn->transform()->position());
    auto* cc = player->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.35f;
    player->AddComponent<AudioSource>();
    player->AddComponent<game::Inventory>();
    auto* pc = player->AddComponent<game::PlayerController>();

    GameObject* camera = MakeMainCamera(player->transform())->gameObject();
    camera->transform()->SetLocalPosition({0, 0.7f, 0});
    Animation* cameraAnim = Clips(
        camera, {Clip("CameraIdle", 2, true), Clip("CameraWalk", 1, true), Clip("CameraHit", 1)});
    auto* interact = camera->AddComponent<game::Interact>();
    interact->popupTextBg = popupBg;
    interact->popupText = popupText;

    pc->walkSpeed = 3;
    pc->crouchSpeed = 1.5f;
    pc->cameraTransform = camera->transform();
    pc->cameraAnimation = cameraAnim;
    pc->cameraHitAnimName = "CameraHit";
    pc->cameraIdleAnimName = "CameraIdle";
    pc->cameraMoveAnimName = "CameraWalk";
    pc->normalHeight = 1.8f;
    pc->crouchHeight = 1.0f;
    pc->cameraNormalOffset = 0.7f;
    pc->cameraCrouchOffset = -0.1f;
    pc->obstacleLayers = Physics::DefaultRaycastLayers & ~LayerBit(kPlayerLayer);
    pc->legsFixTime = 3;
    pc->imageStand = imageStand;
    pc->imageCrouch = imageCrouch;
    pc->imageExitHidePlace = imageExit;
    pc->footSteps = {std::make_shared<AudioClip>("Step0", 0.3f),
                     std::make_shared<AudioClip>("Step1", 0.3f),
                     std::make_shared<AudioClip>("Step2", 0.3f)};
    pc->legBreakSound = std::make_shared<AudioClip>("LegBreak", 1);
    pc->playerInteract = interact;

    // ---- The game controller --------------------------------------------------------------
    auto* gc = NewObject("GameControll")->AddComponent<game::GameControll>();
    pc->gameControll = gc;
    gc->tease = tease;
    gc->hideCursor = true;
    gc->lifeCount = 3;
    gc->player = pc;
    gc->enemy = enemy;
    gc->playerInteract = interact;
    gc->dangerAmbient = danger;
    gc->pausePanel = pausePanel;
    gc->gameWinPanel = winPanel;
    gc->gameControllPanel = controls;
    gc->fadeScreen = fadeAnim;
    gc->lifesCountScreen = livesAnim;
    gc->volumeSlider = volume;
    gc->sensitivitySlider = sensitivity;
    gc->AdLoading = adLoading;
    gc->questKey = questKey;
    gc->questKey2 = questKey2;
    gc->questKey3 = questKey3;
    gc->questDoor = questDoor;
    gc->questDoor2 = questDoor2;
    gc->questDoor3 = questDoor3;
    gc->smallBallParticle = smallBallParticle;
    gc->dartParticle = dartParticle;
    gc->fadeInAnimName = "FadeIn";
    gc->fadeOutAnimName = "FadeOut";
    gc->bloodScreen = bloodAnim;
    gc->bloodPulsingAnimName = "BloodPulse";
    gc->bloodFadeAnimName = "BloodFade";
    gc->playerSpawnPoint = playerSpawn->transform();
    gc->enemySpawnPoint = enemySpawn->transform();
    gc->gunButton2 = gunButton2;
    gc->carEnterBtn = carEnterBtn;
    gc->heliEnterBtn = heliEnterBtn;
    gc->dartPanel = dartPanel;
    gc->smallBallPanel = smallBallPanel;
    gc->ColorBookPanel = colorBookPanel;
    gc->punishPlayerAnimator = punishAnimator;
    gc->gameOverPanel = gameOverPanel;

    // Buttons of the panels, bound to the controller's operations.
    MakeButton("PauseButton", controls->transform(), gc, "PauseGame");
    MakeButton("Resume", pausePanel->transform(), gc, "PauseGame");
    MakeButton("Restart", pausePanel->transform(), gc, "Restart");
    MakeButton("Home", pausePanel->transform(), gc, "MainMenuExit", 0);
    MakeButton("Apply", settings->transform(), gc, "ConfigureApply");
    MakeButton("WinRestart", winPanel->transform(), gc, "Restart");
    MakeButton("WinHome", winPanel->transform(), gc, "MainMenuExit", 0);
    MakeButton("GameOverRestart", gameOverPanel->transform(), gc, "Restart");
    MakeButton("GameOverHome", gameOverPanel->transform(), gc, "MainMenuExit", 0);
}

}  // namespace scenes
