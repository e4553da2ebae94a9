// The ad test panel: where it lays its buttons out, and what each button asks of the ad
// manager, with and without one.
#include <string>
#include <vector>

#include "ads/demo_ui.hpp"
#include "ads_fixture.hpp"

using namespace platform;
using game::DemoUi;

namespace ads_testing {
namespace {

// Kept in drawing order, which the layout test relies on: label i must be drawn element i + 1,
// because element 0 is the area. The first three form column one and the other four column two.
const char* const kLabels[] = {
    "Show Banner",   "Show MediumBanner", "Show Interstitial",     "Show Reward Interstitial",
    "Show Rewarded", "Show OpenApp",      "ShowAdmob Interstitial"};

/// A tap on the panel's button of that label; false when it is not drawn.
bool Press(testing_support::TestWorld& w, const std::string& label) {
    const auto* button = ImmediateGuiState().FindButton(label);
    if (!button) return false;
    Vector2 c = button->visible.center();
    // Each phase gets a step of its own, so the panel sees the finger go down in one frame and
    // come up in the next.
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        Touch t;
        // Panel coordinates run down from the top and touch coordinates up from the bottom, so y
        // is flipped. On a screen 1920 high, a button centered at y 235 is touched at 1685.
        t.position = Vector2(c.x, static_cast<float>(Screen::height()) - c.y);
        t.phase = phase;
        InputState().SetTouches({t});
        w.Step();
    }
    return true;
}

// Lines of the log that are exactly `line` ("Show Banner" is not "Show Banner2").
int LinesEqualTo(testing_support::TestWorld& w, const std::string& line) {
    int n = 0;
    for (const std::string& l : w.LogLines())
        n += l == line;
    return n;
}

Ref<DemoUi> AddPanel(GameObject* on) {
    Ref<DemoUi> panel = on->AddComponent<DemoUi>();
    return panel;
}

TEST_F(AdsTest, ThePanelIsAnAreaInsideTheMarginsWithTwoColumnsOfFixedButtons) {
    // The screen size is fixed before the build because the expected numbers follow from it: 1080
    // less a margin of 200 on either side leaves the width of 680.
    w.app().device().screenWidth = 1080;
    w.app().device().screenHeight = 1920;
    Build();
    AddPanel(ads->gameObject());
    w.Step();
    const auto& drawn = ImmediateGuiState().drawn();
    ASSERT_EQ(drawn.size(), 8u);
    const Rect area = drawn[0].rect;
    EXPECT_EQ(area.x, 200);
    EXPECT_EQ(area.y, 200);
    EXPECT_EQ(area.width, 680);
    EXPECT_EQ(area.height, 1920);
    // Column one holds three buttons, column two four; each 300 by 70, then 5 pixels.
    const std::pair<float, float> places[] = {{200, 200}, {200, 275}, {200, 350}, {500, 200},
                                              {500, 275}, {500, 350}, {500, 425}};
    // Within a column each button starts 75 below the last. Label 6 is the fourth in column two,
    // so its y is 200 + 3 * 75 = 425, and its x is 200 + 300 = 500.
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(kLabels[i]);
        const auto& b = drawn[i + 1];
        EXPECT_EQ(b.label, kLabels[i]);
        EXPECT_EQ(b.rect.x, places[i].first);
        EXPECT_EQ(b.rect.y, places[i].second);
        EXPECT_EQ(b.rect.width, 300);
        EXPECT_EQ(b.rect.height, 70);
        EXPECT_EQ(b.style.fontSize, 25);
        EXPECT_EQ(b.style.fontStyle, FontStyle::Bold);
        EXPECT_EQ(b.style.normal.textColor, Color::black());
    }
}

TEST_F(AdsTest, EachButtonCallsItsOperationOfTheAdManager) {
    BuildAndStart();
    Ref<DemoUi> panel = AddPanel(ads->gameObject());
    w.Step();
    // The label to press, then the line the manager logs for it. Two labels share the rewarded
    // line, so each row compares the count with its value before the press and not with a fixed
    // total.
    const std::pair<const char*, const char*> cases[] = {
        {"Show Banner", "Show Banner"},
        {"Show MediumBanner", "Show MRec AppLovin"},
        {"Show Interstitial", "Inters AppLovin Show Call"},
        {"Show Reward Interstitial", "Reward AppLovin Show Call"},
        {"Show Rewarded", "Reward AppLovin Show Call"},
        {"Show OpenApp", "AppOpen AppLovin Show Call"},
        {"ShowAdmob Interstitial", "QV >> Admob:iad:ShowCall"},
    };
    for (auto [label, line] : cases) {
        SCOPED_TRACE(label);
        int before = LinesEqualTo(w, line);
        ASSERT_TRUE(Press(w, label));
        EXPECT_EQ(LinesEqualTo(w, line), before + 1);
        // Runs the ad to its end and lets the reload arrive. Without it the second rewarded button
        // could find no video ready.
        w.Step(kSettle);
    }
    // Both rewarded buttons ask for the rewarded video, whose reward is the panel's line.
    EXPECT_EQ(w.LogCount("Get Reward 11111111111111111111 "), 2);
    EXPECT_EQ(med().log().Count("ShowRewardedAd", "ready"), 2);
    // The last button goes to the second network, so only "Show Interstitial" counts here.
    EXPECT_EQ(med().log().Count("ShowInterstitial", "ready"), 1);
}

TEST_F(AdsTest, WithNoRewardedVideoReadyTheRewardInterstitialButtonShowsTheNoAdPanel) {
    Build();
    // Emptying the rewarded format alone is enough: despite its label, the button asks for the
    // rewarded video and not for an interstitial.
    med().settings.fillByFormat[MediationFormat::Rewarded] = AdFill::Empty;
    ads->InitializeMaxlovin();
    w.Step(kSettle);
    AddPanel(ads->gameObject());
    w.Step();
    ASSERT_TRUE(Press(w, "Show Reward Interstitial"));
    EXPECT_TRUE(PanelUp());
    EXPECT_TRUE(w.LogContains("Reward AppLovin Not Loaded"));
}

TEST(AdTestPanel, WithoutAnAdManagerTheButtonsDrawAndDoNothing) {
    testing_support::TestWorld w;
    // The scene holds only the panel's object, so each press finds no manager. A true result from
    // Press then says no more than that the button was drawn and could be tapped.
    w.LoadFixture([](Scene&) { AddPanel(GameObject::New("Panel")); });
    w.Step();
    for (const char* label : kLabels) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(Press(w, label));
    }
    // Gives a delayed request time to turn up before both call logs are required to be empty.
    w.Step(AdsWorld::kSettle);
    EXPECT_TRUE(MediationState().log().calls().empty());
    EXPECT_TRUE(AdNetworkState().log().calls().empty());
}

}  // namespace
}  // namespace ads_testing
