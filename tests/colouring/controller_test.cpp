// The controller: its start, palette entries and tool switching, thickness, the input step and
// the interface events that reach it.
#include <gtest/gtest.h>

#include "ads/ads_manager.hpp"
#include "colouring/confirm_dialog.hpp"
#include "colouring/web_print.hpp"
#include "fixture.hpp"

using namespace platform;
using namespace game;
using colouring_test::BuildScreen;
using colouring_test::ColouringScreen;
using colouring_test::PartCentre;
using colouring_test::ScreenSpec;

namespace {

// Selection is read from the animator's "RunScale" flag, the one that tools and entries share. A
// component without an Animator counts as not selected.
bool Selected(const Component* c) {
    Animator* a = c->GetComponent<Animator>();
    return a && a->GetBool("RunScale");
}

// The object must have an Image, as its absence is not handled; a null sprite, however, is a valid
// answer that one of the tests expects.
std::shared_ptr<Sprite> ImageSprite(const Component* c) {
    return c->GetComponent<Image>()->sprite;
}

// Entries of all tools share one parent and are told apart by being active. The result keeps the
// order of the children, so index 0 is the current tool's first entry.
std::vector<GameObject*> ShownEntries(GameManager* gm) {
    std::vector<GameObject*> out;
    for (Transform* t : gm->toolContentsParent->transform()->children())
        if (t->gameObject()->activeSelf()) out.push_back(t->gameObject());
    return out;
}

// Covers the state right after loading, before any input: the tool, its entries, the layout of
// their parent, the cursor sprite and the thickness buttons.
TEST(ControllerStartTest, TheScreenStartsWithTheCurrentToolItsEntriesAndTheArrowCursor) {
    ColouringScreen s;
    GameManager* gm = s.gm();
    EXPECT_EQ(gm->tools.size(), 4u);
    EXPECT_FALSE(GameManager::interactable);
    EXPECT_TRUE(Selected(gm->currentTool.get()));
    // The entries of every tool are made; only the current tool's are shown.
    EXPECT_EQ(gm->toolContentsParent->transform()->childCount(), 6 + 6 + 3);
    std::vector<GameObject*> shown = ShownEntries(gm);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0]->name(), "Red");
    EXPECT_EQ(gm->currentTool->contents[0], shown[0]);
    EXPECT_NEAR(shown[0]->transform()->eulerAngles().z, 135, 1e-3f);
    EXPECT_TRUE(gm->toolContentsParent->GetComponent<RectTransform>()->anchoredPosition ==
                Vector2(484, 0));
    EXPECT_TRUE(gm->toolContentsParent->GetComponent<GridLayoutGroup>()->cellSize ==
                Vector2(90, 115));
    EXPECT_EQ(gm->currentToolContent->name(), "Red");
    EXPECT_TRUE(Selected(gm->currentToolContent.get()));
    EXPECT_EQ(gm->currentCursorSprite, gm->currentToolContent->imageSprite());
    // Thickness buttons take the entry's colour; the selected one at half alpha.
    for (const Ref<Image>& image : gm->thicknessSizeImages) {
        bool current = image->gameObject() == gm->currentThickness->gameObject();
        // The starting entry is Red, hence (1, 0, 0) on every button; only the alpha tells the
        // selected thickness from the others.
        EXPECT_TRUE(image->color == Color(1, 0, 0, current ? 0.5f : 1.0f)) << image->name();
    }
    // Each entry's button selects it.
    shown[2]->GetComponent<Button>()->Press();
    // The third entry has index 2. The press must also take the selection off the first one, as
    // only one entry may be marked.
    EXPECT_EQ(gm->currentToolContent->name(), "Blue");
    EXPECT_EQ(Tool::selectedContentIndex, 2);
    EXPECT_FALSE(Selected(shown[0]->GetComponent<ToolContent>()));
}

// The chosen index is static and so outlives the scene, while tools and entries are built again.
TEST(ControllerStartTest, ReenteringSelectsTheEntryChosenLastOnEveryTool) {
    ColouringScreen s;
    s.Pick("Purple");  // the fifth entry
    // Another scene in between tears the screen down, so what is found afterwards cannot be left
    // over from the first visit.
    s.w.LoadFixture([](Scene&) {}, "Album");
    ScreenSpec spec;
    s.w.LoadFixture([spec](Scene& scene) { BuildScreen(scene, spec); }, "Game");
    // Fetched again after the reload, because the earlier controller went with its scene.
    GameManager* gm = s.gm();
    EXPECT_EQ(gm->currentToolContent->name(), "Purple");
    for (const char* name : {"LineTool", "FillTool"}) {
        Tool* tool = s.tool(name);
        // Index 4 is applied to tools that are not current as well: their own image takes the
        // sprite of their fifth entry.
        EXPECT_EQ(ImageSprite(tool), tool->contents[4]->GetComponent<Image>()->sprite) << name;
    }
    // The stamp tool has only three entries, so its image stays; the hand is its own cursor.
    EXPECT_EQ(ImageSprite(s.tool("StampTool")), nullptr);
}

