// The game controller's parts behind ads: the quest hints (a rewarded video) and the in-level
// ad breaks with their plain interstitials.
#include <cmath>
#include <string>

#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "gameplay/door.hpp"
#include "gameplay/game_controll.hpp"
#include "gameplay/interact.hpp"

namespace game {

using namespace platform;

namespace {
// The break interval's class default, for a fetched interval that would reopen the break at
// once.
constexpr float kDefaultBreakInterval = 70;

// Key fields hold game objects and door fields hold components, so both come in as Object and a
// component is swapped for the object that owns it.
void Mark(Object* target, const char* field) {
    auto* go = dynamic_cast<GameObject*>(target);
    if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
    // A null target fails both casts and leaves `go` null, so an unset reference ends in the same
    // warning as an object without a marker.
    OffScreenMarker* marker = go ? go->GetComponent<OffScreenMarker>() : nullptr;
    if (marker)
        marker->SetEnabled(true);
    else
        Debug::LogWarning(std::string("The hint's object '") + field +
                          "' has no off-screen marker to switch on.");
}
}  // namespace

// ---- Hints ----------------------------------------------------------------------------------

void GameControll::OnPress_ShowHint() {
    // Nothing is shown at the press itself. GrantHint runs later as the reward, and without a
    // manager or a network the button does nothing.
    if (!mediation || !NetworkReachable()) return;
    mediation->ShowRewardedVideo(RewardUserDelegate(this, &GameControll::GrantHint));
}

void GameControll::GrantHint() {
    // Steps 0 and 2 point at a key, steps 1, 3 and 4 at a door. At any other step there is neither
    // text nor marker.
    switch (questCount) {
        case 0:
            playerInteract->SpecificText("The Key is in the drawer of your Study Table!");
            Mark(questKey.get(), "questKey");
            break;
        case 1:
            playerInteract->SpecificText("Open the Door of Store Room with key!");
            Mark(questDoor.get(), "questDoor");
            break;
        case 2:
            playerInteract->SpecificText(
                "The key of Locker is Placed in the cupboard drawer of Mom's room!");
            Mark(questKey2.get(), "questKey2");
            break;
        case 3:
            playerInteract->SpecificText("Unlock the Locker with the key");
            Mark(questDoor2.get(), "questDoor2");
            break;
        case 4:
            playerInteract->SpecificText("Get the Main Door Unlocked");
            Mark(questDoor3.get(), "questDoor3");
            break;
        default:
            break;
    }
}

// ---- Ad breaks ------------------------------------------------------------------------------

void GameControll::ShowInter() {
    if (RemoteConfigurationSetting::IsGamePlayAds && mediation && NetworkReachable())
        mediation->ShowInterstitial();
}

// ClosePanel schedules this by its name as a string, so renaming the method means changing that
// string too. The frozen time scale lasts until ClosePanel puts it back to 1.
void GameControll::AdPanelActivator() {
    if (RemoteConfigurationSetting::IsGamePlayAds && mediation && NetworkReachable()) {
        adPanel->SetActive(true);
        Time::SetTimeScale(0);
    }
    // Sent even when no panel was opened. A counter of 2 in the escape mode would give
    // "Escape_Time_Session_120".
    Analytics::LogEvent(std::string(tease ? "Tease_Time_Session_" : "Escape_Time_Session_") +
                        std::to_string(adCounter * 60));
}

void GameControll::ClosePanel() {
    // Time runs again before anything else, whether or not an interstitial follows.
    Time::SetTimeScale(1);
    // A win or a loss suppresses only the interstitial; the next break is still scheduled below.
    if (!isWin && !isLose) ShowInter();
    float interval = tease ? RemoteConfigurationSetting::TeaseInGameAdInterval
                           : RemoteConfigurationSetting::GamePlayAdTime;
    // A fetch without the key gives 0, which would reopen the break one frame after each close.
    if (!std::isfinite(interval) || interval <= 0) {
        // The flag limits the warning to one per controller, while the replacement below happens
        // at each close. A fetched 45 is kept; 0, a negative value, NaN or infinity becomes 70.
        // NaN needs the finite test, because comparing it with 0 is false.
        if (!warnedBreakInterval_)
            Debug::LogWarning("The ad break interval " + std::to_string(interval) +
                              " s cannot space breaks; using " +
                              std::to_string(static_cast<int>(kDefaultBreakInterval)) + " s.");
        warnedBreakInterval_ = true;
        interval = kDefaultBreakInterval;
    }
    // One close schedules one break, so the spacing is counted from the closing of the panel and
    // not from its opening.
    Invoke("AdPanelActivator", interval);
}

}  // namespace game
