// The game controller's lives: the fade and blood screens, the catch aftermath and respawn.
#include "gameplay/enemy.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/player_controller.hpp"

namespace game {

using namespace platform;

namespace {
constexpr float kOpenCatchWait = 3.0f;
constexpr float kHidingPlaceCatchWait = 4.0f;
constexpr float kLivesScreenTime = 3.0f;
}  // namespace

void GameControll::ScreenFade(int state) {
    switch (state) {
        case 0:
            fadeScreen->Play(fadeOutAnimName);
            break;
        case 1:
            fadeScreen->Play(fadeInAnimName);
            break;
        case 2:
            StartCoroutine(WaitKillAnim(kOpenCatchWait));
            break;
        case 3:
            StartCoroutine(WaitKillAnim(kHidingPlaceCatchWait));
            break;
        default:
            break;
    }
}

void GameControll::ScreenBlood(int state) {
    if (state == 1)
        bloodScreen->Play(bloodPulsingAnimName);
    else if (state == 0)
        bloodScreen->Play(bloodFadeAnimName);
}

Routine GameControll::WaitKillAnim(float killTime) {
    co_await WaitForSeconds(killTime);
    fadeScreen->Play(fadeInAnimName);
    StartCoroutine(WaitFadeAnim(fadeInAnimName));
}

Routine GameControll::WaitFadeAnim(std::string name) {
    float length = 0;
    if (AnimationState* clip = (*fadeScreen)[name]) {
        length = clip->length;
    } else {
        Debug::LogWarning("The fade screen has no clip '" + name + "'; deciding at once.");
    }
    co_await WaitForSeconds(length);
    if (lifeCount >= 2) {
        --lifeCount;
        ShowLivesScreen();
        StartCoroutine(WaitRestart());
    } else {
        GameOver();
    }
}

Routine GameControll::WaitRestart() {
    co_await WaitForSeconds(kLivesScreenTime);
    lifesCountScreen->gameObject()->SetActive(false);
    Respawn();
}

void GameControll::ShowLivesScreen() {
    lifesCountScreen->gameObject()->SetActive(true);
    lifesCountScreen->Play("LifesCount");
    Transform* screen = lifesCountScreen->transform();
    Text* count = screen->childCount() > 0 ? screen->GetChild(0)->gameObject()->GetComponent<Text>()
                                           : nullptr;
    if (count)
        count->text = std::to_string(lifeCount);
    else
        Debug::LogWarning("The lives screen has no text on its first child.");
}

void GameControll::Respawn() {
    enemy->gameObject()->SetActive(true);
    player->hidePlace = nullptr;
    // The leave button goes with the hiding place (a catch in one ends the hiding without
    // the way out that would hide it).
    player->imageExitHidePlace->SetEnabled(false);
    player->clampByY = false;
    player->clampXaxis = Vector2(-90, 90);
    Transform* body = player->transform();
    body->SetPosition(playerSpawnPoint->position());
    body->SetRotation(playerSpawnPoint->rotation());
    Transform* mother = enemy->transform();
    mother->SetPosition(enemySpawnPoint->position());
    mother->SetRotation(enemySpawnPoint->rotation());
    player->locked = false;
    player->lockedMovement = false;
    // The accumulated pitch goes back with the camera, so a look up before the catch cannot
    // tip the view past vertical afterwards.
    player->cameraTransform->SetLocalRotation(Quaternion::identity());
    player->clampX = 0;
    player->cameraAnimation->Play(player->cameraIdleAnimName);
    enemy->RestartEnemyStats();
    ScreenFade(0);
}

}  // namespace game
