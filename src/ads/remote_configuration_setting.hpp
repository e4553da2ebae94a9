// The remote settings: fetched once when the splash scene starts; every completed fetch copies
// the remote values into these class-wide settings and then starts the ad system.
#pragma once

#include "platform/platform.hpp"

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
    bool AdmobAppOpen = true;
    bool AdmobBanner = false;

    /// Puts every class-wide setting back to its class default (a new run).
    static void ResetStatics();
};

}  // namespace game
