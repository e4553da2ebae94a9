// The splash scene's start: asks once for privacy consent, then opens the main menu.
#pragma once

#include "platform/platform.hpp"

namespace game {

class Spash : public platform::Behaviour {
    PLATFORM_COMPONENT(Spash)

    /// Overlay shown while the main menu is about to load.
    platform::Ref<platform::GameObject> Loading;
    /// The privacy-consent panel with the accept and link buttons.
    platform::Ref<platform::GameObject> Privicy;

    /// With consent stored (any non-zero "gdprok"), shows the overlay and starts LoadScene;
    /// else shows the consent panel and waits for the accept button.
    void Start() override;
    /// Accept button: stores consent at once, then waits and loads the menu.
    void AcceptPrivicy();
    /// Link button: opens the privacy-policy page named in the build's settings; a missing
    /// address is logged and nothing opens.
    void PrivicyLink();
    /// Waits 8 s of scaled time, then loads "MainMenu".
    platform::Routine LoadScene();

    /// Preference holding the consent (1 once accepted).
    static constexpr const char* kConsentKey = "gdprok";
    /// Key of the privacy-policy address in the build's settings.
    static constexpr const char* kPrivacyUrlSetting = "PrivacyPolicyUrl";
};

}  // namespace game
