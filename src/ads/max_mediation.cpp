/*
 * Fills the eight identifier strings from named build settings in the constructor's initialiser
 * list. The flags, banner positions and test-device list keep the defaults given at their
 * declarations.
 */
#include "ads/max_mediation.hpp"

#include "platform/device/build_settings.hpp"

namespace game {

using platform::BuildSetting;

MaxMediation::MaxMediation()
    : MaxSdkKey(BuildSetting("MaxSdkKey")),
      ApplovinBannerId_1(BuildSetting("LovinBanner")),
      ApplovinBannerId_2(BuildSetting("LovinBanner2")),
      ApplovinMRecId(BuildSetting("LovinMRec")),
      ApplovinInterstitialId(BuildSetting("LovinInterstitial")),
      ApplovinRewardedinterstitialId(BuildSetting("LovinRewardedInterstitial")),
      ApplovinRewarded(BuildSetting("LovinRewarded")),
      ApplovinAppOpen(BuildSetting("LovinAppOpen")) {}

}  // namespace game
