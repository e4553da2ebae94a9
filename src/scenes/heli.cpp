// "Heli", the drone mission: a field with 25 balls in rows at flying height, the drone standing
// on the ground with its follow camera, the countdown bound to the failure, and the objective,
// pause, success and failure panels over the flying display.
#include <string>

#include "missions/drone_player.hpp"
#include "missions/heli_manager.hpp"
#include "scenes/builder.hpp"
#include "scenes/scenes.hpp"
#include "shell/object_off_on_enable.hpp"
#include "shell/off_object.hpp"
#include "shell/quest_update.hpp"
#include "shell/repeat_ui_timer.hpp"
#include "shell/time_controller.hpp"
#include "shell/type_writing.hpp"

namespace scenes {

using namespace platform;
using game::DronePlayer;
using game::HeliManager;

namespace {

// Five rows of five balls ahead of the drone, 4 m apart, at the height a second's climb
// reaches.
constexpr int kBallRows = 5;
constexpr int kBallsPerRow = 5;
constexpr float kBallSpacing = 4;
constexpr float kFirstRow = 6;
constexpr float kBallHeight = 4;
constexpr float kBallRadius = 1;

// The drone's box; it stands on the ground, which has its top at y 0.
constexpr Vector3 kDroneSize{1, 0.5f, 1};

void BuildBalls() {
    Transform* field = NewObject("HeliBalls")->transform();
    int n = 0;
    for (int row = 0; row < kBallRows; ++row)
        for (int i = 0; i < kBallsPerRow; ++i) {
            GameObject* ball = NewObject("HeliBall" + std::to_string(++n), field);
            ball->SetTag("HeliBall");
            float x = (static_cast<float>(i) - (kBallsPerRow - 1) / 2.0f) * kBallSpacing;
            ball->transform()->SetPosition(
                {x, kBallHeight, kFirstRow + static_cast<float>(row) * kBallSpacing});
            auto* trigger = ball->AddComponent<SphereCollider>();
            trigger->isTrigger = true;
            trigger->radius = kBallRadius;
        }
}

// A panel shown by the controller, with buttons bound to its operations (each button named
// after its operation), hiding `hide` while it is shown.
GameObject* MakeHeliPanel(const std::string& name, Transform* ui, const std::string& title,
                          HeliManager* heli, std::initializer_list<const char*> operations,
                          GameObject* hide) {
    GameObject* panel = MakeTitledPanel(name, ui, title);
    for (const char* op : operations)
        MakeButton(op, panel->transform(), heli, op);
    if (hide) panel->AddComponent<game::ObjectOffOnEnable>()->objectToOff = {hide};
    return panel;
}

}  // namespace

void BuildHeli(Scene&) {
    MakeBlock("Ground", nullptr, {0, -0.5f, 0}, {200, 1, 200})->gameObject()->SetTag("Ground");
    BuildBalls();

    // The drone: a body with a box, flown by the flight package, counting what it touches.
    GameObject* drone = NewObject("Drone");
    drone->transform()->SetPosition({0, kDroneSize.y / 2, 0});
    drone->AddComponent<BoxCollider>()->size = kDroneSize;
    drone->AddComponent<Rigidbody>();
    drone->AddComponent<DroneFlightController>();
    auto* player = drone->AddComponent<DronePlayer>();
    GameObject* confetti = NewObject("confetti", drone->transform(), false);
    confetti->AddComponent<ParticleSystem>()->duration = 2;
    confetti->AddComponent<game::OffObject>()->time = 2;
    player->confetti = confetti;

    auto* follow = MakeMainCamera()->gameObject()->AddComponent<DroneFollowCamera>();
    follow->target = drone->transform();

    auto* heli = NewObject("HeliManager")->AddComponent<HeliManager>();
    auto* countdown = NewObject("TimeController")->AddComponent<game::TimeController>();
    countdown->totalTimeInSeconds = 480;
    countdown->OnTimerFinished.Bind(Ref<Object>(heli), "Failed");
    auto* adTimer = NewObject("RepeatUITimer")->AddComponent<game::RepeatUITimer>();

    // The flying display. The timers and the controller sit outside it, so hiding it for the
    // pause never stops their counts.
    Transform* ui = NewObject("Canvas")->transform();
    GameObject* hud = NewObject("HUD", ui);
    countdown->timerText = MakeText("timerText", hud->transform(), "08:00");
    player->ballCounterText = MakeText("ballCounterText", hud->transform(), "BALLS COLLECTED: 0");
    adTimer->timerText = MakeText("RepeatUITimer.timerText", hud->transform(), "");
    GameObject* pause = MakeButton("Pause", hud->transform(), heli, "Pause")->gameObject();
    MakeButton("objchanger", hud->transform(), follow, "objchanger");
    player->exitBtn = MakeButton("exitBtn", ui, heli, "Home", {}, false)->gameObject();

    // The objective, shown by the controller when the scene starts.
    GameObject* objective = MakeTitledPanel("ObjectivePanel", ui, "Drone mission");
    auto* typer = objective->AddComponent<game::TypeWriting>();
    typer->missionbottom = MakeText("missionbottom", objective->transform(), "");
    typer->missionbottom->gameObject()->AddComponent<game::QuestUpdate>();
    typer->bottomstatements = "Fly the drone and collect <b>25 balls</b> before the time runs out!";
    typer->audioProvider =
        NewObject("audioProvider", objective->transform())->AddComponent<AudioSource>();
    typer->audioClip = MakeAudioClip("KeyClick", 0.05f);
    MakeButton("OnObjectiveOk", objective->transform(), heli, "OnObjectiveOk");

    heli->ObjectivePanel = objective;
    heli->PausePanel =
        MakeHeliPanel("PausePanel", ui, "Paused", heli, {"Resume", "Restart", "Home"}, hud);
    heli->SuccessPanel = MakeHeliPanel("SuccessPanel", ui, "All 25 balls!", heli,
                                       {"ShowInter", "Restart", "Home"}, pause);
    heli->FailPanel = MakeHeliPanel("FailPanel", ui, "Time is up!", heli,
                                    {"OnPress_Respawn", "Restart", "Home"}, pause);
}

}  // namespace scenes
