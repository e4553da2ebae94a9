// The game controller's creation, level start, pause, settings, win and exit to the menu.
#include "gameplay/game_controll.hpp"

#include "ads/ads_manager.hpp"
#include "gameplay/door.hpp"
#include "gameplay/enemy.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/player_controller.hpp"
#include "shell/constants.hpp"
#include "shell/main_menu_handler.hpp"

namespace game {

using namespace platform;

Ref<GameControll> GameControll::instance;
bool GameControll::isWin = false;
bool GameControll::isLose = false;
bool GameControll::isInPunishment = false;
int GameControll::questCount = 0;
bool GameControll::smallBallActivate = false;
bool GameControll::dartActivate = false;
bool GameControll::isHeliFromTutorial = false;

// Puts every static back to its initial value. Awake clears only the win, lose and punishment
// flags, so questCount and the mission flags last from one level start to the next until this
// runs.
void GameControll::ResetStatics() {
    instance = nullptr;
    isWin = false;
    isLose = false;
    isInPunishment = false;
    questCount = 0;
    smallBallActivate = false;
    dartActivate = false;
    isHeliFromTutorial = false;
}

namespace {
// The initializer is there for its side effect, handing ResetStatics to the registry during static
// initialization; the bool itself is never read.
const bool registered = RegisterStaticReset(&GameControll::ResetStatics);

// Start reads the settings under these two keys and ConfigureApply writes them; a changed name
// would leave a player's saved values unread.
constexpr const char* kVolumeKey = "Volume";
constexpr const char* kSensitivityKey = "Sensitivity";
constexpr float kDefaultVolume = 1.0f;
constexpr float kDefaultSensitivity = 150.0f;
// Danger music: full two seconds after the mother sees the child, silent eight after she
// lost him, in game time.
constexpr float kDangerRise = 0.5f;
constexpr float kDangerFall = 0.125f;
}  // namespace

const MethodTable& GameControll::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"PauseGame", &GameControll::PauseGame},
                                       {"ConfigureApply", &GameControll::ConfigureApply},
                                       {"Restart", &GameControll::Restart},
                                       {"GameWin", &GameControll::GameWin},
                                       {"MainMenuExit", &GameControll::MainMenuExit},
                                       {"SpecificText", &GameControll::SpecificText},
                                       {"ShowHintPanel", &GameControll::ShowHintPanel},
                                       {"ShowQuest", &GameControll::ShowQuest},
                                       {"ScreenFade", &GameControll::ScreenFade},
                                       {"ScreenBlood", &GameControll::ScreenBlood},
                                       {"Respawn", &GameControll::Respawn},
                                       {"WaitKillAnim", &GameControll::WaitKillAnim},
                                       {"WaitFadeAnim", &GameControll::WaitFadeAnim},
                                       {"WaitRestart", &GameControll::WaitRestart},
                                       {"OnGunActivate", &GameControll::OnGunActivate},
                                       {"OnPress_HeliMode", &GameControll::OnPress_HeliMode},
                                       {"OnPress_PianoMode", &GameControll::OnPress_PianoMode},
                                       {"ColorBook", &GameControll::ColorBook},
                                       {"CarEnter", &GameControll::CarEnter},
                                       {"OnPress_SmallBall", &GameControll::OnPress_SmallBall},
                                       {"OnPress_DartMission", &GameControll::OnPress_DartMission},
                                       {"GunActivated", &GameControll::GunActivated},
                                       {"HeliMode", &GameControll::HeliMode},
                                       {"PianoMode", &GameControll::PianoMode},
                                       {"ColorScene", &GameControll::ColorScene},
                                       {"SmallBallMission", &GameControll::SmallBallMission},
                                       {"DartMission", &GameControll::DartMission},
                                       {"CarExit", &GameControll::CarExit},
                                       {"CarMissionCompleted", &GameControll::CarMissionCompleted},
                                       {"OnGunDeactivate", &GameControll::OnGunDeactivate},
                                       {"AddItem", &GameControll::AddItem},
                                       {"DropItem", &GameControll::DropItem},
                                       {"AddItemBall", &GameControll::AddItemBall},
                                       {"DropItemBall", &GameControll::DropItemBall},
                                       {"OnPress_ShowHint", &GameControll::OnPress_ShowHint},
                                       {"GrantHint", &GameControll::GrantHint},
                                       {"ShowInter", &GameControll::ShowInter},
                                       {"AdPanelActivator", &GameControll::AdPanelActivator},
                                       {"ClosePanel", &GameControll::ClosePanel},
                                       {"GameOver", &GameControll::GameOver},
                                       {"UpdatePunishSlider", &GameControll::UpdatePunishSlider},
                                       {"SkipPunishment", &GameControll::SkipPunishment},
                                       {"PunishmentGrant", &GameControll::PunishmentGrant},
                                       {"Failed", &GameControll::Failed},
                                       {"PlayRandomYelling", &GameControll::PlayRandomYelling},
                                   });
    return table;
}

