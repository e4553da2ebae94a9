// The ad-break countdown: "Ad Break in " and the whole seconds left, rounded halves away from
// zero, one a second while its panel is shown, then the panel hides itself.
#include <gtest/gtest.h>

#include "scenes/builder.hpp"
#include "shell/panel_auto_close.hpp"
#include "support/test_world.hpp"

using namespace platform;
using game::PanelAutoClose;
using testing_support::TestWorld;

namespace {

// The world is complete before the constructor body builds the panel in it. The text is a plain
// pointer into that world's scene and is valid as long as the scene is.
struct CountdownPanel {
    explicit CountdownPanel(float seconds) {
        w.LoadFixture([&](Scene&) {
            // Created hidden, so the countdown starts when a test shows the panel, after all its
            // fields are set.
            GameObject* panel = scenes::NewObject("adPanel", nullptr, false);
            auto* close = panel->AddComponent<PanelAutoClose>();
            close->panel = panel;
            close->countdownText = scenes::MakeText("countdownText", panel->transform(), "");
            close->countdownTime = seconds;
            this->panel = panel;
            text = close->countdownText.get();
        });
    }
    std::string Shown() const { return text->text; }
    TestWorld w;
    Ref<GameObject> panel;
    platform::Text* text = nullptr;
};

TEST(PanelAutoCloseTest, CountsTheWholeSecondsLeftAndHidesThePanelWhenTheyRunOut) {
    const struct {
        float seconds;
        std::vector<std::string> texts;
    } cases[] = {
        {7, {"7", "6", "5", "4", "3", "2", "1"}},
        {7.5f, {"8", "7", "6", "5", "4", "3", "2", "1"}},
        {0.4f, {"0"}},  // 0.4 rounds to 0, and still counts a second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        CountdownPanel p(c.seconds);
        p.panel->SetActive(true);
        // Each text stands for one second. From 7.5 the first value rounds to 8, then 6.5 gives 7,
        // down to 0.5, which gives 1: eight texts and eight seconds.
        for (const std::string& text : c.texts) {
            EXPECT_EQ(p.Shown(), "Ad Break in " + text);
            EXPECT_TRUE(p.panel->activeSelf());
            p.w.RunFor(1);
        }
        // One more frame lets the hiding take place even if the last second ended exactly on a
        // frame.
        p.w.Step();
        EXPECT_FALSE(p.panel->activeSelf()) << "hidden after " << c.texts.size() << " s";
    }
}

TEST(PanelAutoCloseTest, AHiddenPanelShownAgainCountsFromTheStartAndAPausedGameHoldsIt) {
    CountdownPanel p(7);
    p.panel->SetActive(true);
    // Three whole seconds have passed, so 7 - 3 = 4 is shown; the extra 0.05 s keeps the check off
    // the edge.
    p.w.RunFor(3.05f);
    EXPECT_EQ(p.Shown(), "Ad Break in 4");
    p.panel->SetActive(false);
    p.w.RunFor(10);
    p.panel->SetActive(true);
    EXPECT_EQ(p.Shown(), "Ad Break in 7");
    p.w.RunFor(6.5f);
    EXPECT_TRUE(p.panel->activeSelf()) << "the full seven seconds again";
    Time::SetTimeScale(0);
    p.w.RunFor(5);
    EXPECT_TRUE(p.panel->activeSelf()) << "the count stands still at time scale 0";
    Time::SetTimeScale(1);
    // 6.5 s before the pause and 0.6 s after it make 7.1 s, just over the full count.
    p.w.RunFor(0.6f);
    EXPECT_FALSE(p.panel->activeSelf());
}

}  // namespace
