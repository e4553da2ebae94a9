#include "ads/remote_configuration_setting.hpp"

#include "ads/ads_manager.hpp"

namespace game {

using namespace platform;

bool RemoteConfigurationSetting::IsTestAds = false;
bool RemoteConfigurationSetting::IsShowAllAds = true;
bool RemoteConfigurationSetting::IsShowOppenAppAds = true;
bool RemoteConfigurationSetting::IsShow_MaxAppOpenAds = false;
bool RemoteConfigurationSetting::IsShow_AdmobAppOpenAds = true;
bool RemoteConfigurationSetting::IsShowBannerAds = true;
bool RemoteConfigurationSetting::IsShowMediumBannerAds = true;
bool RemoteConfigurationSetting::IsShowInterstitialAds = true;
bool RemoteConfigurationSetting::MainMenuAds_One = true;
bool RemoteConfigurationSetting::MainMenuAds_Two = true;
bool RemoteConfigurationSetting::MainMenuAds_three = true;
bool RemoteConfigurationSetting::MainMenuAds_four = true;
bool RemoteConfigurationSetting::IsShowAdMobMenuAds_One = true;
bool RemoteConfigurationSetting::IsShowAdMobMenuAds_Two = true;
bool RemoteConfigurationSetting::IsShowAdMobMenuAds_Three = false;
bool RemoteConfigurationSetting::IsExitAds = false;
bool RemoteConfigurationSetting::IsPauesAds = false;
bool RemoteConfigurationSetting::IsFailAds = true;
bool RemoteConfigurationSetting::IsCompleteAds = true;
bool RemoteConfigurationSetting::IsGamePlayAds = true;
bool RemoteConfigurationSetting::IsOtherAds = true;
bool RemoteConfigurationSetting::IsShowAdtext = true;
float RemoteConfigurationSetting::GamePlayAdTime = 70;
float RemoteConfigurationSetting::HeliAdTimeInterval = 70;
float RemoteConfigurationSetting::TeaseInGameAdInterval = 70;
float RemoteConfigurationSetting::PianoAdTimeInterval = 70;
float RemoteConfigurationSetting::AppOnenAdTime = 0;
int RemoteConfigurationSetting::AppOnenAdCounter = 2;

namespace {
const bool registered = RegisterStaticReset(&RemoteConfigurationSetting::ResetStatics);
}

const MethodTable& RemoteConfigurationSetting::Methods() {
    static const MethodTable table("RemoteConfigurationSetting", &Behaviour::Methods(), {});
    return table;
}

void RemoteConfigurationSetting::ResetStatics() {
    IsTestAds = false;
    IsShowAllAds = true;
    IsShowOppenAppAds = true;
    IsShow_MaxAppOpenAds = false;
    IsShow_AdmobAppOpenAds = true;
    IsShowBannerAds = true;
    IsShowMediumBannerAds = true;
    IsShowInterstitialAds = true;
    MainMenuAds_One = true;
    MainMenuAds_Two = true;
    MainMenuAds_three = true;
    MainMenuAds_four = true;
    IsShowAdMobMenuAds_One = true;
    IsShowAdMobMenuAds_Two = true;
    IsShowAdMobMenuAds_Three = false;
    IsExitAds = false;
    IsPauesAds = false;
    IsFailAds = true;
    IsCompleteAds = true;
    IsGamePlayAds = true;
    IsOtherAds = true;
    IsShowAdtext = true;
    GamePlayAdTime = 70;
    HeliAdTimeInterval = 70;
    TeaseInGameAdInterval = 70;
    PianoAdTimeInterval = 70;
    AppOnenAdTime = 0;
    AppOnenAdCounter = 2;
}

}  // namespace game
