/*
 * Fills the record's seven test identifiers from the build's settings when it is made; the live
 * identifiers and the showing flags keep the defaults the class gives them.
 */
#include "ads/ad_mob_mediation.hpp"

#include "platform/device/build_settings.hpp"

namespace game {

using platform::BuildSetting;

AdMobMediation::AdMobMediation()
    : TestAppId(BuildSetting("AdMobTestAppId")),
      TestBannerID(BuildSetting("AdMobTestBannerID")),
      TestMediumRectangleID(BuildSetting("AdMobTestMediumRectangleID")),
      TestInterstitalID(BuildSetting("AdMobTestInterstitalID")),
      TestRewardedInterstitialID(BuildSetting("AdMobTestRewardedInterstitialID")),
      TestRewardedID(BuildSetting("AdMobTestRewardedID")),
      TestAppOpenID(BuildSetting("AdMobTestAppOpenID")) {}

}  // namespace game