// Loading the contents does not pull an index of 9 back into the six entries; it matches none of
// them, and the reference to the current entry stays. Switching tools is different, as there the
// last entry is taken.
TEST(ControllerStartTest, AnIndexBeyondTheEntriesSelectsNothingAndKeepsTheCurrentEntry) {
    ColouringScreen s;
    Ref<ToolContent> before = s.gm()->currentToolContent;
    Tool::selectedContentIndex = 9;
    s.gm()->LoadCurrentToolContents();
    EXPECT_EQ(s.gm()->currentToolContent, before);
}

// The index is found by name, so selecting the second "Red" at position 2 stores 0. The current
// entry is still the one that was passed in, so index and entry can disagree when names repeat.
TEST(ControllerStartTest, EntriesWithOneNameAllSelectTheIndexOfTheFirst) {
    ScreenSpec spec;
    spec.colours = {{"Red", {1, 0, 0, 1}}, {"Blue", {0, 0, 1, 1}}, {"Red", {0.9f, 0, 0, 1}}};
    ColouringScreen s(spec);
    ToolContent* second = s.gm()->currentTool->contents[2]->GetComponent<ToolContent>();
    s.gm()->SelectToolContent(second);
    EXPECT_EQ(Tool::selectedContentIndex, 0);
    EXPECT_EQ(s.gm()->currentToolContent.get(), second);
}

TEST(ControllerStartTest, MissingReferencesAreReportedAndTheScreenStillRuns) {
    ScreenSpec spec;
    spec.withToolContentsParent = false;
    ColouringScreen s(spec);
    EXPECT_TRUE(s.w.LogContains("toolContentsParent is undefined"));
    // Drawing does not depend on the palette's parent: the stroke is still made and recorded as
    // one history step.
    s.Drag({{-3, -3, 0}, {-2, -3, 0}, {-1, -3, 0}});
    EXPECT_EQ(s.history()->GetPoolSize(), 1);

    // References are cleared one at a time, each just before the call that needs it, so that every
    // message can be traced to its own missing reference.
    s.gm()->currentToolContent = nullptr;
    s.gm()->ChangeThicknessSizeColor();
    EXPECT_TRUE(s.w.LogContains("currentToolContent is undefined"));
    s.gm()->currentTool = nullptr;
    s.gm()->LoadCurrentToolContents();
    EXPECT_TRUE(s.w.LogContains("Current tool is undefined"));
    // The history still holds the one stroke from before; this drag adds nothing to it.
    s.Drag({{-3, -2, 0}, {-2, -2, 0}, {-1, -2, 0}});
    EXPECT_EQ(s.history()->GetPoolSize(), 1) << "no tool, no drawing";
}

class ToolSwitchTest : public ::testing::Test {
  protected:
    // UIEvents gets a real AdsManager, because the tool and entry clicks go through it and the
    // tests count its tries in the log.
    void SetUp() override {
        GameObject* ads = GameObject::New("AdsManager");
        events()->mediation = ads->AddComponent<AdsManager>();
    }
    UIEvents* events() { return FindObjectOfType<UIEvents>(); }
    // Counts tries, not ads shown, and adds up over the whole test; the expected numbers below are
    // running totals.
    int InterstitialTries() { return s.w.LogCount("Inters AppLovin Show Call"); }
    ColouringScreen s;
};

TEST_F(ToolSwitchTest, ASwitchMovesTheSelectionAndTheEntriesAndKeepsTheIndex) {
    // Blue has index 2, and the same index is selected in the fill tool after the switch.
    s.Pick("Blue");
    s.UseTool("FillTool");
    GameManager* gm = s.gm();
    EXPECT_FALSE(Selected(s.tool("LineTool")));
    EXPECT_TRUE(Selected(s.tool("FillTool")));
    std::vector<GameObject*> shown = ShownEntries(gm);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0], s.tool("FillTool")->contents[0]);
    EXPECT_EQ(gm->currentToolContent, s.tool("FillTool")->contents[2]->GetComponent<ToolContent>());
    // An index past a tool's entries selects its last one.
    s.Pick("Purple");
    s.UseTool("StampTool");
    // Index 4 does not fit three stamps, so the third is taken and the shared index is lowered to
    // 2. Purple's index is not kept anywhere for a later switch back.
    EXPECT_EQ(gm->currentToolContent->name(), "Stamp3");
    EXPECT_EQ(Tool::selectedContentIndex, 2);
}

