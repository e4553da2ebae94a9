// The game controller's mission entries, the car drive, the toy gun and the carried mission
// item (a dart or a ball in front of the camera, apart from the escape inventory).
#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/mission_selector.hpp"
#include "gameplay/player_controller.hpp"
#include "shell/constants.hpp"

namespace game {

using namespace platform;

namespace {
// Tutorial steps from which an entry leaves its tutorial path.
constexpr int kGunAdStep = 3;
constexpr int kHeliAdStep = 2;
constexpr int kCarStep = 1;
constexpr int kSmallBallStep = 4;
constexpr int kDartStep = 5;
// Degrees handed to PlacePlayer, where a positive value looks up.
constexpr float kGunBalloonsPitch = 30;
constexpr float kDartPitch = 15;
constexpr float kDartThrowImpulse = 15;
constexpr float kCarExitDelay = 1.5f;
constexpr int kCarMissionCoins = 100;

// Read from the stored preferences at each call, so an entry acts on the step as it is at the
// press.
int TutorialStep() {
    return Constants::Getprefs(Constants::CurrentTutorialNum);
}
}  // namespace

// `start` is run by the ad manager as the reward, not here. Without a manager or a network the
// mission does not start at all, unlike the entries that call ShowInter and then go on regardless.
void GameControll::AfterRewardedInterstitial(void (GameControll::*start)()) {
    if (!mediation || !NetworkReachable()) return;
    mediation->ShowInterstitial(RewardUserDelegate(this, start));
}

// ---- Entries ----------------------------------------------------------------------------------

void GameControll::OnGunActivate() {
    // Steps 0 to 2 take the gun out at once; from step 3 on the mission has to be earned through
    // the ad.
    if (TutorialStep() < kGunAdStep)
        GunActivated();
    else
        AfterRewardedInterstitial(&GameControll::GunActivated);
}

void GameControll::OnPress_HeliMode() {
    if (TutorialStep() < kHeliAdStep) {
        // The flag is static, so it outlives this controller when HeliMode loads another scene. It
        // and the mission's completion are settled before that load is requested.
        isHeliFromTutorial = true;
        missionSelector->MissionCompleted();
        HeliMode();
    } else {
        AfterRewardedInterstitial(&GameControll::HeliMode);
    }
}

// There is no tutorial path here: the piano is behind the ad at every step.
void GameControll::OnPress_PianoMode() {
    AfterRewardedInterstitial(&GameControll::PianoMode);
}

void GameControll::ColorBook() {
    AfterRewardedInterstitial(&GameControll::ColorScene);
}

void GameControll::CarEnter() {
    // This ad does not gate the drive. ShowInter may do nothing, and the code below runs either
    // way; at step 0 it is not even asked for.
    if (TutorialStep() >= kCarStep) ShowInter();
    // From here on CarExit is the counterpart: the objects switched here have to be switched back
    // there, so a change to one list needs the same change in the other.
    player->gameObject()->SetActive(false);
    gameControllPanel->SetActive(false);
    carCanvas->SetActive(true);
    TouchControlsTool->SetActive(false);
    carCam->SetActive(true);
    // The follow target is set at each entry, and a camera object without a CarCamera is
    // tolerated.
    if (auto* follow = carCam->GetComponent<CarCamera>()) follow->target = vehicle->transform();
    carPickups->SetActive(true);
    vehicle->StartEngine();
    Transform* car = vehicle->transform();
    // Local poses are copied, so the car lands on the marker only while both have parents with the
    // same frame.
    car->SetLocalPosition(carStartPos->localPosition());
    car->SetLocalRotation(carStartPos->localRotation());
    // The body takes part in physics only during the drive; CarExit makes it kinematic again so
    // the parked car stays put.
    if (auto* body = vehicle->GetComponent<Rigidbody>()) body->isKinematic = false;
    Analytics::LogEvent("Car_Mission_Start");
}

void GameControll::OnPress_SmallBall() {
    if (TutorialStep() >= kSmallBallStep) ShowInter();
    SmallBallMission();
}

void GameControll::OnPress_DartMission() {
    if (TutorialStep() >= kDartStep) ShowInter();
    DartMission();
}

// ---- Mission starts ---------------------------------------------------------------------------

void GameControll::PlacePlayer(const Transform& stand, float upward) {
    // The stand's local pose is copied as it is, so stand and player need parents with the same
    // frame.
    Transform* body = player->transform();
    body->SetLocalPosition(stand.localPosition());
    body->SetLocalRotation(stand.localRotation());
    // A negative turn about x looks up, while the stored pitch counts up as positive. For `upward`
    // 30 the camera gets -30 and `clampX` gets 30; the two must change together.
    playerInteract->transform()->SetLocalRotation(Quaternion::Euler(-upward, 0, 0));
    // The look's accumulated pitch goes with the camera, so its bounds still hold.
    player->clampX = upward;
}

void GameControll::GunActivated() {
    gun->SetActive(true);
    gunButton->SetActive(true);
    gunButton2->SetActive(false);
    gunDeactivateButton->SetActive(true);
    // The upper bound is excluded, so two stands give 0 or 1. Only these two have a text and a
    // placement; a higher index would bring the gun out and leave the player where they are.
    int stand = Random::Range(0, static_cast<int>(gunPlayerPos.size()));
    if (gunPlayerPos.empty()) {
        // The draw from an empty list gives 0, a stand that is not there.
        Debug::LogWarning("GameControll has no gun stands; the gun is out where the player is.");
    } else if (stand == 0) {
        SpecificText("Shoot the Ballons with Gun!");
        PlacePlayer(*gunPlayerPos[0], kGunBalloonsPitch);
    } else if (stand == 1) {
        SpecificText("Shoot the Bottles with Gun!");
        PlacePlayer(*gunPlayerPos[1], 0);
    }
    Analytics::LogEvent("Gun_Mission_Start");
}

void GameControll::HeliMode() {
    SceneManager::LoadScene("Heli");
}

void GameControll::PianoMode() {
    SceneManager::LoadScene("Piano Game");
    Analytics::LogEvent("Piano_Mission_Start");
}

void GameControll::ColorScene() {
    // The overlay goes up before the load is requested, to cover the wait.
    AdLoading->SetActive(true);
    SceneManager::LoadScene("Album");
    Analytics::LogEvent("Color_Mission_Start");
}

void GameControll::SmallBallMission() {
    PlacePlayer(*smallBallPlayerPos, 0);
    AddItem(firstSmallBall.get());
    Analytics::LogEvent("Ball_Mission_Start");
}

void GameControll::DartMission() {
    // The player is placed before the dart is taken, with the view pitched up by 15 degrees.
    PlacePlayer(*dartPlayerPos, kDartPitch);
    AddItem(firstDart.get());
    Analytics::LogEvent("Dart_Mission_Start");
}

// ---- The car drive ----------------------------------------------------------------------------

void GameControll::CarExit() {
    // Also reached by name from the delayed call in CarMissionCompleted, so the method name is
    // part of that contract.
    carCanvas->SetActive(false);
    TouchControlsTool->SetActive(true);
    carCam->SetActive(false);
    player->gameObject()->SetActive(true);
    gameControllPanel->SetActive(true);
    Transform* car = vehicle->transform();
    // The car goes back to its spawn, which is a different marker from the start position CarEnter
    // uses.
    car->SetLocalPosition(carSpawnPos->localPosition());
    car->SetLocalRotation(carSpawnPos->localRotation());
    vehicle->StopEngine();
    if (auto* body = vehicle->GetComponent<Rigidbody>()) body->isKinematic = true;
    carPickups->SetActive(false);
    Analytics::LogEvent("Car_Mission_End");
}

void GameControll::CarMissionCompleted() {
    SpecificText("Congratulations!You have Completed Car Mission");
    // The delay keeps the player in the car for 1.5 s after the text appears.
    Invoke("CarExit", kCarExitDelay);
    // The coins are stored at once, not when the exit runs: 250 becomes 350 while the car is still
    // on the finish.
    Constants::SetPref(Constants::Cash, Constants::Getprefs(Constants::Cash) + kCarMissionCoins);
}

// ---- The toy gun and the carried mission item -------------------------------------------------

void GameControll::OnGunDeactivate() {
    // AddItem, AddItemBall and GameOver call this too, so it has to be harmless when the gun is
    // already away.
    gun->SetActive(false);
    gunButton->SetActive(false);
    gunDeactivateButton->SetActive(false);
}

// This overwrites `CurrentItem` without looking at it, so a caller has to release another carried
// item first.
void GameControll::Hold(GameObject& item) {
    CurrentItem = &item;
    // Kinematic, so that gravity and collisions do not pull the item off the hold point it is
    // parented to.
    if (auto* body = item.GetComponent<Rigidbody>()) body->isKinematic = true;
    Transform* t = item.transform();
    t->SetParent(dartPos.get());
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalRotation(Quaternion::identity());
}

Rigidbody* GameControll::Release() {
    // The pointer is taken before the field is cleared. The result is null both when nothing was
    // carried and when the item has no body, so callers test it before adding force.
    GameObject* item = CurrentItem.get();
    CurrentItem = nullptr;
    if (!item) return nullptr;
    auto* body = item->GetComponent<Rigidbody>();
    if (body) {
        body->useGravity = true;
        body->isKinematic = false;
    }
    item->transform()->SetParent(nullptr);
    return body;
}

void GameControll::AddItem(GameObject* ItemGO) {
    if (!ItemGO) {
        Debug::LogWarning("GameControll::AddItem was given no item; nothing is carried.");
        return;
    }
    // An item carried before falls where it is, without a throw.
    if (CurrentItem.get() != ItemGO) Release();
    // Taking the item already in hand skips the release and simply puts it back on the hold point.
    Hold(*ItemGO);
    dropBallButton->SetActive(false);
    dropDartButton->SetActive(true);
    OnGunDeactivate();
}

void GameControll::DropItem() {
    // With empty hands nothing changes, the button included.
    if (!CurrentItem) return;
    // The release comes before the force, because a kinematic body does not react to forces.
    Rigidbody* body = Release();
    // The throw follows the main camera; with none shown (the push-ups switch the player's
    // off) the item only falls.
    Camera* view = Camera::main();
    if (body && view)
        body->AddForce(view->transform()->forward() * kDartThrowImpulse, ForceMode::Impulse);
    else if (body)
        Debug::LogWarning("GameControll::DropItem: no main camera to throw along; the item falls.");
    dropButton->SetActive(false);
}

void GameControll::AddItemBall(GameObject* ItemGO) {
    if (!ItemGO) {
        Debug::LogWarning("GameControll::AddItemBall was given no item; nothing is carried.");
        return;
    }
    // An item carried before is let go as AddItem does, so it cannot stay kinematic in the hand
    // for good once the hand holds another.
    if (CurrentItem.get() != ItemGO) Release();
    Hold(*ItemGO);
    dropButton->SetActive(false);
    dropBallButton->SetActive(true);
    OnGunDeactivate();
}

void GameControll::DropItemBall() {
    if (!CurrentItem) return;
    // Normalizing makes `throwForce` alone set the strength. The defaults (0, 3, 1) and 2 give an
    // impulse of about (0, 1.90, 0.63).
    if (Rigidbody* body = Release())
        body->AddForce(throwDirection.normalized() * throwForce, ForceMode::Impulse);
    dropBallButton->SetActive(false);
}

}  // namespace game
