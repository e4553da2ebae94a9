// The mediation network's settings as one record. Nothing in the game makes or reads one; the
// SDK key and the ad-unit identifiers come from the build's settings, never from the code.
#pragma once

#include <string>
#include <vector>

#include "platform/services/mediation.hpp"

namespace game {

struct MaxMediation {
    using AdViewPosition = platform::MediationAdViewPosition;

    /// Made within a run: the identifiers are read from its build settings.
    MaxMediation();

    std::vector<std::string> TestDevices;
    bool isTestMode = false;
    bool isShowBanner = false;
    bool isShowBanner2 = false;
    AdViewPosition _BannerPosition = AdViewPosition::TopCenter;
    AdViewPosition _BannerPosition2 = AdViewPosition::TopCenter;
    AdViewPosition _MRecPosition = AdViewPosition::BottomLeft;
    std::string MaxSdkKey;
    std::string ApplovinBannerId_1;
    std::string ApplovinBannerId_2;
    std::string ApplovinMRecId;
    std::string ApplovinInterstitialId;
    std::string ApplovinRewardedinterstitialId;
    bool IsRewardVideoShow = false;
    std::string ApplovinRewarded;
    std::string ApplovinAppOpen;
    bool isMaxBannerShowing1 = false;
    bool isMaxBannerShowing2 = false;
    bool isMaxMRecShowing = false;
};

}  // namespace game