// Publishes the instance that FootstepMark::Wipe calls through without a null check, and clears
// the outcome flags of the previous level. questCount is left alone on purpose of the rollback in
// Start, which needs the old value.
void GameControll::Awake() {
    instance = this;
    isWin = false;
    isLose = false;
    isInPunishment = false;
    mediation = FindObjectOfType<AdsManager>();
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    Constants::SetPref(Constants::CurrentTutorialNum, 10);
}

void GameControll::Start() {
    MainMenuHandler::pianoFromMainMenu = false;
    if (hideCursor) {
        Cursor::SetVisible(false);
        Cursor::SetLockState(CursorLockMode::Locked);
    }
    // PauseGame sets the scale to 0, and Restart and MainMenuExit load a scene without raising it,
    // so each level start puts it back to 1.
    Time::SetTimeScale(1);
    // The child is locked and the mother switched off before ShowLivesScreen and Respawn are
    // called, so both calls begin with neither of them acting.
    player->locked = true;
    enemy->gameObject()->SetActive(false);
    pausePanel->SetActive(false);
    fadeScreen->Play("Fade");
    ShowLivesScreen();
    Respawn();

    // HasKey tells a saved 0, a muted game, from a key that was never written, which gets full
    // volume.
    float volume =
        PlayerPrefs::HasKey(kVolumeKey) ? PlayerPrefs::GetFloat(kVolumeKey) : kDefaultVolume;
    AudioListener::SetVolume(volume);
    // The slider must show the volume in use, because ConfigureApply saves whatever the sliders
    // hold; left unset, it would overwrite the saved volume with the slider's old position.
    volumeSlider->SetValue(volume);
    float sensitivity = PlayerPrefs::HasKey(kSensitivityKey)
                            ? PlayerPrefs::GetFloat(kSensitivityKey)
                            : kDefaultSensitivity;
    player->mouseSensetivity = sensitivity;
    sensitivitySlider->SetValue(sensitivity);

    // Quest rollback: an odd step (a key taken, its door not yet passed) goes back to the
    // checkpoint before it; everything up to the checkpoint stays done.
    int checkpoint = -1;
    // For example, a count of 3 becomes 2 with checkpoint 2, so the second key has to be taken
    // again, while 6 is already a checkpoint and stays. Any other count keeps checkpoint at -1,
    // and no key or door below is touched.
    switch (questCount) {
        case 0:
        case 1:
            questCount = 0;
            checkpoint = 0;
            break;
        case 2:
        case 3:
            questCount = 2;
            checkpoint = 2;
            break;
        case 4:
        case 5:
            questCount = 4;
            checkpoint = 4;
            break;
        case 6:
            checkpoint = 6;
            break;
        default:
            break;
    }
    // The three tests add up instead of excluding each other: a count of 5 gives checkpoint 4,
    // which passes this test and the next, so two keys are hidden and two doors unlocked while the
    // third pair stays as the scene has it.
    if (checkpoint >= 2) {
        questKey->SetActive(false);
        questDoor->locked = false;
    }
    if (checkpoint >= 4) {
        questKey2->SetActive(false);
        questDoor2->locked = false;
    }
    if (checkpoint >= 6) {
        questKey3->SetActive(false);
        questDoor3->locked = false;
    }

    Analytics::LogEvent(tease ? "Tease_Mode_Start" : "School_Mode_Start");
    // Awake does not clear these two flags, so one set before a restart still hides its particle
    // here in the reloaded level.
    if (smallBallActivate) smallBallParticle->SetActive(false);
    if (dartActivate) dartParticle->SetActive(false);
    isHeliFromTutorial = false;
}