// Running total: two clicks on the same tool make 2, Blue with id 2 leaves it there, Yellow with
// id 3 makes 3.
TEST_F(ToolSwitchTest, EveryToolClickTriesAnInterstitialButEntriesOnlyFromIdThree) {
    s.UseTool("FillTool");
    s.UseTool("FillTool");
    EXPECT_EQ(InterstitialTries(), 2);
    s.Pick("Blue");  // id 2
    EXPECT_EQ(InterstitialTries(), 2);
    s.Pick("Yellow");  // id 3
    EXPECT_EQ(InterstitialTries(), 3);
    s.w.app().device().reachability = NetworkReachability::NotReachable;
    // Offline no try is made, yet the tool still changes: the ad must never hold up the switch.
    s.UseTool("LineTool");
    EXPECT_EQ(InterstitialTries(), 3);
    EXPECT_TRUE(s.tool("LineTool") == s.gm()->currentTool.get());
}

TEST_F(ToolSwitchTest, TheHandToolIsItsOwnCursorAndNeverDraws) {
    s.UseTool("HandTool");
    EXPECT_EQ(s.gm()->currentCursorSprite, ImageSprite(s.tool("HandTool")));
    // Both ways of colouring are tried, a drag that would draw a line and a tap on a part that
    // would fill it. Neither may leave a history step or a child under the contents.
    s.Drag({{-3, -3, 0}, {-2, -3, 0}, {-1, -3, 0}});
    s.Tap(PartCentre("A"));
    EXPECT_EQ(s.history()->GetPoolSize(), 0);
    EXPECT_EQ(s.contents()->transform()->childCount(), 0);
}

TEST_F(ToolSwitchTest, ThicknessClicksCountOnlyForLineTools) {
    ThicknessSize* thin = GameObject::Find("Thickness1")->GetComponent<ThicknessSize>();
    Ref<ThicknessSize> before = s.gm()->currentThickness;
    s.UseTool("FillTool");
    // Called directly on the handler with a valid button, so the refusal comes from the current
    // tool and not from a missing argument.
    events()->ThicknessSizeEvent(thin);
    EXPECT_EQ(s.gm()->currentThickness, before);
    s.UseTool("LineTool");
    // The same thickness now goes through the button itself, which also proves that the button is
    // wired to the handler.
    s.button("Thickness1")->Press();
    EXPECT_EQ(s.gm()->currentThickness.get(), thin);
    EXPECT_FLOAT_EQ(thin->GetComponent<Image>()->color.a, 0.5f);
    s.Touch({0, -3, 0}, TouchPhase::Began);
    // The thickness reaches the line when it is begun, so a new stroke is needed to see it; its
    // start width is 0.05 x 2 = 0.1.
    EXPECT_FLOAT_EQ(s.gm()->currentLine->startWidth, 0.05f * 2);
}

// The same key is pressed with input off and then on. The screen starts with input off, so the
// first tap must leave picture 0 open.
TEST(DesktopInputTest, ArrowKeysSwitchPicturesOnlyWhileDrawingInputIsOn) {
    ColouringScreen s({}, true);
    InputModule& in = InputState();
    in.keys().Tap("RightArrow");
    s.Idle();
    EXPECT_EQ(ShapesManager::instance->lastSelectedShape, 0);
    GameManager::interactable = true;
    in.keys().Tap("RightArrow");
    // Keys are read once per frame, so every tap needs a frame before its effect can be checked.
    s.Idle();
    EXPECT_EQ(ShapesManager::instance->lastSelectedShape, 1);
    in.keys().Tap("LeftArrow");
    s.Idle();
    EXPECT_EQ(ShapesManager::instance->lastSelectedShape, 0);
    // Letting go of the primary button switches drawing input off.
    in.mouseButtons().Tap("Mouse0");
    s.Idle(2);
    EXPECT_FALSE(GameManager::interactable);
}

// A press, five moves and a release, each followed by a frame, since the controller samples the
// mouse per frame.
TEST(DesktopInputTest, TheMouseDrawsAStrokeFromPressToRelease) {
    ColouringScreen s({}, true);
    InputModule& in = InputState();
    GameManager::interactable = true;
    in.SetMousePosition(s.ScreenOf({-3, -3, 0}));
    in.mouseButtons().SetHeld("Mouse0", true);
    s.Idle();
    for (int i = 1; i <= 5; ++i) {
        in.SetMousePosition(s.ScreenOf({-3 + 0.3f * static_cast<float>(i), -3, 0}));
        s.Idle();
    }
    // One point from the press and one from each of the five moves. The steps are 0.3 units long,
    // and each of them counts as a new point.
    EXPECT_EQ(s.gm()->currentLine->GetPointsCount(), 6);
    in.mouseButtons().SetHeld("Mouse0", false);
    s.Idle();
    // The release lets go of the line, and only one history step stands for the whole stroke,
    // however many points it has.
    EXPECT_FALSE(s.gm()->currentLine);
    EXPECT_EQ(s.history()->GetPoolSize(), 1);
}

