// The colouring screen's timed ad break: a panel, an interstitial 2 s later and the next panel
// 80 s after that; it also stores picture 1 as open.
#pragma once

#include "platform/platform.hpp"

namespace game {

class AdsManager;

class DrawingGameManager : public platform::Behaviour {
    PLATFORM_COMPONENT(DrawingGameManager)

    /// The ad manager, found by type at creation; none when the scene has none.
    platform::Ref<AdsManager> mediation;
    /// The ad-break panel; it hides itself.
    platform::Ref<platform::GameObject> adPanel;

    void Awake() override;
    /// With "IsGamePlayAds" on, the first break comes "GamePlayAdTime" seconds later (both
    /// read now); picture 1 is stored as open in any case.
    void Start() override;
    /// Shows the panel when the ad manager and the network are there; the interstitial follows
    /// 2 s later in any case.
    void AdPanelActivator();
    /// Tries the interstitial; the next panel comes 80 s later.
    void ClosePanel();
    void ShowInter();
};

}  // namespace game