void GameControll::Update() {
    // The music is optional, and without a source the whole fade is skipped. A frame of 0.02 s
    // raises the volume by 0.01 or lowers it by 0.0025, and Min and Max stop the last step from
    // passing 1 or 0.
    if (AudioSource* music = dangerAmbient.get()) {
        float dt = Time::deltaTime();
        bool seen = enemy->seePlayer;
        if (seen && music->volume < 1)
            music->volume = Mathf::Min(1.0f, music->volume + kDangerRise * dt);
        else if (!seen && music->volume > 0)
            music->volume = Mathf::Max(0.0f, music->volume - kDangerFall * dt);
    }
    // The same button opens and closes the pause, since PauseGame switches on its own flag.
    if (CrossPlatformInput::GetButtonDown("Pause")) PauseGame();
}

// Toggles between two states that must stay mirrored: flag, panel, time scale and cursor change
// together. The pause always frees the cursor so the panel can be used, but resuming hides and
// locks it only under hideCursor, the same condition Start applies.
void GameControll::PauseGame() {
    if (!pause) {
        pause = true;
        pausePanel->SetActive(true);
        Time::SetTimeScale(0);
        Cursor::SetVisible(true);
        Cursor::SetLockState(CursorLockMode::None);
    } else {
        pause = false;
        pausePanel->SetActive(false);
        Time::SetTimeScale(1);
        if (hideCursor) {
            Cursor::SetVisible(false);
            Cursor::SetLockState(CursorLockMode::Locked);
        }
    }
}

// Stores both sliders under the keys Start reads, then applies the values read back from the
// store, so the running level uses the same settings the next start will load.
void GameControll::ConfigureApply() {
    PlayerPrefs::SetFloat(kVolumeKey, volumeSlider->value());
    PlayerPrefs::SetFloat(kSensitivityKey, sensitivitySlider->value());
    AudioListener::SetVolume(PlayerPrefs::GetFloat(kVolumeKey));
    player->mouseSensetivity = PlayerPrefs::GetFloat(kSensitivityKey);
}

// Reloads the active scene without touching questCount, so Start resumes from the last checkpoint:
// restarting at step 3 begins again at step 2.
void GameControll::Restart() {
    AdLoading->SetActive(true);
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
}

// Switches off the child and the mother so that neither goes on acting behind the win panel, and
// sets HasSaveGame to 0, the same value MainMenuExit stores when called with 0.
void GameControll::GameWin() {
    isWin = true;
    gameControllPanel->SetActive(false);
    gameWinPanel->SetActive(true);
    player->gameObject()->SetActive(false);
    enemy->gameObject()->SetActive(false);
    PlayerPrefs::SetInt("HasSaveGame", 0);
}

void GameControll::MainMenuExit(int saveGame) {
    AdLoading->SetActive(true);
    // This is a static of the menu's handler, so it outlives this scene; it is set before the load
    // so that the menu finds it already there.
    MainMenuHandler::gameplayback = true;
    if (saveGame == 0 || saveGame == 1) {
        // The argument is stored as it came, so 1 marks a saved game and 0 marks none.
        PlayerPrefs::SetInt("HasSaveGame", saveGame);
        PlayerPrefs::SetString("SceneName", "MainMenu");
        SceneManager::LoadScene("MainMenu");
    } else {
        Debug::LogWarning("MainMenuExit with " + std::to_string(saveGame) +
                          ": only 0 and 1 leave the level; staying.");
    }
    // The event name follows the mode: tease selects the first name, and the other mode reports as
    // Escape.
    Analytics::LogEvent(tease ? "On_Press_Home_Tease" : "On_Press_Home_Escape");
}

// The text is taken by value and moved on, so a temporary passed in reaches the child's Interact
// without a copy here.
void GameControll::SpecificText(std::string text) {
    playerInteract->SpecificText(std::move(text));
}

// Hints go the same way as any other text, through SpecificText to playerInteract, so a change
// there affects both.
void GameControll::ShowHintPanel(std::string text) {
    SpecificText(std::move(text));
}

void GameControll::ShowQuest() {
    playerInteract->QuestText();
}

}  // namespace game
