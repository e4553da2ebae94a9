// The per-level controller of the two play scenes: start-up, pause, settings, win and exit
// (game_controll.cpp), lives, the catch aftermath and respawn (game_controll_lives.cpp), the
// missions (game_controll_missions.cpp) and the punishment (game_controll_punishment.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace game {

class AdsManager;
class Door;
class Enemy;
class Interact;
class MissionSelector;
class PlayerController;

class GameControll : public platform::Behaviour {
    PLATFORM_COMPONENT(GameControll)

    // ---- Run-long statics -------------------------------------------------------------------
    /// The controller of the loaded level; absent once its scene is gone.
    static platform::Ref<GameControll> instance;
    /// Set by the win; cleared when a controller is created.
    static bool isWin;
    /// Set by the punishment's fail step; cleared when a controller is created.
    static bool isLose;
    /// Set while the punishment runs; cleared when a controller is created.
    static bool isInPunishment;
    /// Escape-quest step; kept for the whole run and rolled back to its checkpoint at start.
    static int questCount;
    /// The ball mission's zone was entered once this run.
    static bool smallBallActivate;
    /// The dart mission's zone was entered once this run.
    static bool dartActivate;
    /// The drone mission was entered as a tutorial step; cleared at every level start.
    static bool isHeliFromTutorial;
    /// Back to the values of a fresh app start (each new run calls it).
    static void ResetStatics();

    /// The level's components start after the controller, so its quest rollback comes first.
    static constexpr int kExecutionOrder = -100;
    int ExecutionOrder() const override { return kExecutionOrder; }

    // ---- Scene values: the level ------------------------------------------------------------
    /// The level is the tease mode ("Tease"), else the escape mode ("School Env").
    bool tease = false;
    /// Hide and lock the system cursor while playing.
    bool hideCursor = false;
    /// Lives left, the one being played included.
    int lifeCount = 3;
    platform::Ref<PlayerController> player;
    platform::Ref<Enemy> enemy;
    /// Owner of the popup line.
    platform::Ref<Interact> playerInteract;
    /// Danger music; its volume follows whether the mother sees the child.
    platform::Ref<platform::AudioSource> dangerAmbient;
    /// The level is paused by PauseGame.
    bool pause = false;
    platform::Ref<platform::GameObject> pausePanel;
    platform::Ref<platform::GameObject> gameWinPanel;
    /// The on-screen play controls.
    platform::Ref<platform::GameObject> gameControllPanel;
    /// Full-screen fade with the clips "Fade", `fadeInAnimName` and `fadeOutAnimName`.
    platform::Ref<platform::Animation> fadeScreen;
    /// The lives screen (clip "LifesCount"); its first child's text shows `lifeCount`.
    platform::Ref<platform::Animation> lifesCountScreen;
    platform::Ref<platform::Slider> volumeSlider;
    platform::Ref<platform::Slider> sensitivitySlider;
    /// Loading overlay shown while a scene is about to load.
    platform::Ref<platform::GameObject> AdLoading;
    /// Keys of quest checkpoints 2, 4 and 6.
    platform::Ref<platform::GameObject> questKey, questKey2, questKey3;
    /// Doors of quest checkpoints 2, 4 and 6.
    platform::Ref<Door> questDoor, questDoor2, questDoor3;
    /// Markers of the ball and dart mission spots.
    platform::Ref<platform::GameObject> smallBallParticle, dartParticle;
    /// The ad manager, found by type at creation; may be absent.
    platform::Ref<AdsManager> mediation;

    // ---- Scene values: lives and respawn ----------------------------------------------------
    std::string fadeInAnimName = "FadeIn";
    std::string fadeOutAnimName = "FadeOut";
    platform::Ref<platform::Animation> bloodScreen;
    std::string bloodPulsingAnimName = "BloodPulse";
    std::string bloodFadeAnimName = "BloodFade";
    platform::Ref<platform::Transform> playerSpawnPoint;
    platform::Ref<platform::Transform> enemySpawnPoint;

