/*
 * Fills the menu's sliders from stored preferences and passes the player's choice on to the loader
 * scene. Both start routines end in OpenLevel, which differs between them only in the number it
 * stores. Nothing is handed over directly: the level name and the load flag travel as preferences,
 * so they are written before the scene changes.
 */
#include "gameplay/main_menu.hpp"

namespace game {

using namespace platform;

namespace {
constexpr const char* kVolumeKey = "Volume";
constexpr const char* kSensitivityKey = "Sensitivity";
constexpr float kDefaultVolume = 1.0f;
constexpr float kDefaultSensitivity = 50.0f;
constexpr float kStartDelay = 2.0f;
}  // namespace

const MethodTable& MainMenu::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"StartGame", &MainMenu::StartGame},
                                       {"ContinueGame", &MainMenu::ContinueGame},
                                       {"StartNewGame", &MainMenu::StartNewGame},
                                       {"QuitGame", &MainMenu::QuitGame},
                                       {"Configure", &MainMenu::Configure},
                                   });
    return table;
}

void MainMenu::Awake() {
    // A time scale left at 0 would hold up the wait in OpenLevel, which counts scaled time, and no
    // level would open.
    Time::SetTimeScale(1);
    // Off by default: a missing key or a stored value other than 1 leaves it that way.
    continueButton->interactable = false;
    if (PlayerPrefs::HasKey(kSensitivityKey)) {
        sensitivitySlider->SetValue(PlayerPrefs::GetFloat(kSensitivityKey));
    } else {
        sensitivitySlider->SetValue(kDefaultSensitivity);
        PlayerPrefs::SetFloat(kSensitivityKey, kDefaultSensitivity);
    }
    if (PlayerPrefs::HasKey(kVolumeKey)) {
        volumeSlider->SetValue(PlayerPrefs::GetFloat(kVolumeKey));
    } else {
        volumeSlider->SetValue(kDefaultVolume);
        PlayerPrefs::SetFloat(kVolumeKey, kDefaultVolume);
    }
    if (PlayerPrefs::HasKey("HasSaveGame") && PlayerPrefs::GetInt("HasSaveGame") == 1)
        continueButton->interactable = true;
}

void MainMenu::StartGame(int state) {
    if (state == 0)
        StartCoroutine(StartNewGame());
    else if (state == 1)
        StartCoroutine(ContinueGame());
}

Routine MainMenu::ContinueGame() {
    return OpenLevel(1);
}

Routine MainMenu::StartNewGame() {
    return OpenLevel(0);
}

Routine MainMenu::OpenLevel(int loadGame) {
    co_await WaitForSeconds(kStartDelay);
    PlayerPrefs::SetString("SceneName", levelSceneName);
    // 1 asks for the saved game, 0 for a fresh level.
    PlayerPrefs::SetInt("LoadGame", loadGame);
    SceneManager::LoadScene("LoadScene");
}

void MainMenu::QuitGame() {
    Application::Quit();
}

void MainMenu::Configure() {
    // Stores both values whichever slider was moved, under the keys Awake reads.
    PlayerPrefs::SetFloat(kVolumeKey, volumeSlider->value());
    PlayerPrefs::SetFloat(kSensitivityKey, sensitivitySlider->value());
}

}  // namespace game
