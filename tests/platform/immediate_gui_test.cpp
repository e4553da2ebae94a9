// The immediate-mode interface: its passes per frame, the automatic layout of areas, scroll
// views, groups, buttons and spaces, clicks by the pointer, and unbalanced groups.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/immediate_gui.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

/// Lays out what its test gives it, and notes the events it saw and the buttons clicked.
class Panel : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Panel)
    std::function<void(Panel&)> layout;
    std::vector<GuiEventType> events;
    std::vector<std::string> clicked;
    void OnGUI() override {
        // Noted before the layout runs, so a pass is recorded even when the layout is empty.
        events.push_back(GuiEvent::current().type);
        if (layout) layout(*this);
    }
    void Button(const char* label, float w, float h) {
        // Button answers true in the pass that completes a click and false in the others, so one
        // click adds its label once although the layout runs several times a frame.
        if (GUILayout::Button(label, w, h)) clicked.push_back(label);
    }
};

/// A run with one panel laid out by `layout`, on a 1000 by 800 screen.
struct GuiWorld {
    explicit GuiWorld(std::function<void(Panel&)> layout) {
        // The screen size is set before the scene loads, so the panel's first pass already sees
        // it. Tap relies on the height of 800.
        w.app().device().screenWidth = 1000;
        w.app().device().screenHeight = 800;
        w.LoadFixture([&](Scene&) {
            panel = GameObject::New("Panel")->AddComponent<Panel>();
            panel->layout = std::move(layout);
        });
        // Runs a frame with the layout in place, so a test can read the buttons' rectangles
        // straight after construction.
        w.Step();
    }
    /// A tap pressed at one interface point and lifted at another (pixels from the top left).
    void Tap(Vector2 down, Vector2 up) {
        auto touch = [&](Vector2 gui, TouchPhase phase) {
            Touch t;
            // Touches count y from the bottom of the screen and the interface from the top, so y
            // is turned over: interface y 10 becomes touch y 790.
            t.position = Vector2(gui.x, 800 - gui.y);
            t.phase = phase;
            InputState().SetTouches({t});
            w.Step();
        };
        // Press and release fall in two separate frames, so one Tap runs every pass of two frames.
        touch(down, TouchPhase::Began);
        touch(up, TouchPhase::Ended);
    }
    Rect RectOf(const std::string& label) {
        const auto* b = ImmediateGuiState().FindButton(label);
        // A label that was not drawn gives a rectangle no test expects, so the comparison fails
        // instead of reading through null.
        return b ? b->rect : Rect{-1, -1, 0, 0};
    }
    TestWorld w;
    Ref<Panel> panel;
};

void ExpectRect(const Rect& r, float x, float y, float width, float height, const char* note = "") {
    SCOPED_TRACE(note);
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, width);
    EXPECT_FLOAT_EQ(r.height, height);
}

TEST(ImmediateGui, EachFrameLaysOutAndRepaintsAndAddsThePointersPressAndRelease) {
    GuiWorld g([](Panel&) {});
    using E = GuiEventType;
    // Construction has already run passes, which must not count here.
    g.panel->events.clear();
    g.w.Step();
    EXPECT_EQ(g.panel->events, (std::vector<E>{E::Layout, E::Repaint})) << "without the pointer";
    g.panel->events.clear();
    g.Tap({10, 10}, {10, 10});
    // The pointer's event comes between Layout and Repaint, so the controls have their places
    // before the press is matched against them. The first three events belong to the frame of the
    // press, the last three to that of the release.
    EXPECT_EQ(g.panel->events, (std::vector<E>{E::Layout, E::MouseDown, E::Repaint, E::Layout,
                                               E::MouseUp, E::Repaint}));
    g.panel->SetEnabled(false);
    g.panel->events.clear();
    g.w.Step();
    EXPECT_TRUE(g.panel->events.empty()) << "a disabled behaviour is not called";
}

TEST(ImmediateGui, GroupsLayTheirControlsOutInTheirDirectionAndTakeTheirContentsRoom) {
    GuiWorld g([](Panel& p) {
        GUILayout::BeginArea(Rect{100, 50, 600, 700});
        GUILayout::BeginHorizontal();
        GUILayout::BeginVertical();
        p.Button("A", 200, 40);
        GUILayout::Space(10);
        p.Button("B", 150, 40);
        GUILayout::EndVertical();
        GUILayout::Space(20);
        GUILayout::BeginVertical();
        p.Button("C", 100, 30);
        GUILayout::EndVertical();
        GUILayout::EndHorizontal();
        p.Button("D", 50, 50);
        GUILayout::EndArea();
    });
    // B starts at 50 + 40 + 10 = 100. The first column is as wide as its widest button, so C
    // starts at 100 + 200 + 20 = 320. The row is as tall as its taller column, 40 + 10 + 40 = 90,
    // which puts D at 50 + 90 = 140. A space runs along the direction of the group it stands in.
    ExpectRect(g.RectOf("A"), 100, 50, 200, 40);
    ExpectRect(g.RectOf("B"), 100, 100, 150, 40);
    ExpectRect(g.RectOf("C"), 320, 50, 100, 30, "after the first column and the space");
    ExpectRect(g.RectOf("D"), 100, 140, 50, 50, "below the row, as tall as its column");
    const auto& drawn = ImmediateGuiState().drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].kind, ImmediateGuiModule::Drawn::Kind::Area);
    ExpectRect(drawn[0].rect, 100, 50, 600, 700);
    ExpectRect(drawn[0].visible, 100, 50, 600, 700);
}