    // ---- Scene values the player's mission zones show and hide ------------------------------
    platform::Ref<platform::GameObject> gunButton2, carEnterBtn, heliEnterBtn;
    /// The piano mission's entry button; the interaction ray shows it.
    platform::Ref<platform::GameObject> musicButton;
    platform::Ref<platform::GameObject> dartPanel, smallBallPanel, ColorBookPanel;

    // ---- Scene values of the missions and the carried mission item ------------------------
    /// The toy gun in the player's view, its fire control and its put-away button.
    platform::Ref<platform::GameObject> gun, gunButton, gunDeactivateButton;
    /// Gun stands: 0 for the balloons, 1 for the bottles.
    std::vector<platform::Ref<platform::Transform>> gunPlayerPos;
    platform::Ref<platform::Transform> smallBallPlayerPos, dartPlayerPos;
    /// Put in hand when the ball and dart missions start.
    platform::Ref<platform::GameObject> firstSmallBall, firstDart;
    /// The hold point in front of the camera.
    platform::Ref<platform::Transform> dartPos;
    /// The carried mission item, or none.
    platform::Ref<platform::GameObject> CurrentItem;
    platform::Ref<platform::GameObject> dropButton, dropBallButton, dropDartButton;
    /// Impulse of a ball throw, along `throwDirection` (world space).
    float throwForce = 2.0f;
    platform::Vector3 throwDirection{0, 3, 1};
    /// The drivable car and what shows while it is driven.
    platform::Ref<platform::CarController> vehicle;
    platform::Ref<platform::GameObject> carCam, carCanvas, TouchControlsTool;
    platform::Ref<platform::Transform> carStartPos, carSpawnPos;
    /// The checkpoints of the drive.
    platform::Ref<platform::GameObject> carPickups;
    platform::Ref<MissionSelector> missionSelector;

    // ---- Scene values of the ad breaks -------------------------------------------------------
    platform::Ref<platform::GameObject> adPanel;
    /// Its times 60 ends the break's event name; nothing advances it.
    int adCounter = 0;

    // ---- Scene values of the punishment ------------------------------------------------------
    /// The set-ups: 0 push-ups, 1 shoe dirt, 2 store room, 3 living room.
    std::vector<platform::Ref<platform::GameObject>> PunishmentScene;
    /// Where the child is put for each set-up (same indexes).
    std::vector<platform::Ref<platform::Transform>> punishmentPlayerPos;
    /// Entry 0 makes the push-ups.
    std::vector<platform::Ref<platform::GameObject>> CrouchBtn;
    /// Switched off while the punishment runs.
    std::vector<platform::Ref<platform::GameObject>> allEnemies;
    /// Switched off while the punishment runs; entry 0 (the wipe button) comes back for cleaning.
    std::vector<platform::Ref<platform::GameObject>> allBtnsForDisable;
    /// The cleaning tools of set-ups 1, 2 and 3.
    platform::Ref<platform::GameObject> cloth, sponge, bloom;
    platform::Ref<platform::TouchTrackPad> touchTrack;
    /// Counts push-ups and wipes.
    platform::Ref<platform::Slider> punishmentSlider;
    /// The yelling mother figure, its voice and its states.
    platform::Ref<platform::Animator> punishMother;
    platform::Ref<platform::AudioSource> punishAudioSource;
    std::vector<platform::AudioClipRef> punishAudios;
    std::vector<std::string> yellingTriggers{"yelling1", "yelling2", "yelling3", "yelling4",
                                             "yelling5"};
    /// The child figure of the push-ups; the player's crouch toggle sets its "isCrouch".
    platform::Ref<platform::Animator> punishPlayerAnimator;
    platform::Ref<platform::GameObject> gameOverPanel;
    /// The set-up GameOver chose.
    int rand = 0;

    // ---- Life cycle: creation, level start, and each frame's danger music and pause button --
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- Operations (buttons call those without a caller in code) ---------------------------
    /// Pauses (panel shown, time stopped, cursor free) or resumes.
    void PauseGame();
    /// Stores the settings sliders as "Volume" and "Sensitivity" and applies them.
    void ConfigureApply();
    /// Shows the loading overlay and reloads the active scene.
    void Restart();
    /// The goal is reached: win panel, player and mother gone, no save game left.
    void GameWin();
    /// Leaves for the main menu; stores and loads only for 0 (plain exit) or 1 (saved).
    void MainMenuExit(int saveGame);
    /// Shows `text` on the popup line.
    void SpecificText(std::string text);
    /// Same as SpecificText.
    void ShowHintPanel(std::string text);
    /// Shows the quest text of the current step.
    void ShowQuest();

