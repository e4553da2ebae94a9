// The game controller's punishment after the last life: push-ups or a cleaning job picked at
// random while a mother figure yells, counted to 20 on a slider; a rewarded interstitial skips
// it. Either way the level reloads.
#include <string>

#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/player_controller.hpp"

namespace game {

using namespace platform;

namespace {
// An index into `PunishmentScene`, `punishmentPlayerPos` and the switch in GameOver, so the order
// of the scene lists matters.
constexpr int kPushUps = 0;
constexpr float kPunishCount = 20;
constexpr float kReloadDelay = 2;
// Seconds between yells: 4 or 5 (the upper bound is excluded).
constexpr int kYellMin = 4;
constexpr int kYellMaxExcluded = 6;

// Gives null for an index out of range as well as for an empty reference, so callers need a single
// test.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// Points into the list itself, so the result holds only while the list is unchanged. An empty list
// gives null instead of reading entry 0.
template <class T>
const T* Pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void GameControll::GameOver() {
    isInPunishment = true;
    // Kept in the field because Failed needs it later to hide the same set-up. With four set-ups
    // the draw is 0 to 3; an empty list gives 0, which ends in the warning below.
    rand = Random::Range(0, static_cast<int>(PunishmentScene.size()));
    // All are hidden first, so only the chosen one can be visible.
    for (const Ref<GameObject>& setUp : PunishmentScene)
        setUp->SetActive(false);
    if (GameObject* setUp = At(PunishmentScene, rand))
        setUp->SetActive(true);
    else
        Debug::LogWarning("GameControll has no punishment set-up " + std::to_string(rand) + " of " +
                          std::to_string(PunishmentScene.size()) + "; none is shown.");
    if (GameObject* crouch = At(CrouchBtn, 0))
        crouch->SetActive(rand == kPushUps);
    else
        Debug::LogWarning("GameControll has no crouch button for the push-ups.");
    punishmentSlider->gameObject()->SetActive(true);
    // Respawn has to come before the steps below: it switches the mother on, moves the player to
    // the spawn and restores the camera's pose. Run later, it would undo the switching off of the
    // enemies and the punishment placement.
    Respawn();
    OnGunDeactivate();
    for (const Ref<GameObject>& e : allEnemies)
        e->SetActive(false);
    // Done before the switch, since a cleaning job turns entry 0 back on.
    for (const Ref<GameObject>& b : allBtnsForDisable)
        b->SetActive(false);

    // Cleaning: up and down drags no longer look, the tool and its button come out.
    auto cleaning = [this](const Ref<GameObject>& tool, const char* text) {
        touchTrack->verticalDrag = AxisBinding{};
        tool->SetActive(true);
        if (GameObject* wipe = At(allBtnsForDisable, 0)) wipe->SetActive(true);
        SpecificText(text);
    };
    switch (rand) {
        case kPushUps:
            SpecificText("You have to make 20 Pushups!");
            // The push-ups are not seen through the player's own camera, so code that asks for the
            // main camera must cope with none.
            player->cameraTransform->gameObject()->SetActive(false);
            break;
        case 1:
            cleaning(cloth, "You have Clean the Dirt of Shoes!");
            break;
        case 2:
            cleaning(sponge, "You have Clean the Store Room!");
            break;
        case 3:
            cleaning(bloom, "You have Clean the Living Room!");
            break;
        default:
            break;
    }
    // The loop has no end of its own; nothing here stops it when the count is reached.
    StartCoroutine(PlayRandomYelling());
    if (Transform* at = At(punishmentPlayerPos, rand)) {
        Transform* body = player->transform();
        // World poses this time, replacing the spawn position Respawn has just set.
        body->SetPosition(at->position());
        body->SetRotation(at->rotation());
    } else {
        Debug::LogWarning("GameControll has no punishment place " + std::to_string(rand) +
                          "; the child stays at the spawn.");
    }
    Analytics::LogEvent("Game_Fail");
}

Routine GameControll::PlayRandomYelling() {
    for (;;) {
        // The wait is drawn anew each round and comes first, so the first yell is 4 or 5 s after
        // the start.
        co_await WaitForSeconds(static_cast<float>(Random::Range(kYellMin, kYellMaxExcluded)));
        // State and clip are drawn independently, so any pairing can occur, and an empty list
        // silences only its own half.
        if (const std::string* state = Pick(yellingTriggers)) punishMother->Play(*state);
        if (const AudioClipRef* clip = Pick(punishAudios)) punishAudioSource->PlayOneShot(*clip);
    }
}

void GameControll::UpdatePunishSlider() {
    // The slider itself holds the count. The step from 19 to 20 meets the limit and schedules the
    // reload.
    punishmentSlider->SetValue(punishmentSlider->value() + 1);
    if (punishmentSlider->value() >= kPunishCount) {
        SpecificText("Now Go to your room and Study. Don't you dare to Escape from the house.");
        Invoke("PunishmentGrant", kReloadDelay);
    }
}

void GameControll::SkipPunishment() {
    // Without a manager or a network the punishment simply goes on.
    if (!mediation || !NetworkReachable()) return;
    mediation->ShowInterstitial(RewardUserDelegate(this, &GameControll::PunishmentGrant));
}

void GameControll::PunishmentGrant() {
    // Loading by the active scene's index serves both play scenes. The skip reward and the
    // finished count both end here.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
}

void GameControll::Failed() {
    // ClosePanel reads this flag and then shows no interstitial.
    isLose = true;
    if (GameObject* setUp = At(PunishmentScene, rand)) setUp->SetActive(false);
    if (GameObject* crouch = At(CrouchBtn, 0)) crouch->SetActive(false);
    gameOverPanel->SetActive(true);
}

}  // namespace game
