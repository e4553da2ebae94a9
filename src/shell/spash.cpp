/*
 * Chooses between two ways into the main menu by the stored consent: Start goes straight to the
 * loading wait, or shows the panel and leaves it to AcceptPrivicy to begin the same wait. Both end
 * in LoadScene.
 */
#include "shell/spash.hpp"

#include "shell/links.hpp"

namespace game {

using namespace platform;

const MethodTable& Spash::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"AcceptPrivicy", &Spash::AcceptPrivicy},
                                       {"PrivicyLink", &Spash::PrivicyLink},
                                       {"LoadScene", &Spash::LoadScene},
                                   });
    return table;
}

void Spash::Start() {
    if (PlayerPrefs::GetInt(kConsentKey, 0) != 0) {
        Loading->SetActive(true);
        StartCoroutine(LoadScene());
    } else {
        Privicy->SetActive(true);
        Loading->SetActive(false);
    }
}

void Spash::AcceptPrivicy() {
    PlayerPrefs::SetInt(kConsentKey, 1);
    // Takes the accept button away with its panel, so that a second press does not start a second
    // wait.
    Privicy->SetActive(false);
    Loading->SetActive(true);
    StartCoroutine(LoadScene());
}

void Spash::PrivicyLink() {
    OpenSettingPage(kPrivacyUrlSetting);
}

Routine Spash::LoadScene() {
    co_await WaitForSeconds(8);
    SceneManager::LoadScene("MainMenu");
}

}  // namespace game