    // ---- Lives, catch aftermath and respawn -------------------------------------------------
    /// 0 fades the black away, 1 fades to black, 2 and 3 start the catch aftermath after a
    /// catch in the open (3 s) or in a hiding place (4 s); other values do nothing.
    void ScreenFade(int state);
    /// 1 pulses the blood overlay, 0 fades it away; other values do nothing.
    void ScreenBlood(int state);
    /// Puts the player and the mother back on their spawn points and frees the player.
    void Respawn();
    /// Waits `killTime`, then fades to black and decides on the lives.
    platform::Routine WaitKillAnim(float killTime);
    /// Waits as long as the fade clip `name` lasts, then costs a life or punishes.
    platform::Routine WaitFadeAnim(std::string name);
    /// Shows the lives screen for 3 s, then respawns.
    platform::Routine WaitRestart();

    // ---- Mission entries (buttons), by the tutorial step and behind their ads -------------
    void OnGunActivate();
    void OnPress_HeliMode();
    void OnPress_PianoMode();
    void ColorBook();
    void CarEnter();
    void OnPress_SmallBall();
    void OnPress_DartMission();
    // The mission starts, run at once or as the reward of an interstitial.
    /// The gun out, the player on a random gun stand.
    void GunActivated();
    void HeliMode();
    void PianoMode();
    void ColorScene();
    void SmallBallMission();
    void DartMission();
    /// Ends the drive: the player walks again, the car is back on its spawn.
    void CarExit();
    /// The car reached its finish: text, the exit 1.5 s later, 100 coins.
    void CarMissionCompleted();
    /// Puts the toy gun and its buttons away.
    void OnGunDeactivate();
    /// Takes a dart or a ball in front of the camera; an item carried before falls.
    void AddItem(platform::GameObject* ItemGO);
    /// Throws the carried dart along the camera's view.
    void DropItem();
    /// Takes a ball in front of the camera.
    void AddItemBall(platform::GameObject* ItemGO);
    /// Throws the carried ball along `throwDirection`, wherever the camera looks.
    void DropItemBall();

    // ---- Hints --------------------------------------------------------------------------------
    /// The hint button: a rewarded video pays GrantHint.
    void OnPress_ShowHint();
    /// Shows the hint of the quest step and marks its object.
    void GrantHint();

    // ---- Ad breaks ----------------------------------------------------------------------------
    /// A plain interstitial when in-game ads are on and the network is there.
    void ShowInter();
    /// Opens a break (the game freezes) when allowed; always sends the session event.
    void AdPanelActivator();
    /// Ends a break: time runs, an interstitial unless won or lost, the next break scheduled.
    void ClosePanel();

    // ---- Punishment ----------------------------------------------------------------------------
    /// Starts the punishment after the last life.
    void GameOver();
    /// Counts one push-up or wipe; at 20 the level reloads 2 s later.
    void UpdatePunishSlider();
    /// A rewarded interstitial skips the punishment.
    void SkipPunishment();
    /// Ends the punishment: the level reloads.
    void PunishmentGrant();
    /// The fail step: game-over panel, the set-up hidden.
    void Failed();
    /// Every 4 or 5 s the mother figure yells.
    platform::Routine PlayRandomYelling();

  private:
    void ShowLivesScreen();
    /// Puts the player on `stand` (local pose) and pitches the camera up by `upward` degrees.
    void PlacePlayer(const platform::Transform& stand, float upward);
    /// The mission start as the reward of a rewarded interstitial, when there is a network.
    void AfterRewardedInterstitial(void (GameControll::*start)());
    /// Carries `item` at the hold point, kinematic.
    void Hold(platform::GameObject& item);
    /// Lets the carried item go (dynamic, detached, gravity on) and returns its body.
    platform::Rigidbody* Release();
    bool warnedBreakInterval_ = false;
};

}  // namespace game
