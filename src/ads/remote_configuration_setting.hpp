// The remote settings: fetched once when the splash scene starts; every completed fetch copies
// the remote values into these class-wide settings and then starts the ad system.
#pragma once

#include "platform/platform.hpp"
#include "platform/services/remote_config.hpp"

namespace game {

class AdsManager;

class RemoteConfigurationSetting : public platform::Behaviour {
    PLATFORM_COMPONENT(RemoteConfigurationSetting)

    // Class-wide settings, named after their remote keys; class defaults until a fetch completes.
    static bool IsTestAds;
    static bool IsShowAllAds;
    static bool IsShowOppenAppAds;
    static bool IsShow_MaxAppOpenAds;
    static bool IsShow_AdmobAppOpenAds;
    static bool IsShowBannerAds;
    static bool IsShowMediumBannerAds;
    static bool IsShowInterstitialAds;
    static bool MainMenuAds_One;
    static bool MainMenuAds_Two;
    static bool MainMenuAds_three;
    static bool MainMenuAds_four;
    static bool IsShowAdMobMenuAds_One;
    static bool IsShowAdMobMenuAds_Two;
    static bool IsShowAdMobMenuAds_Three;
    static bool IsExitAds;
    static bool IsPauesAds;
    static bool IsFailAds;
    static bool IsCompleteAds;
    static bool IsGamePlayAds;
    static bool IsOtherAds;
    static bool IsShowAdtext;
    static float GamePlayAdTime;
    static float HeliAdTimeInterval;
    static float TeaseInGameAdInterval;
    static float PianoAdTimeInterval;
    static float AppOnenAdTime;
    static int AppOnenAdCounter;

    /// The ad manager that a completed fetch starts.
    platform::Ref<AdsManager> ads_Manager;
    /// Copy of remote key "AdmobAppOpen": app-open ads come from the second network.
    bool AdmobAppOpen = true;
    /// Copy of remote key "AdmobBanner": the second banner slot comes from the second network.
    bool AdmobBanner = false;

    /// The attribute records sent with the fetch; they carry nothing.
    struct UserAttributes : platform::RemoteAttributes {};
    struct AppAttributes : platform::RemoteAttributes {};

    /// Starts the start sequence; the frame goes on while it waits.
    void Start() override;
    /// Leaves the fetch-completed event, so a late fetch never reaches a destroyed component.
    void OnDestroy() override;
    /// The start sequence: core initialisation, then the subscription and one fetch request.
    platform::Routine StartSequence();
    /// Initialises the game-services core; a failure is only noted, the sequence goes on.
    platform::Routine InitializeGameServices();
    /// The fetch-completed handler: copies every key, then starts the ad system.
    void OnRemoteConfigFetched(const platform::ConfigResponse& response);
    /// The component's log; it discards what it is given.
    void DebugLog(const std::string& Name);

    /// Puts every class-wide setting back to its class default (a new run).
    static void ResetStatics();
    /// Every remote key with its class default, as a configuration (what the simulated
    /// service serves unless told otherwise).
    static platform::RemoteConfiguration ClassDefaults();

  private:
    int fetchToken_ = 0;
};

}  // namespace game
