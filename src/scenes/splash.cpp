#include "ads/ads_manager.hpp"
#include "ads/demo_ui.hpp"
#include "ads/firebase_manager.hpp"
#include "ads/remote_configuration_setting.hpp"
#include "ads/solar_engine_mmp.hpp"
#include "scenes/builder.hpp"
#include "scenes/scenes.hpp"
#include "shell/spash.hpp"

namespace scenes {

using namespace platform;

namespace {

// The ad manager, its no-ad panel and the remote settings live on one object kept for the
// run, named after the remote settings' field that holds it. Identifiers and the SDK key come
// from the build's settings, never from the code.
void BuildAds() {
    GameObject* root = NewObject("ads_Manager");
    auto* ads = root->AddComponent<game::AdsManager>();
    root->AddComponent<game::SolarEngineMMP>();
    // The ad test panel is for development builds only.
    if (BuildSetting("AdTestPanel") == "on") root->AddComponent<game::DemoUi>();
    ads->isShowBanner = false;
    ads->MaxSdkKey = BuildSetting("MaxSdkKey");
    ads->LovinBanner = BuildSetting("LovinBanner");
    ads->LovinBanner2 = BuildSetting("LovinBanner2");
    ads->LovinMRec = BuildSetting("LovinMRec");
    ads->LovinInterstitial = BuildSetting("LovinInterstitial");
    ads->LovinRewarded = BuildSetting("LovinRewarded");
    ads->LovinAppOpen = BuildSetting("LovinAppOpen");
    ads->_BannerPosition = MediationAdViewPosition::TopCenter;
    ads->_BannerPosition2 = MediationAdViewPosition::BottomCenter;
    ads->_MRecPosition = MediationAdViewPosition::BottomLeft;
    ads->_AdmobBannerPos = game::AdsManager::BannerPos::Bottom;
    ads->_AdmobBannerSize = game::AdsManager::BannerSize::Adaptive;
    ads->ADMOB_ID.ADMOB_APP_ID = BuildSetting("ADMOB_APP_ID");
    ads->ADMOB_ID.ADMOB_BANNER_AD_ID = BuildSetting("ADMOB_BANNER_AD_ID");
    ads->ADMOB_ID.ADMOB_INTERTITIAL_AD_ID = BuildSetting("ADMOB_INTERTITIAL_AD_ID");
    ads->ADMOB_ID.ADMOB_AppOpen_AD_ID = BuildSetting("ADMOB_AppOpen_AD_ID");

    GameObject* panel = NewObject("NoAdLoaded", root->transform(), false);
    MakeImage("NoAdBackground", panel->transform());
    MakeText("NoAdText", panel->transform(),
             "No video available right now. Please try again later.");
    ads->NoAdLoaded = panel;

    auto* remote = NewObject("RemoteConfigurationSetting", root->transform())
                       ->AddComponent<game::RemoteConfigurationSetting>();
    remote->ads_Manager = ads;
}

}  // namespace

void BuildSplash(Scene&) {
    MakeMainCamera();

    BuildAds();
    // The analytics start-up, kept for the run like the ad manager.
    NewObject("FirebaseManager")->AddComponent<game::FirebaseManager>();

    GameObject* canvas = NewObject("Canvas");
    auto* splash = NewObject("Spash", canvas->transform())->AddComponent<game::Spash>();

    GameObject* loading = NewObject("Loading", canvas->transform(), false);
    MakeText("LoadingText", loading->transform(), "Loading...");

    GameObject* privacy = NewObject("Privicy", canvas->transform(), false);
    MakeText(
        "PrivicyText", privacy->transform(),
        "We care about your privacy. Please read our privacy policy and accept it to continue.");
    MakeButton("AcceptPrivicy", privacy->transform(), splash, "AcceptPrivicy");
    MakeButton("PrivicyLink", privacy->transform(), splash, "PrivicyLink");

    splash->Loading = loading;
    splash->Privicy = privacy;
}

}  // namespace scenes
