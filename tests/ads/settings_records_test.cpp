// The two networks' settings records: their construction values, identifiers from the build.
#include <gtest/gtest.h>

#include "ads/ad_mob_mediation.hpp"
#include "ads/max_mediation.hpp"
#include "support/test_world.hpp"

using namespace platform;

namespace {

// Constructs each ad record in a running test world and compares its members with fixed
// expectations. Enum members are cast to int, so a reordered enumerator fails here even though its
// name still compiles.
TEST(SettingsRecords, TheMediationRecordTakesItsKeyAndUnitsFromTheBuildSettings) {
    testing_support::TestWorld w;
    // Both settings go in before the record is constructed, because the checks follow construction
    // directly and nothing in between could load them later.
    w.app().settings().Set("MaxSdkKey", "key-from-the-build");
    w.app().settings().Set("LovinRewardedInterstitial", "unit-from-the-build");
    game::MaxMediation max;
    EXPECT_EQ(max.MaxSdkKey, "key-from-the-build");
    EXPECT_EQ(max.ApplovinRewardedinterstitialId, "unit-from-the-build");
    EXPECT_EQ(static_cast<int>(max._BannerPosition), 1);
    EXPECT_EQ(static_cast<int>(max._MRecPosition), 6);
    EXPECT_FALSE(max.isTestMode);
    game::AdMobMediation admob;
    EXPECT_EQ(static_cast<int>(admob.AdmobBanner_1_AdsPosition), 4);
    EXPECT_EQ(static_cast<int>(admob.AdmobBanner_2_AdsPosition), 3);
    EXPECT_EQ(static_cast<int>(admob.AdmobMRecPosition), 2);
    EXPECT_EQ(static_cast<int>(game::AdMobMediation::AdmobBannerPosition::AdaptiveBottomRight), 13);
    EXPECT_TRUE(admob.AdMobAppOpen.empty());
}

}  // namespace