TEST(ImmediateGui, AButtonIsClickedByAPressAndAReleaseBothOverItsVisiblePart) {
    // The view covers y 100 to 250 and its content is shifted up by 50. "Hidden" would lie at 50
    // to 100, wholly above the view, and "Scrolled" lies at 100 to 200. "PastTheArea" starts at
    // 250 and would reach 650, but the area ends at 300, so 50 pixels of it show.
    GuiWorld g([](Panel& p) {
        GUILayout::BeginArea(Rect{0, 0, 300, 300});
        p.Button("Inside", 100, 100);
        // The view's content starts 50 pixels above the view: the first button is out of it.
        GUILayout::BeginScrollView(Vector2(0, 50), 300, 150);
        p.Button("Hidden", 100, 50);
        p.Button("Scrolled", 100, 100);
        GUILayout::EndScrollView();
        p.Button("PastTheArea", 100, 400);
        GUILayout::EndArea();
    });
    struct Case {
        const char* name;
        Vector2 down, up;
        std::vector<std::string> clicked;
    };
    // The cases share one panel and run in order. The press over "Inside" that is released outside
    // must be forgotten, or the next case, which releases over "Inside", would count as a click.
    const Case cases[] = {
        {"press and release inside", {50, 50}, {60, 60}, {"Inside"}},
        {"released outside", {50, 50}, {150, 50}, {}},
        {"pressed outside", {150, 50}, {50, 50}, {}},
        {"the scrolled content", {50, 150}, {50, 150}, {"Scrolled"}},
        {"below the content in the view", {50, 230}, {50, 230}, {}},
        {"past the area's right edge", {350, 50}, {350, 50}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.panel->clicked.clear();
        g.Tap(c.down, c.up);
        EXPECT_EQ(g.panel->clicked, c.clicked);
    }
    ExpectRect(g.RectOf("Scrolled"), 0, 100, 100, 100);
    EXPECT_EQ(ImmediateGuiState().FindButton("Hidden"), nullptr) << "nothing of it is visible";
    const auto* past = ImmediateGuiState().FindButton("PastTheArea");
    ASSERT_NE(past, nullptr);
    ExpectRect(past->visible, 0, 250, 100, 50, "cut at the area's bottom");
}

TEST(ImmediateGui, TheSkinIsSharedAndAChangeStylesTheButtonsDrawnAfterIt) {
    GuiWorld g([](Panel& p) {
        p.Button("Before", 10, 10);
        GUI::skin().button.fontSize = 25;
        GUI::skin().button.fontStyle = FontStyle::Bold;
        p.Button("After", 10, 10);
        // The layout runs again in the next pass with the same skin. Without this reset "Before"
        // would be drawn with the changed style from the second pass on.
        GUI::skin().button = GUIStyle{};
    });
    const auto* before = ImmediateGuiState().FindButton("Before");
    const auto* after = ImmediateGuiState().FindButton("After");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->style.fontSize, 0);
    // The style is kept as it was when the button was drawn, so the reset at the end of the layout
    // does not reach it.
    EXPECT_EQ(after->style.fontSize, 25);
    EXPECT_EQ(after->style.fontStyle, FontStyle::Bold);
}

TEST(ImmediateGui, AGroupLeftOpenOrClosedTwiceIsAnErrorLineAndTheNextPassStartsAfresh) {
    GuiWorld g([](Panel& p) {
        GUILayout::BeginVertical();
        GUILayout::EndHorizontal();  // ends the vertical group's sibling that is not there
        GUILayout::EndVertical();
        GUILayout::EndVertical();
        GUILayout::BeginArea(Rect{0, 0, 10, 10});
        p.Button("Left", 5, 5);
    });
    // The layout makes the same mistakes in every pass, so the lines are looked for without
    // counting them.
    EXPECT_TRUE(g.w.LogContains("GUILayout.EndHorizontal without its Begin"));
    EXPECT_TRUE(g.w.LogContains("GUILayout.EndVertical without its Begin"));
    // The one group still open is the area; the vertical group has been closed by then.
    EXPECT_TRUE(g.w.LogContains("OnGUI of Panel left 1 layout groups open"));
    // Earlier passes also ended with the area open, yet the button sits in the area's own corner.
    ExpectRect(g.RectOf("Left"), 0, 0, 5, 5);
}

}  // namespace
