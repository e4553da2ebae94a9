// A panel of buttons, drawn with the immediate-mode interface, that call the ad manager's
// operations directly so that each ad format can be tried by hand. No shipping scene has it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.hpp"
#include "platform/ui/immediate_gui.hpp"

namespace game {

class DemoUi : public platform::Behaviour {
    PLATFORM_COMPONENT(DemoUi)

    /// The panel's distance from the left and top screen edges, in pixels.
    static constexpr int32_t Margin = 200;
    /// The scroll view's position, kept from one layout pass to the next.
    platform::Vector2 scrollPosition{0, 0};

    /// Lays the panel out: two columns of buttons in a scroll view inside the area.
    void OnGUI() override;
    /// One 300 by 70 button that calls `onClickHandler` when clicked, then 5 pixels of space.
    void CreateButton(const std::string& buttonText, void (DemoUi::*onClickHandler)());

    // The buttons' handlers; each acts only while the ad manager exists.
    void Show_Banner();
    void Show_MediumBanner();
    void Show_Interstitial();
    /// Asks for the rewarded video, as "Show Rewarded" does.
    void ShowReward_Interstitial();
    void Show_Rewarded();
    void Show_OpenApp();
    void ShowAdMobInterstitial();
    /// The panel's reward: an error line, so that it stands out in the log.
    void Rewarded();
};

}  // namespace game
