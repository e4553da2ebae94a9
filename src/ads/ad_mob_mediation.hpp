// The second ad network's settings as one record. Nothing in the game makes or reads one; its
// application identifier and its test ad units come from the build's settings.
#pragma once

#include <string>

namespace game {

class AdMobMediation {
  public:
    enum class AdmobBannerPosition {
        TopSmartBanner = 0,
        BottomSmartBanner = 1,
        TopCenter = 2,
        TopRight = 3,
        TopLeft = 4,
        BottomCenter = 5,
        BottomRight = 6,
        BottomLeft = 7,
        AdaptiveTop = 8,
        AdaptiveTopLeft = 9,
        AdaptiveTopRight = 10,
        AdaptiveBottom = 11,
        AdaptiveBottomLeft = 12,
        AdaptiveBottomRight = 13
    };
    enum class MRecAdsPosition { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    /// Made within a run: the application identifier and the test units are read from its
    /// build settings.
    AdMobMediation();

    bool isAdAdmobTestAds = false;
    AdmobBannerPosition AdmobBanner_1_AdsPosition = AdmobBannerPosition::TopLeft;
    AdmobBannerPosition AdmobBanner_2_AdsPosition = AdmobBannerPosition::TopRight;
    MRecAdsPosition AdmobMRecPosition = MRecAdsPosition::BottomLeft;
    bool isAdMobBannerShowing1 = false;
    std::string AdMobBannerId_1;
    bool isAdMobBannerShowing2 = false;
    std::string AdMobBannerId_2;
    bool isAdMobMRecShowing = false;
    std::string AdMobMRecId;
    bool isAdMobInterstitialShowing_1 = false;
    std::string AdMobInterstitialId_1;
    bool isAdMobInterstitialShowing_2 = false;
    std::string AdMobInterstitialId_2;
    bool isAdMobRewardedinterstitialShowing = false;
    std::string AdMobRewardedinterstitialId;
    bool isAdMobRewardedShowing = false;
    std::string AdMobRewardedid;
    bool isAdMobAppOpenShowing = false;
    std::string AdMobAppOpen;

  private:
    std::string TestAppId;
    std::string TestBannerID;
    std::string TestMediumRectangleID;
    std::string TestInterstitalID;
    std::string TestRewardedInterstitialID;
    std::string TestRewardedID;
    std::string TestAppOpenID;
};

}  // namespace game
