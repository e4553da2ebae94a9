// The level's missions and punishment: the fenced back garden with the car, drone and gun
// zones, the mission stands, the first ball and dart, the car with its camera and checkpoints,
// the goal past the main door, the tease items, the punishment's set-ups, and their interface
// (entry, drop and gun buttons, the car's controls, the track pad, the progress slider, the
// ad-break panel, the hint button, the mission pointer and the hint markers).
#include <string>

#include "gameplay/complete_game.hpp"
#include "gameplay/door.hpp"
#include "gameplay/enemy.hpp"
#include "gameplay/footstep_mark.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/item.hpp"
#include "gameplay/mission_pickup.hpp"
#include "gameplay/mission_selector.hpp"
#include "gameplay/player_controller.hpp"
#include "gameplay/tease_item.hpp"
#include "gameplay/trigger_events.hpp"
#include "gameplay/wiper.hpp"
#include "scenes/builder.hpp"
#include "scenes/level.hpp"

namespace scenes {

using namespace platform;

namespace {

constexpr float kFenceHeight = 1.5f;
constexpr float kFenceThickness = 0.2f;
// Standing height of the child's pivot on the floor.
constexpr float kStandY = 0.9f;
constexpr int kTeaseItemID = 20;
constexpr int kMarksPerSetUp = 7;

Transform* Stand(const std::string& name, Transform* parent, Vector3 at, float yaw) {
    Transform* t = Marker(name, parent, at)->transform();
    t->SetRotation(Quaternion::Euler(0, yaw, 0));
    return t;
}

GameObject* MissionPickupAt(const std::string& name, Transform* parent, Vector3 at, Vector3 size,
                            bool game::MissionPickup::*flag) {
    GameObject* g = MakeBlock(name, parent, at, size)->gameObject();
    g->SetLayer(kInteractableLayer);
    g->SetTag("Interact");
    g->AddComponent<game::MissionPickup>()->*flag = true;
    return g;
}

// A body the missions hand over or that the child throws.
Rigidbody* Body(GameObject* g, bool kinematic) {
    auto* body = g->AddComponent<Rigidbody>();
    body->isKinematic = kinematic;
    return body;
}

// A panel button that calls `method` of the controller: the panel object itself is pressed.
void MakePanelButton(GameObject* panel, game::GameControll* gc, const std::string& method) {
    panel->AddComponent<Button>()->onClick.Bind(gc, method);
}

// A cleaning set-up `index` of the controller's list: seven dirt marks (named after `label`) on
// the floor round `centre`, the tool over them (inactive until the punishment takes it out) and
// the stand behind them, facing them along +z, so a stroke runs along +x.
struct CleaningSetUp {
    GameObject* root;
    GameObject* tool;
    Transform* stand;
};
CleaningSetUp BuildCleaning(int index, const std::string& label, const std::string& toolName,
                            Transform* parent, Vector3 centre) {
    GameObject* root = NewObject("PunishmentScene" + std::to_string(index), parent, false);
    root->transform()->SetPosition(centre);
    for (int i = 0; i < kMarksPerSetUp; ++i) {
        GameObject* mark = NewObject(label + "Mark" + std::to_string(i), root->transform());
        float x = (static_cast<float>(i % 4) - 1.5f) * 0.3f;
        float z = i < 4 ? -0.15f : 0.15f;
        mark->transform()->SetLocalPosition({x, 0.005f, z});
        mark->AddComponent<BoxCollider>()->size = {0.25f, 0.01f, 0.25f};
        mark->AddComponent<SpriteRenderer>()->color = Color(0.35f, 0.25f, 0.15f, 1);
        mark->AddComponent<game::FootstepMark>();
    }
    // The tool: a trigger over every mark, on a kinematic body so it meets the still marks.
    GameObject* tool = NewObject(toolName, root->transform(), false);
    tool->transform()->SetLocalPosition({-0.2f, 0.1f, 0});
    auto* trigger = tool->AddComponent<BoxCollider>();
    trigger->size = {1.4f, 0.2f, 0.6f};
    trigger->isTrigger = true;
    Body(tool, true)->useGravity = false;
    auto* particle = NewObject("particle", tool->transform())->AddComponent<ParticleSystem>();
    particle->playOnAwake = false;
    particle->duration = 0.3f;
    auto* wiper = tool->AddComponent<game::Wiper>();
    wiper->wiper = tool->transform();
    wiper->particle = particle;
    // Two metres back, so the marks are seen below the level view.
    Transform* stand = Stand("punishmentPlayerPos" + std::to_string(index), parent,
                             centre + Vector3(0, kStandY, -2.0f), 0);
    return {root, tool, stand};
}

}  // namespace

LevelMissionKit BuildLevelMissionKit(const LevelRooms& rooms) {
    LevelMissionKit k;
    // ---- The back garden, west of the classroom through its doorway, fenced all round: its
    // zones can be reached from the spawn before the quest is done.
    Transform* garden = NewObject("Back Garden", rooms.world)->transform();
    k.garden = garden;
    MakeFixedBlock("Garden Fence South", garden, {-15, kFenceHeight / 2, -6},
                   {10, kFenceHeight, kFenceThickness});
    MakeFixedBlock("Garden Fence North", garden, {-15, kFenceHeight / 2, 6},
                   {10, kFenceHeight, kFenceThickness});
    MakeFixedBlock("Garden Fence West", garden, {-19.8f, kFenceHeight / 2, 0},
                   {kFenceThickness, kFenceHeight, 12});
    Zone("Car Zone", "CarEnter", garden, {-12.5f, 1, -3.5f}, {3, 2, 3});
    Zone("Heli Zone", "HeliEnter", garden, {-17, 1, -0.8f}, {3, 2, 3});
    Zone("Gun Zone", "GunPick", garden, {-12.5f, 1, 3.5f}, {3, 2, 3});
    // Looking at a pickup shows its mission's entry button; each stands at the far side of
    // its zone. The car is the drivable one.
    GameObject* car = MissionPickupAt("vehicle", garden, {-12.5f, 0.6f, -5.3f}, {1.8f, 1.2f, 1},
                                      &game::MissionPickup::carPick);
    Body(car, true);
    k.vehicle = car->AddComponent<CarController>();
    MissionPickupAt("Drone", garden, {-18.8f, 0.8f, -0.8f}, {0.6f, 0.3f, 0.6f},
                    &game::MissionPickup::heliPick);
    MissionPickupAt("ToyGun", garden, {-12.5f, 0.8f, 5.3f}, {0.8f, 0.2f, 0.3f},
                    &game::MissionPickup::gunPick);

    // ---- Stands: the gun's two looking west over the garden (balloons in the south half,
    // bottles in the north), the ball's facing the classroom's north wall, the dart's facing
    // its south wall.
    k.gunPlayerPos = {Stand("gunPlayerPos0", garden, {-15, kStandY, -3}, -90),
                      Stand("gunPlayerPos1", garden, {-15, kStandY, 3}, -90)};
    k.smallBallPlayerPos = Stand("smallBallPlayerPos", rooms.west, {-8, kStandY, 2}, 0);
    k.dartPlayerPos = Stand("dartPlayerPos", rooms.west, {-2, kStandY, -3}, 180);
    GameObject* ball = NewObject("firstSmallBall", rooms.west);
    ball->transform()->SetPosition({-9.5f, 0.12f, 1.2f});
    ball->AddComponent<SphereCollider>()->radius = 0.12f;
    ball->SetLayer(kInteractableLayer);
    ball->SetTag("Interact");
    Body(ball, false);
    k.firstSmallBall = ball;
    GameObject* dart =
        MakeBlock("firstDart", rooms.west, {-2, 0.02f, -5.6f}, {0.03f, 0.03f, 0.2f})->gameObject();
    dart->SetLayer(kInteractableLayer);
    dart->SetTag("Interact");
    Body(dart, false);
    k.firstDart = dart;

    // ---- The drive in the front yard: the car starts on the road past the main door and
    // collects the checkpoints on the way to the finish.
    k.carStartPos = Stand("carStartPos", rooms.world, {-6, 0.6f, -12}, 90);
    k.carSpawnPos = Stand("carSpawnPos", rooms.world, {-12.5f, 0.6f, -5.3f}, 0);
    k.carPickups = NewObject("carPickups", rooms.yard, false);
    for (int i = 0; i < 3; ++i)
        Zone("Checkpoint" + std::to_string(i), "Checkpoint", k.carPickups->transform(),
             {-2.0f + 4.0f * static_cast<float>(i), 1, -12}, {1, 2, 3});
    Zone("Finish", "Finish", k.carPickups->transform(), {12, 1, -12}, {1, 2, 3});
    GameObject* carCam = NewObject("carCam", rooms.world, false);
    carCam->SetTag("MainCamera");
    carCam->AddComponent<Camera>();
    carCam->AddComponent<CarCamera>();
    k.carCam = carCam;

    // ---- The goal, across the yard past the main door.
    k.goal = Zone("Goal", "Untagged", rooms.yard, {0, 1, -10.5f}, {6, 2, 1})
                 ->AddComponent<game::CompleteGame>();

    // ---- Tease items: things the child can take and throw at the mother (the items list
    // has their one entry, id 20), by the garden's doorway, out of her way.
    std::vector<game::Database> listed;
    k.teaseItems.push_back(PlaceItem(listed, "TeaseBall", "Tease Item", kTeaseItemID, 1, garden,
                                     {-11, 0.1f, 5.3f}, {0.2f, 0.2f, 0.2f}, "TeasePickup", false));
    k.teaseItems.push_back(PlaceItem(listed, "TeaseShoe", "Tease Item", kTeaseItemID, 1, garden,
                                     {-11.8f, 0.06f, 5.3f}, {0.3f, 0.12f, 0.12f}, "TeasePickup",
                                     false));
    for (game::Item* item : k.teaseItems)
        item->gameObject()->AddComponent<game::TeaseItem>();
    return k;
}

LevelPunishment BuildLevelPunishment(const LevelRooms& rooms) {
    LevelPunishment p;
    Transform* root = NewObject("Punishment", rooms.world)->transform();
    // Set-up 0: the child's figure doing push-ups, seen by its own camera. The set-ups and their
    // stands are named after their entries in the controller's lists.
    GameObject* pushUps = NewObject("PunishmentScene0", root, false);
    pushUps->transform()->SetPosition({-8, 0, -4.5f});
    GameObject* figure = NewObject("punishPlayerAnimator", pushUps->transform());
    figure->transform()->SetLocalPosition({0, 0.3f, 0});
    p.punishPlayerAnimator = figure->AddComponent<Animator>();
    auto pushUpStates = std::make_shared<AnimatorController>();
    pushUpStates->AddState("Up", 1, true);
    pushUpStates->AddState("Down", 1, true);
    using Mode = AnimatorCondition::Mode;
    pushUpStates->AddTransition("Up", "Down", {{Mode::If, "isCrouch", 0}});
    pushUpStates->AddTransition("Down", "Up", {{Mode::IfNot, "isCrouch", 0}});
    p.punishPlayerAnimator->runtimeAnimatorController = pushUpStates;
    GameObject* view = NewObject("PushUpCamera", pushUps->transform());
    view->SetTag("MainCamera");
    view->AddComponent<Camera>();
    view->transform()->SetLocalPosition({0, 1.6f, -2});
    view->transform()->SetLocalRotation(Quaternion::Euler(30, 0, 0));
    p.PunishmentScene.push_back(pushUps);
    p.punishmentPlayerPos.push_back(Stand("punishmentPlayerPos0", root, {-8, kStandY, -4}, 0));

    // Set-ups 1 to 3: dirt by the main door, in the store room and in the west room.
    struct {
        const char* name;
        const char* tool;
        Vector3 centre;
        GameObject* LevelPunishment::*field;
    } setUps[] = {
        {"ShoeDirt", "cloth", {-0.5f, 0, -3.4f}, &LevelPunishment::cloth},
        {"StoreRoomDirt", "sponge", {6, 0, 2}, &LevelPunishment::sponge},
        {"LivingRoomDirt", "bloom", {-6, 0, 0}, &LevelPunishment::bloom},
    };
    for (const auto& s : setUps) {
        int index = static_cast<int>(p.PunishmentScene.size());
        CleaningSetUp c = BuildCleaning(index, s.name, s.tool, root, s.centre);
        p.PunishmentScene.push_back(c.root);
        p.punishmentPlayerPos.push_back(c.stand);
        p.*s.field = c.tool;
    }
    // The mother figure that yells at the child while the punishment runs.
    GameObject* mother = NewObject("punishMother", root);
    mother->transform()->SetPosition({-9, 0, -5});
    p.punishMother = mother->AddComponent<Animator>();
    auto yells = std::make_shared<AnimatorController>();
    yells->AddState("Idle", 2, true);
    for (int i = 1; i <= 5; ++i)
        yells->AddState("yelling" + std::to_string(i), 1.5f, false).next = "Idle";
    p.punishMother->runtimeAnimatorController = yells;
    p.punishAudioSource = mother->AddComponent<AudioSource>();
    for (int i = 0; i < 3; ++i)
        p.punishAudios.push_back(MakeAudioClip("Yell" + std::to_string(i), 1.2f));
    return p;
}

void WireLevelMissions(LevelParts& level, game::GameControll* gc) {
    const LevelInterface& ui = level.ui;
    const LevelMissionKit& k = level.missionKit;
    LevelPunishment& p = level.punishment;
    Transform* canvas = ui.controls->transform()->parent();
    Transform* controls = ui.controls->transform();
    Transform* camera = level.player.controller->cameraTransform.get();

    // ---- Entries: the buttons the zones and the ray show, and those on the corner panels.
    MakePanelButton(ui.gunButton2, gc, "OnGunActivate");
    MakePanelButton(ui.carEnterBtn, gc, "CarEnter");
    MakePanelButton(ui.heliEnterBtn, gc, "OnPress_HeliMode");
    MakePanelButton(ui.musicButton, gc, "OnPress_PianoMode");
    Button* dartButton =
        MakeButton("DartMissionButton", ui.dartPanel->transform(), gc, "OnPress_DartMission");
    Button* ballButton = MakeButton("SmallBallMissionButton", ui.smallBallPanel->transform(), gc,
                                    "OnPress_SmallBall");
    MakeButton("ColorBookButton", ui.ColorBookPanel->transform(), gc, "ColorBook");

    // ---- The toy gun in view, with its fire control and its put-away button.
    GameObject* gun = NewObject("gun", camera, false);
    gun->transform()->SetLocalPosition({0.2f, -0.25f, 0.45f});
    gc->gun = gun;
    GameObject* fire = MakeImagePanel("gunButton", controls, false);
    fire->AddComponent<Button>();  // the gun's own shooting binds to it
    gc->gunButton = fire;
    gc->gunDeactivateButton =
        MakeButton("gunDeactivateButton", controls, gc, "OnGunDeactivate", {}, false)->gameObject();

    // ---- The carried mission item: held in front of the camera, right of the view's centre so
    // the interaction ray passes it by; three drop buttons.
    Transform* hold = NewObject("dartPos", camera)->transform();
    hold->SetLocalPosition({0.2f, -0.2f, 0.5f});
    gc->dartPos = hold;
    gc->dropButton = MakeButton("dropButton", controls, gc, "DropItem", {}, false)->gameObject();
    gc->dropBallButton =
        MakeButton("dropBallButton", controls, gc, "DropItemBall", {}, false)->gameObject();
    gc->dropDartButton =
        MakeButton("dropDartButton", controls, gc, "DropItem", {}, false)->gameObject();
    for (Transform* t : k.gunPlayerPos)
        gc->gunPlayerPos.push_back(t);
    gc->smallBallPlayerPos = k.smallBallPlayerPos;
    gc->dartPlayerPos = k.dartPlayerPos;
    gc->firstSmallBall = k.firstSmallBall;
    gc->firstDart = k.firstDart;

    // ---- The car: its camera follows it, its controls leave it.
    gc->vehicle = k.vehicle;
    gc->carCam = k.carCam;
    gc->carStartPos = k.carStartPos;
    gc->carSpawnPos = k.carSpawnPos;
    gc->carPickups = k.carPickups;
    GameObject* carCanvas = MakeTitledPanel("carCanvas", canvas, "Car");
    MakeButton("CarExitButton", carCanvas->transform(), gc, "CarExit");
    gc->carCanvas = carCanvas;

    // ---- The walking player's touch controls: the stick (switched off by the punishment, so
    // named after its entry in the controller's `allBtnsForDisable`) and the look pad.
    GameObject* touch = NewObject("TouchControlsTool", canvas);
    gc->TouchControlsTool = touch;
    GameObject* stick = MakeImagePanel("allBtnsForDisable1", touch->transform());
    auto* pad =
        MakeImage("touchTrack", touch->transform())->gameObject()->AddComponent<TouchTrackPad>();
    gc->touchTrack = pad;

    // ---- Hints: the button (another entry of `allBtnsForDisable`), and the markers of the quest's
    // keys and doors (off until bought).
    GameObject* hint =
        MakeButton("allBtnsForDisable2", controls, gc, "OnPress_ShowHint")->gameObject();
    for (GameObject* target :
         {level.quest.questKey, level.quest.questKey2, level.quest.questDoor->gameObject(),
          level.quest.questDoor2->gameObject(), level.quest.questDoor3->gameObject()}) {
        auto* marker = target->AddComponent<OffScreenMarker>();
        marker->canvas = canvas;
        marker->SetEnabled(false);
    }

    // ---- The ad break: its close button hides it and ends the break; the first break comes
    // from a zone just past the spawn, entered once.
    GameObject* adPanel = MakeTitledPanel("adPanel", canvas, "Ad Break");
    Button* close = MakeButton("CloseAdPanel", adPanel->transform(), gc, "ClosePanel");
    close->onClick.Bind(Ref<Object>(adPanel), "SetActive", false);
    gc->adPanel = adPanel;
    gc->adCounter = 0;
    GameObject* firstBreak =
        Zone("AdBreakZone", "Untagged", level.rooms.west, {-5, 1, -3}, {0.5f, 2, 3});
    firstBreak->AddComponent<game::TriggerEvents>()->interactEvent.Bind(gc, "AdPanelActivator");

    // ---- The mission pointer over the five entries, in tutorial order: each entry's gate lets
    // it start without an ad at its own step (the car below 1, the drone's tutorial branch
    // below 2, the gun below 3, the balls below 4, the darts below 5).
    GameObject* pointer = NewObject("missionSelector", canvas);
    auto* selector = pointer->AddComponent<game::MissionSelector>();
    selector->missionText = MakeText("missionText", pointer->transform(), "");
    selector->handImage = MakeImage("handImage", pointer->transform(), false)->transform();
    selector->missionButtons = {ui.carEnterBtn->GetComponent<Button>(),
                                ui.heliEnterBtn->GetComponent<Button>(),
                                ui.gunButton2->GetComponent<Button>(), ballButton, dartButton};
    selector->missionStatement = {"Drive the Car", "Fly the Drone and find the Balls",
                                  "Shoot with the Toy Gun", "Throw the Ball in the Basket",
                                  "Hit the Dart Board"};
    gc->missionSelector = selector;

    // ---- The punishment.
    for (GameObject* s : p.PunishmentScene)
        gc->PunishmentScene.push_back(s);
    for (Transform* t : p.punishmentPlayerPos)
        gc->punishmentPlayerPos.push_back(t);
    gc->CrouchBtn = {controls->Find("CrouchBtn0")->gameObject()};
    gc->allEnemies = {level.mother.enemy->gameObject()};
    // One wipe button for the three tools, the first control the punishment switches off and
    // the one cleaning brings back; the tool taken out sweeps.
    GameObject* wipe = MakeImagePanel("allBtnsForDisable0", controls, false);
    auto* wipeButton = wipe->AddComponent<Button>();
    for (GameObject* tool : {p.cloth, p.sponge, p.bloom}) {
        auto* wiper = tool->GetComponent<game::Wiper>();
        wiper->player = level.player.controller->transform();
        wipeButton->onClick.Bind(wiper, "OnWiperButtonPressed");
    }
    gc->allBtnsForDisable = {wipe, stick, hint};
    gc->cloth = p.cloth;
    gc->sponge = p.sponge;
    gc->bloom = p.bloom;
    Slider* slider = MakeSlider("punishmentSlider", canvas, 0, 20);
    slider->wholeNumbers = true;
    slider->gameObject()->SetActive(false);
    MakeButton("SkipPunishmentButton", slider->transform(), gc, "SkipPunishment");
    gc->punishmentSlider = slider;
    gc->punishMother = p.punishMother;
    gc->punishAudioSource = p.punishAudioSource;
    gc->punishAudios = p.punishAudios;
}

}  // namespace scenes