class InterfaceEventsTest : public ::testing::Test {
  protected:
    // Builds the few objects the dialog works with. The handler receives the clicked object
    // itself, and the buttons carry no component, so their names tell them apart.
    void SetUp() override {
        GameObject* dialog = GameObject::New("TrashConfirmDialog");
        dialog->AddComponent<Animator>();
        dialog->AddComponent<ConfirmDialog>();
        yes = GameObject::New("YesButton", dialog->transform());
        no = GameObject::New("NoButton", dialog->transform());
        other = GameObject::New("CloseButton", dialog->transform());
        GameObject::New("whiteArea")->AddComponent<Animator>();
        // One frame lets the new components start, so that the dialog has its animators before a
        // test opens it.
        s.Idle();
    }
    UIEvents* events() { return FindObjectOfType<UIEvents>(); }
    ConfirmDialog* dialog() { return FindObjectOfType<ConfirmDialog>(); }
    ColouringScreen s;
    GameObject *yes = nullptr, *no = nullptr, *other = nullptr;
};

// Each round draws a stroke first, so the history is never empty when the dialog opens and an
// empty one afterwards can only come from cleaning. The strokes of the first two rounds are kept,
// and Yes removes them with its own.
TEST_F(InterfaceEventsTest, TheTrashDialogCleansOnlyOnYesAndAlwaysClosesAndEnablesDrawing) {
    struct Case {
        GameObject* button;
        const char* log;
        bool cleans;
    };
    for (const Case& c :
         {Case{no, "Trash Confirm Dialog : No button clicked", false}, Case{other, nullptr, false},
          Case{yes, "Trash Confirm Dialog : Yes button clicked", true}}) {
        GameObject* button = c.button;
        SCOPED_TRACE(button->name());
        s.Drag({{-3, -3, 0}, {-2, -3, 0}, {-1, -3, 0}});
        events()->ShowTrashConfirmDialog();
        EXPECT_TRUE(dialog()->visible);
        // Drawing input is off while the dialog is open, so a click on it cannot draw underneath;
        // each of the three ways out has to turn it back on.
        EXPECT_FALSE(GameManager::interactable);
        EXPECT_TRUE(dialog()->animator->IsTriggerSet("On"));
        events()->TrashConfirmDialogEvent(button);
        EXPECT_FALSE(dialog()->visible);
        EXPECT_TRUE(dialog()->animator->IsTriggerSet("Off"));
        EXPECT_FALSE(dialog()->whiteAreaAnimator->GetBool("Running"));
        EXPECT_TRUE(GameManager::interactable);
        // A null message means that nothing is checked, as for the close button.
        if (c.log) {
            EXPECT_TRUE(s.w.LogContains(c.log));
        }
        // Works both ways: Yes must empty the history, and the other two must leave something in
        // it.
        EXPECT_EQ(s.history()->GetPoolSize() == 0, c.cleans);
    }
}

// Between click down and click up the drawing area holds the input on, so a stroke that runs over
// a button is not cut off. Both the plain switch-off and the opening dialog are ignored.
TEST_F(InterfaceEventsTest, APressOnTheDrawingAreaKeepsDrawingInputOnOverTheInterface) {
    events()->OnDrawAreaClickDown();
    events()->EnableGameManager();
    events()->DisableGameManager();
    events()->ShowTrashConfirmDialog();
    EXPECT_TRUE(GameManager::interactable);
    events()->OnDrawAreaClickUp();
    // The same call that had no effect during the press works once the area is released.
    events()->DisableGameManager();
    EXPECT_FALSE(GameManager::interactable);
    // This flag is separate from drawing input and follows the pointer alone; the zoom reads it to
    // react only over the drawing area.
    events()->OnPointerEnterDrawArea();
    EXPECT_TRUE(GameManager::pointerInDrawArea);
    events()->OnPointerExitDrawArea();
    EXPECT_FALSE(GameManager::pointerInDrawArea);
}

// With three pictures, next goes from 0 to 1, and two steps back go to 0 and then round to 2.
TEST_F(InterfaceEventsTest, NextAndPreviousButtonsAndPrintReachTheScreen) {
    events()->NextButtonClickEvent();
    EXPECT_EQ(ShapesManager::instance->lastSelectedShape, 1);
    events()->PreviousButtonClickEvent();
    events()->PreviousButtonClickEvent();
    EXPECT_EQ(ShapesManager::instance->lastSelectedShape, 2);
    GameObject::New("WebPrint")->AddComponent<WebPrint>();
    // The tests do not run as a web page, so the click ends in the notice; its presence shows that
    // the event reached the WebPrint object.
    events()->PrintClickEvent();
    EXPECT_TRUE(s.w.LogContains("Print feature works only in the online web application"));
}

}  // namespace
