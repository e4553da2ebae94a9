/*
 * Runs ad breaks as a loop of delayed calls: AdPanelActivator schedules ClosePanel, which
 * schedules AdPanelActivator again, so one call from Start keeps it going. The ad manager and the
 * network are tested anew at each step, so a break without them passes silently while the timing
 * goes on.
 */
#include "colouring/drawing_game_manager.hpp"

#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "shell/constants.hpp"

namespace game {

using namespace platform;

const MethodTable& DrawingGameManager::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"AdPanelActivator", &DrawingGameManager::AdPanelActivator},
                                   {"ClosePanel", &DrawingGameManager::ClosePanel},
                                   {"ShowInter", &DrawingGameManager::ShowInter},
                               });
    return t;
}

void DrawingGameManager::Awake() {
    mediation = FindObjectOfType<AdsManager>();
}

void DrawingGameManager::Start() {
    // Invoke takes the method's name as text, so renaming the method means changing this string
    // too.
    if (RemoteConfigurationSetting::IsGamePlayAds)
        Invoke("AdPanelActivator", RemoteConfigurationSetting::GamePlayAdTime);
    PlayerPrefs::SetInt(std::string(Constants::ColorShape) + "1", 1);
}

void DrawingGameManager::AdPanelActivator() {
    if (mediation && NetworkReachable() && adPanel) adPanel->SetActive(true);
    // One round from panel to panel takes 2 + 80 = 82 s.
    Invoke("ClosePanel", 2);
}

void DrawingGameManager::ClosePanel() {
    ShowInter();
    Invoke("AdPanelActivator", 80);
}

void DrawingGameManager::ShowInter() {
    if (mediation && NetworkReachable()) mediation->ShowInterstitial();
}

}  // namespace game
