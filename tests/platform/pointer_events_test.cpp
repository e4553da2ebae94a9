// Interface rectangles, grid layouts, pointer events delivered before the frame's updates, drags
// and the scroll view they move, and sprites placed by the rectangles above them.
#include <gtest/gtest.h>

#include <functional>

#include "scenes/builder.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

/// Notes the pointer events it gets, and what it saw in its own update.
class Recorder : public Behaviour {
    PLATFORM_COMPONENT(Recorder)
    std::vector<std::string>* log = nullptr;
    // The log pointer is null until somebody sets it, and every handler and Update goes through
    // it, so a Recorder needs its log before the first event or frame reaches it.
    void Note(const std::string& what) { log->push_back(name() + " " + what); }
    void Enter() { Note("enter"); }
    void Exit() { Note("exit"); }
    void Down() { Note("down"); }
    void Up() { Note("up"); }
    void Click() { Note("click"); }
    void Pressed() { Note("pressed"); }
    void BeginDrag() { Note("begin drag"); }
    void Drag() { Note("drag"); }
    void EndDrag() { Note("end drag"); }
    void Update() override {
        // Several Recorders update in one frame, so only the first of them after an event adds the
        // mark and the rest find it there already. An empty log stays empty: a frame that brings
        // no events leaves no trace after a clear, and a missing "update" in an expected list
        // means just that.
        if (!log->empty() && log->back() != "update") log->push_back("update");
    }
};

// The tests bind events by these strings, in EventTrigger::Add and in the button's onClick, so a
// handler has to be listed here under the same name to be reachable. The table links to the one of
// Behaviour and is built once, on the first call.
const MethodTable& Recorder::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {{"Enter", &Recorder::Enter},
                                {"Exit", &Recorder::Exit},
                                {"Down", &Recorder::Down},
                                {"Up", &Recorder::Up},
                                {"Click", &Recorder::Click},
                                {"Pressed", &Recorder::Pressed},
                                {"BeginDrag", &Recorder::BeginDrag},
                                {"Drag", &Recorder::Drag},
                                {"EndDrag", &Recorder::EndDrag}});
    return t;
}

using scenes::Place;

// x and y are the lower left corner, with y growing upwards from the bottom of the screen. The
// tolerance allows for float rounding as offsets and scales add up through the parents.
void ExpectRect(const platform::Rect& r, float x, float y, float wd, float ht) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, wd, 1e-3f);
    EXPECT_NEAR(r.height, ht, 1e-3f);
}

TEST(RectTransformTest, RectanglesAreLaidOutAgainstTheirParentsAndTheScreen) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        GameObject* canvas = GameObject::New("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* bar = GameObject::New("bar", canvas->transform());
        // The arguments are the two anchors, the pivot, the position and the size delta. Stretched
        // across the width, the bar is 1920 - 520 = 1400 wide and starts at 960 - 700 = 260; its
        // pivot on the top edge puts its bottom at 1080 - 100 = 980.
        Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-520, 100});
        GameObject* button = GameObject::New("button", bar->transform());
        // Anchored to the middle of the bar's left edge, (260, 1030), and moved 60 right, the
        // centre is (320, 1030), so the corner is (280, 990).
        Place(button, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {60, 0}, {80, 80});
        GameObject* scaled = GameObject::New("scaled", canvas->transform());
        Place(scaled, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 50});
        // Scaling works around the pivot, here the centre (1060, 540): 100 x 50 becomes 200 x 100
        // and the corner moves to (960, 490).
        scaled->transform()->SetLocalScale({2, 2, 1});
        GameObject* inner = GameObject::New("inner", scaled->transform());
        // Stretched over the whole parent with no offsets, it must come out equal to the scaled
        // parent, which shows that a scale reaches the children.
        Place(inner, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    });
    ExpectRect(GameObject::Find("Canvas")->GetComponent<RectTransform>()->screenRect(), 0, 0, 1920,
               1080);
    ExpectRect(GameObject::Find("bar")->GetComponent<RectTransform>()->screenRect(), 260, 980, 1400,
               100);
    ExpectRect(GameObject::Find("button")->GetComponent<RectTransform>()->screenRect(), 280, 990,
               80, 80);
    ExpectRect(GameObject::Find("scaled")->GetComponent<RectTransform>()->screenRect(), 960, 490,
               200, 100);
    ExpectRect(GameObject::Find("inner")->GetComponent<RectTransform>()->screenRect(), 960, 490,
               200, 100);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        GameObject::Find("scaled")->GetComponent<RectTransform>(), {1080, 540}, local));
    // The local point is measured from the pivot and in unscaled units: (1080 - 1060) / 2 = 10.
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {}, local));
}

// With all anchors and pivots in the lower left corner, the size of a level doesn't matter to the
// next one, and 40 steps of (10, 5) add up to (400, 200).
TEST(RectTransformTest, ADeepTreeOfRectanglesAddsUpEveryLevel) {
    TestWorld w;
    GameObject* inner = nullptr;
    w.LoadFixture([&](Scene&) {
        GameObject* canvas = GameObject::New("Canvas");
        canvas->AddComponent<Canvas>();
        Transform* parent = canvas->transform();
        for (int i = 0; i < 40; ++i) {
            inner = GameObject::New("level" + std::to_string(i), parent);
            Place(inner, {0, 0}, {0, 0}, {0, 0}, {10, 5}, {500, 400});
            parent = inner->transform();
        }
        // Only the innermost level is scaled, so none of the steps grow. Its pivot is its corner,
        // which stays put while the size doubles to 1000 x 800.
        inner->transform()->SetLocalScale({2, 2, 1});
    });
    auto* rt = inner->GetComponent<RectTransform>();
    ExpectRect(rt->screenRect(), 400, 200, 1000, 800);
    Vector2 local = rt->ScreenToLocal({500, 300});
    // The scale is divided out again on the way back: (500 - 400) / 2 and (300 - 200) / 2 are both
    // 50.
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 50, 1e-3f);
}

TEST(RectTransformTest, SettingTheCornerOffsetsKeepsTheOtherCorner) {
    TestWorld w;
    w.LoadFixture([](Scene&) {});
    // Without a parent the rectangle is laid out against the screen itself, 1920 x 1080 here.
    auto* rt = GameObject::New("r")->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    // Each setter has to change both the size and the position, since either alone would move the
    // opposite corner too. The left edge goes to 260 first; the second call then brings the right
    // edge to 1660 and the top to 980, and the left must still be at 260.
    rt->SetOffsetMin({260, 0});
    rt->SetOffsetMax({-260, -100});
    ExpectRect(rt->screenRect(), 260, 0, 1400, 980);
    EXPECT_TRUE(rt->offsetMin() == Vector2(260, 0));
    EXPECT_TRUE(rt->offsetMax() == Vector2(-260, -100));
}

TEST(GridLayoutTest, ActiveChildrenFillRowsFromTheUpperLeft) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        GameObject* canvas = GameObject::New("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* grid = GameObject::New("grid", canvas->transform());
        // The grid covers x from 100 to 320 and y from 500 to 900. Two cells of 90 fit into the
        // width of 220 and a third would need 270, so the free layout has two columns.
        Place(grid, {0, 0}, {0, 0}, {0, 0}, {100, 500}, {220, 400});
        auto* layout = grid->AddComponent<GridLayoutGroup>();
        layout->cellSize = {90, 115};
        layout->spacing = {0, 10};
        for (int i = 0; i < 5; ++i) {
            GameObject* c = GameObject::New("cell" + std::to_string(i), grid->transform());
            c->AddComponent<RectTransform>();
            if (i == 1) c->SetActive(false);
        }
    });
    // This lays the grid out at once, without running a frame.
    Canvas::ForceUpdateCanvases();
    auto rect = [](const char* n) {
        return GameObject::Find(n)->GetComponent<RectTransform>()->screenRect();
    };
    // Rows hang from the top edge: 900 - 115 = 785.
    ExpectRect(rect("cell0"), 100, 785, 90, 115);
    ExpectRect(rect("cell2"), 190, 785, 90, 115);  // the inactive cell takes no place
    // The third active cell starts the second row, lower by a cell and the spacing: 785 - 115 - 10
    // = 660.
    ExpectRect(rect("cell3"), 100, 660, 90, 115);
    GameObject::Find("grid")->GetComponent<GridLayoutGroup>()->constraint =
        GridConstraint::FixedColumnCount;
    // A fixed count holds even where the columns are wider than the grid. Cells 0, 2 and 3 now
    // fill the first row and cell 4 opens the second; with two columns it would be at x = 190.
    GameObject::Find("grid")->GetComponent<GridLayoutGroup>()->constraintCount = 3;
    Canvas::ForceUpdateCanvases();
    ExpectRect(rect("cell4"), 100, 660, 90, 115);
}

TEST(GridLayoutTest, TheFramesPassLaysOutGridsAddedLaterAndOnlyEnabledOnes) {
    TestWorld w;
    w.LoadFixture([](Scene&) { GameObject::New("Canvas")->AddComponent<Canvas>(); });
    w.Step();
    // A grid made after a frame without any is laid out by the next frame's pass.
    GameObject* grid = GameObject::New("grid", GameObject::Find("Canvas")->transform());
    Place(grid, {0, 0}, {0, 0}, {0, 0}, {100, 500}, {220, 400});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {90, 115};
    for (int i = 0; i < 3; ++i)
        GameObject::New("cell" + std::to_string(i), grid->transform())
            ->AddComponent<RectTransform>();
    // No call to ForceUpdateCanvases here: the frame itself has to do the layout.
    w.Step();
    auto rect = [](const char* n) {
        return GameObject::Find(n)->GetComponent<RectTransform>()->screenRect();
    };
    ExpectRect(rect("cell2"), 100, 785 - 115, 90, 115);
    // Disabled, it stays as it was; enabled again, it follows its settings.
    layout->SetEnabled(false);
    layout->constraint = GridConstraint::FixedColumnCount;
    layout->constraintCount = 3;
    // The settings changed while the layout was off, so this frame must leave the cells where the
    // last pass put them.
    w.Step();
    ExpectRect(rect("cell2"), 100, 785 - 115, 90, 115);
    layout->SetEnabled(true);
    w.Step();
    // With three columns the third cell ends the first row, at 100 + 2 * 90 = 280.
    ExpectRect(rect("cell2"), 280, 785, 90, 115);
}

// A pass finds each child's rectangle again after whatever happened to the children since the
// last one.
TEST(GridLayoutTest, APassPlacesTheChildrenAsTheyAreNowAfterTheyChanged) {
    // Each change runs between two frames, after the grid has already placed its first set of
    // children. The cells listed are the ones that should hold places afterwards; any child left
    // out is not checked.
    struct Case {
        const char* what;
        std::function<void(TestWorld&, GameObject* grid)> change;
        std::vector<std::string> cells;  // in the order of the grid's places
    } cases[] = {
        {"unchanged", [](TestWorld&, GameObject*) {}, {"c0", "c1", "c2", "c3"}},
        {"a cell's rectangle destroyed",
         [](TestWorld&, GameObject*) {
             Object::Destroy(FindAny("c1")->GetComponent<RectTransform>());
         },
         {"c0", "c2", "c3"}},
        {"a cell destroyed, then a new one made",
         [](TestWorld& w, GameObject* grid) {
             Object::Destroy(FindAny("c1"));
             // A frame runs with three cells before the new one comes, so the grid sees the count
             // fall and then return to four with a different child in it.
             w.Step();
             GameObject::New("new", grid->transform())->AddComponent<RectTransform>();
         },
         {"c0", "c2", "c3", "new"}},
        {"a child given a rectangle",
         [](TestWorld&, GameObject*) { FindAny("bare")->AddComponent<RectTransform>(); },
         {"c0", "c1", "c2", "c3", "bare"}},
        {"a cell moved first",
         [](TestWorld&, GameObject*) { FindAny("c3")->transform()->SetSiblingIndex(0); },
         {"c3", "c0", "c1", "c2"}},
        {"a cell moved out",
         [](TestWorld&, GameObject*) {
             FindAny("c0")->transform()->SetParent(FindAny("Canvas")->transform());
         },
         {"c1", "c2", "c3"}},
        {"a cell turned off, another on",
         [](TestWorld&, GameObject*) {
             FindAny("c2")->SetActive(false);
             FindAny("off")->SetActive(true);
         },
         {"c0", "c1", "c3", "off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a world of its own, so that no change carries over into the next.
        TestWorld w;
        GameObject* grid = nullptr;
        w.LoadFixture([&](Scene&) {
            GameObject* canvas = GameObject::New("Canvas");
            canvas->AddComponent<Canvas>();
            grid = GameObject::New("grid", canvas->transform());
            Place(grid, {0, 0}, {0, 0}, {0, 0}, {100, 500}, {220, 400});
            grid->AddComponent<GridLayoutGroup>()->cellSize = {90, 115};
            for (int i = 0; i < 4; ++i)
                GameObject::New("c" + std::to_string(i), grid->transform())
                    ->AddComponent<RectTransform>();
            GameObject::New("bare", grid->transform());
            GameObject* off = GameObject::New("off", grid->transform());
            off->AddComponent<RectTransform>();
            off->SetActive(false);
        });
        w.Step();
        c.change(w, grid);
        w.Step();
        for (size_t i = 0; i < c.cells.size(); ++i) {
            SCOPED_TRACE(c.cells[i]);
            // Two columns, filled row by row, with the integer division giving the row: place 3 is
            // at x = 100 + 90 and y = 785 - 115.
            ExpectRect(FindAny(c.cells[i])->GetComponent<RectTransform>()->screenRect(),
                       100 + 90 * static_cast<float>(i % 2), 785 - 115 * static_cast<float>(i / 2),
                       90, 115);
        }
    }
}

// Each test calls Build first, which makes the scene and fills in the object pointers; before that
// they are null.
class PointerTest : public ::testing::Test {
  protected:
    // Sets whether the pointer is driven by touches or by the mouse, then builds three canvases
    // over one another. The panel covers x 560 to 1360 and y 240 to 840.
    void Build(bool mobile) {
        w.app().device().isMobilePlatform = mobile;
        w.LoadFixture([this](Scene&) {
            GameObject* canvas = GameObject::New("Canvas");
            canvas->AddComponent<Canvas>();
            panel = Item("panel", canvas->transform(), {960, 540}, {800, 600});
            // Positions count from the parent's lower left corner, so the button's centre is (560
            // + 400, 240 + 300) = (960, 540) and it covers x 860 to 1060 and y 490 to 590.
            button = Item("button", panel->transform(), {400, 300}, {200, 100});
            auto* b = button->AddComponent<Button>();
            // The binding looks up the Recorder that Item added, so it has to come after the call
            // to Item.
            b->onClick.Bind(Ref<Object>(button->GetComponent<Recorder>()), "Pressed");
            cover = Item("cover", canvas->transform(), {1500, 540}, {300, 300});
            // As a later sibling it lies over the cover, which makes it the first candidate at
            // (1500, 540) were it a target.
            hidden = Item("hidden", canvas->transform(), {1500, 540}, {100, 100});
            hidden->GetComponent<Image>()->raycastTarget = false;
            // A canvas in front of the first, with its own target.
            GameObject* front = GameObject::New("Front");
            // Front and Back hold graphics at the very same spot, so only the sorting order
            // decides between them.
            front->AddComponent<Canvas>()->sortingOrder = 5;
            Item("front", front->transform(), {200, 200}, {100, 100});
            GameObject* back = GameObject::New("Back");
            back->AddComponent<Canvas>()->sortingOrder = -5;
            Item("back", back->transform(), {200, 200}, {100, 100});
        });
        log.clear();
    }
    // Makes a graphic that can be hit and notes its pointer events. Drags are not bound here: an
    // object bound to them can take the press away from another, which would change what the other
    // tests see.
    GameObject* Item(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
        GameObject* g = GameObject::New(name, parent);
        Place(g, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
        g->AddComponent<Image>();
        auto* r = g->AddComponent<Recorder>();
        r->log = &log;
        auto* t = g->AddComponent<EventTrigger>();
        t->Add(EventTriggerType::PointerEnter, r, "Enter");
        t->Add(EventTriggerType::PointerExit, r, "Exit");
        t->Add(EventTriggerType::PointerDown, r, "Down");
        t->Add(EventTriggerType::PointerUp, r, "Up");
        t->Add(EventTriggerType::PointerClick, r, "Click");
        return g;
    }
    void TouchAt(Vector2 p, TouchPhase phase) { w.TouchAt(p, phase); }
    TestWorld w;
    std::vector<std::string> log;
    GameObject *panel = nullptr, *button = nullptr, *cover = nullptr, *hidden = nullptr;
};

// The frame's Update calls still see a lifted finger over what it touched: the exit comes after.
TEST_F(PointerTest, ATapEntersPressesReleasesAndClicksBeforeTheFramesUpdatesAndLeavesAfter) {
    Build(true);
    Vector2 onButton(1000, 540);  // the button sits in the middle of the panel
    // TouchAt also runs a frame, so the log is complete when it returns. The enters go from the
    // innermost object outwards, while the press goes to the button alone.
    TouchAt(onButton, TouchPhase::Began);
    EXPECT_EQ(log,
              (std::vector<std::string>{"button enter", "panel enter", "button down", "update"}));
    log.clear();
    TouchAt(onButton, TouchPhase::Ended);
    // The button's own onClick runs before the click of its EventTrigger, although the Button was
    // added after the trigger.
    EXPECT_EQ(log, (std::vector<std::string>{"button up", "button pressed", "button click",
                                             "update", "button exit", "panel exit"}));
}

// The canvas woke before anything read input, which once put the pointer's pass first in the
// frames of this scene only; the order of the frame's modules is fixed, whatever woke first.
TEST_F(PointerTest, AScriptedPressComesBeforeThePointersEventsOfTheSameFrame) {
    Build(true);
    Vector2 onButton(1000, 540);
    TouchAt(onButton, TouchPhase::Began);
    log.clear();
    // Queued after the frame of the press, so it runs in the next frame, the one that brings the
    // release.
    InputState().RunBeforeUpdate([this] { log.push_back("scripted press"); });
    TouchAt(onButton, TouchPhase::Ended);
    EXPECT_EQ(log,
              (std::vector<std::string>{"scripted press", "button up", "button pressed",
                                        "button click", "update", "button exit", "panel exit"}));
}

TEST_F(PointerTest, AReleaseElsewhereLetsGoWithoutAClickAndTheFingerMovesTheHover) {
    Build(true);
    TouchAt({1000, 540}, TouchPhase::Began);
    log.clear();
    // This point is on the panel but left of the button. The panel was hovered all along, so the
    // button's exit comes with no new enter for the panel.
    TouchAt({700, 400}, TouchPhase::Moved);
    EXPECT_EQ(log.front(), "button exit");
    log.clear();
    TouchAt({700, 400}, TouchPhase::Ended);
    // The release goes to the object that was pressed, not to the one under the finger, and as the
    // two differ there is no click.
    EXPECT_EQ(log, (std::vector<std::string>{"button up", "update", "panel exit"}));
}

TEST_F(PointerTest, ADragBeginsPastTheThresholdAndTakesThePressFromAnotherObject) {
    Build(true);
    auto* trigger = panel->GetComponent<EventTrigger>();
    auto* recorder = panel->GetComponent<Recorder>();
    // The first pair is spelled out so that the list's type can be deduced; the others convert to
    // it.
    for (auto [type, method] : {std::pair{EventTriggerType::BeginDrag, "BeginDrag"},
                                {EventTriggerType::Drag, "Drag"},
                                {EventTriggerType::EndDrag, "EndDrag"}})
        trigger->Add(type, recorder, method);
    // Pressed on the button, dragged by the panel: the button lets go without a click.
    TouchAt({1000, 540}, TouchPhase::Began);
    // Six pixels are still within the threshold. The distance counts from the press, so the next
    // move, at 30, is past it.
    TouchAt({1006, 540}, TouchPhase::Moved);
    log.clear();
    TouchAt({1030, 540}, TouchPhase::Moved);
    // The frame that begins a drag reports no drag of its own; those start with the next movement.
    EXPECT_EQ(log, (std::vector<std::string>{"panel begin drag", "button up", "update"}));
    log.clear();
    // A finger at rest sends no drag, so this frame adds nothing to the empty log.
    TouchAt({1030, 540}, TouchPhase::Stationary);
    TouchAt({1060, 540}, TouchPhase::Moved);
    EXPECT_EQ(log, (std::vector<std::string>{"panel drag", "update"}));
    log.clear();
    // The lift also moves the finger by 20 pixels, so a last drag comes before the end. The button
    // gets no second "up", having lost its press when the drag began.
    TouchAt({1080, 540}, TouchPhase::Ended);  // off the button, still on the panel
    EXPECT_EQ(log, (std::vector<std::string>{"button exit", "panel drag", "panel end drag",
                                             "update", "panel exit"}));
    // Pressed and dragged on the panel itself: released over it, it is still a click.
    TouchAt({700, 400}, TouchPhase::Began);
    log.clear();
    // Press and drag belong to the same object here, so the press is kept through the drag. The
    // whole drag fits into the frame of the lift, with no plain "drag" between its beginning and
    // end.
    TouchAt({760, 400}, TouchPhase::Ended);
    EXPECT_EQ(log, (std::vector<std::string>{"panel begin drag", "panel end drag", "panel up",
                                             "panel click", "update", "panel exit"}));
}

// A view 800 wide over a content 3000 wide. Both are lined up on the left, so the content's x runs
// from 0 at the start to -2200 at the far end.
class ScrollTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LoadFixture([this](Scene&) {
            GameObject* canvas = GameObject::New("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* view = GameObject::New("view", canvas->transform());
            Place(view, {0, 0}, {0, 0}, {0.5f, 0.5f}, {960, 540}, {800, 600});
            // The view needs a graphic for the finger to hit; the content has none.
            view->AddComponent<Image>();
            GameObject* content = GameObject::New("content", view->transform());
            Place(content, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {3000, 600});
            scroll = view->AddComponent<ScrollRect>();
            scroll->content = content->GetComponent<RectTransform>();
            scroll->vertical = false;
        });
    }
    float ContentX() const { return scroll->content->anchoredPosition.x; }
    TestWorld w;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, TheContentFollowsTheDragAndGlidesOnSlowingDownUntilStopped) {
    w.TouchAt({1000, 540}, TouchPhase::Began);
    // The first of ten moves of 30 pixels only begins the drag and the other nine carry the
    // content: 9 * 30 = 270 to the left. The finger also climbs a pixel each time, to show that y
    // is ignored.
    for (int i = 1; i <= 10; ++i)
        w.TouchAt({1000.0f - 30.0f * static_cast<float>(i), 540.0f + static_cast<float>(i)},
                  TouchPhase::Moved);
    // The drag begins at the first move past the threshold; from there the content follows.
    EXPECT_NEAR(ContentX(), -270, 0.01f);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0) << "vertical scrolling is off";
    EXPECT_TRUE(scroll->dragging());
    // At 60 frames a second the finger moves at 1800 pixels a second, well beyond the bound.
    EXPECT_LT(scroll->velocity().x, -1000) << "30 pixels a frame, in pixels per second";
    // Lifted just where the last move ended, so the release adds no movement.
    w.TouchAt({700, 550}, TouchPhase::Ended);
    EXPECT_FALSE(scroll->dragging());
    float released = ContentX();
    float speed = scroll->velocity().x;
    w.Step(30);
    EXPECT_LT(ContentX(), released - 100) << "it glides on";
    // The velocity is negative, so being greater than half of it means being slower than half the
    // speed.
    EXPECT_GT(scroll->velocity().x, speed * 0.5f) << "slower after half a second";
    scroll->StopMovement();
    float stopped = ContentX();
    w.Step(5);
    EXPECT_FLOAT_EQ(ContentX(), stopped);

    scroll->inertia = false;
    w.TouchAt({1000, 540}, TouchPhase::Began);
    // Again the first move only begins the drag, and the second carries the content 100 to the
    // right. It was left of -370 by now, so it stays clear of its edge at 0.
    w.TouchAt({1100, 540}, TouchPhase::Moved);
    w.TouchAt({1200, 540}, TouchPhase::Moved);
    w.TouchAt({1200, 540}, TouchPhase::Ended);
    float dropped = ContentX();
    w.Step(5);
    EXPECT_FLOAT_EQ(ContentX(), dropped) << "no glide without inertia";
}

TEST(RectWorldPoseTest, ASpriteUnderARectangleFitsInItWhereItShowsOnScreen) {
    TestWorld w;
    RectWorldPose* pose = nullptr;
    w.LoadFixture([&](Scene&) {
        GameObject* cam = GameObject::New("MainCamera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = 5;  // 108 pixels a unit on a 1920 x 1080 screen
        GameObject* canvas = GameObject::New("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* tile = GameObject::New("tile", canvas->transform());
        // The centre is 540 pixels right of and 240 below the middle of the screen, which gives
        // (5, -2.22) in units.
        Place(tile, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1500, 300}, {216, 216});
        // A z scale of zero also means that the parent's matrix has no inverse, and the pose has
        // to work in spite of that.
        tile->transform()->SetLocalScale({0.5f, 0.5f, 0});  // one unit square on screen
        GameObject* art = GameObject::New("art", tile->transform());
        art->AddComponent<SpriteRenderer>()->sprite =
            MakeSolidSprite("art", 40, 20, Color::white(), 10);  // 4 x 2 units
        pose = art->AddComponent<RectWorldPose>();
    });
    w.Step();
    Transform* t = pose->transform();
    EXPECT_NEAR(t->position().x, 5, 1e-3f);
    EXPECT_NEAR(t->position().y, -240.0f / 108, 1e-3f);
    // The art is 4 units wide and has one unit of room: 1 / 4. The lossy scale is compared, so the
    // scales of the parents must be made up for.
    EXPECT_NEAR(t->lossyScale().x, 0.25f, 1e-4f) << "the wider side fits";
    EXPECT_NEAR(t->lossyScale().y, 0.25f, 1e-4f);
    // A size set by hand takes the place of the sprite's own 4 x 2, so one unit fits into one unit
    // at scale 1.
    pose->size = {1, 1};
    w.Step();
    EXPECT_NEAR(t->lossyScale().x, 1, 1e-4f);
}

TEST_F(PointerTest, TheTopmostTargetTakesTheEventAndNonTargetsAreSkipped) {
    Build(true);
    TouchAt({1500, 540}, TouchPhase::Began);  // "hidden" lies over "cover" but takes no events
    EXPECT_EQ(log.front(), "cover enter");
    // The finger lifts first, so that the next touch is a press of its own.
    TouchAt({1500, 540}, TouchPhase::Ended);
    log.clear();
    TouchAt({200, 200}, TouchPhase::Began);
    EXPECT_EQ(log.front(), "front enter");
    EXPECT_EQ(UIPointerModule::RaycastAt({200, 200})->name(), "front");
    EXPECT_EQ(UIPointerModule::RaycastAt({5, 5}), nullptr);
}

// Under one canvas, the graphic walked last (a child after its parent, a later sibling's tree
// after an earlier one's) lies on top, whatever order the objects were made in; graphics off a
// screen-space canvas take nothing.
TEST_F(PointerTest, TheLastGraphicInTheHierarchyLiesOnTopWhateverOrderItWasMadeIn) {
    // All the items stacked here contain (960, 540), as do the panel and the button, so the answer
    // depends on their order alone.
    Build(true);
    Transform* canvas = GameObject::Find("Canvas")->transform();
    GameObject* a = Item("a", canvas, {960, 540}, {200, 200});
    // Centred in its parent, as is the grandchild in turn, so each of them covers the test point
    // as well.
    GameObject* child = Item("a child", a->transform(), {100, 100}, {100, 100});
    GameObject* grandchild = Item("a grandchild", child->transform(), {50, 50}, {50, 50});
    GameObject* b = Item("b", canvas, {960, 540}, {200, 200});
    GameObject* first = Item("made last, walked first", canvas, {960, 540}, {200, 200});
    first->transform()->SetAsFirstSibling();
    // This one and the item on the world canvas lie over the same point and must not turn up in
    // any step.
    Item("off any canvas", nullptr, {960, 540}, {200, 200});
    GameObject* world = GameObject::New("World");
    world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    Item("on a world canvas", world->transform(), {960, 540}, {200, 200});
    // The steps build on each other. Moving b to index 1 puts it under the panel, which leaves the
    // tree of a on top; its layers then go one by one, and turning a off takes the whole tree
    // along and uncovers the button.
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[] {}, "b"},
        {[&] { b->transform()->SetSiblingIndex(1); }, "a grandchild"},
        {[&] { grandchild->GetComponent<Image>()->raycastTarget = false; }, "a child"},
        {[&] { child->GetComponent<Image>()->SetEnabled(false); }, "a"},
        {[&] { a->SetActive(false); }, "button"},
        {[&] { b->transform()->SetAsLastSibling(); }, "b"},
        {[&] {
             Object::Destroy(b);
             // A frame passes so that the destruction has taken effect before the cast.
             w.Step();
         },
         "button"},
    };
    for (const auto& [change, top] : steps) {
        change();
        GameObject* hit = UIPointerModule::RaycastAt({960, 540});
        EXPECT_EQ(hit ? hit->name() : "nothing", top);
    }
}

TEST_F(PointerTest, OnlyEnabledCanvasesTakeEventsAndKeptOnesLieOverTheScenesAtOneOrder) {
    Build(true);
    Canvas* front = GameObject::Find("Front")->GetComponent<Canvas>();
    // Its graphics stay active, yet the cast has to go past them to the canvas behind.
    front->SetEnabled(false);
    EXPECT_EQ(UIPointerModule::RaycastAt({200, 200})->name(), "back");
    front->SetEnabled(true);
    EXPECT_EQ(UIPointerModule::RaycastAt({200, 200})->name(), "front");
    // The loaded scene's objects come before the kept ones, whenever each was made.
    Object::DontDestroyOnLoad(front->gameObject());
    GameObject* later = GameObject::New("Later");
    // The same order as Front, and a newer object: by age alone this canvas would win.
    later->AddComponent<Canvas>()->sortingOrder = 5;
    Item("later", later->transform(), {200, 200}, {100, 100});
    EXPECT_EQ(UIPointerModule::RaycastAt({200, 200})->name(), "front");
}

TEST_F(PointerTest, OnADesktopTheMouseHoversAndItsButtonPresses) {
    Build(false);
    InputModule& in = InputState();
    in.SetMousePosition({700, 400});
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "update"}));
    log.clear();
    // The tap is a press in one frame and a release in the next, hence the two steps and the two
    // updates.
    in.mouseButtons().Tap("Mouse0");
    w.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"panel down", "update", "panel up", "panel click",
                                             "update"}));
    log.clear();
    in.SetMousePosition({10, 10});
    w.Step();
    // A mouse that moves away leaves before the updates of that frame, unlike a lifted finger,
    // whose exit comes after them.
    EXPECT_EQ(log.front(), "panel exit");
}

TEST(TouchInputTest, TheFirstTouchDrivesTheMouseAndALiftedTouchReleasesItsButton) {
    TestWorld w;
    w.LoadFixture([](Scene&) {});
    InputModule& in = InputState();
    platform::Touch t;
    t.position = {300, 200};
    t.phase = TouchPhase::Began;
    // The touches are handed in anew before each frame, with the phase they should have in it.
    in.SetTouches({t});
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::mousePosition() == Vector3(300, 200, 0));
    t.phase = TouchPhase::Moved;
    in.SetTouches({t});
    w.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // "Down" holds only for the frame in which the touch began; after that the button just counts
    // as held.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    t.phase = TouchPhase::Ended;
    in.SetTouches({t});
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // In the frame of the lift the button is already no longer held.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

/// Keeps the presses and releases it takes: where, and through which camera.
class PressTaker : public Behaviour, public PointerHandler {
    PLATFORM_COMPONENT_WITHOUT_METHODS(PressTaker)
    std::vector<std::string> seen;
    // Runs in step with the list above: the camera at an index belongs to the press or release at
    // the same index.
    std::vector<Camera*> cameras;
    void OnPointerDown(const PointerEventData& d) override { Keep("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Keep("up", d); }
    void Keep(const char* what, const PointerEventData& d) {
        seen.push_back(std::string(what) + " " + FloatToString(d.position.x) + "," +
                       FloatToString(d.position.y));
        // On an overlay canvas there is no camera, and a null is kept.
        cameras.push_back(d.pressEventCamera.get());
    }
};

TEST(PointerHandlerTest, TheNearestHandlerTakesThePressAndTheReleaseWithTheCanvasCamera) {
    for (bool cameraCanvas : {true, false}) {
        SCOPED_TRACE(cameraCanvas ? "a camera canvas" : "an overlay");
        TestWorld w;
        w.app().device().isMobilePlatform = true;
        w.LoadFixture([cameraCanvas](Scene&) {
            GameObject* canvas = GameObject::New("Canvas");
            auto* c = canvas->AddComponent<Canvas>();
            if (cameraCanvas) {
                c->renderMode = RenderMode::ScreenSpaceCamera;
                c->worldCamera = GameObject::New("UICamera")->AddComponent<Camera>();
            }
            GameObject* pad = GameObject::New("pad", canvas->transform());
            Place(pad, {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {200, 200});
            pad->AddComponent<Image>();
            // Only the pad handles presses. The dot is the topmost graphic at the centre, so the
            // press has to climb from it to its parent.
            pad->AddComponent<PressTaker>();
            GameObject* dot = GameObject::New("dot", pad->transform());
            Place(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
            dot->AddComponent<Image>();
        });
        auto* taker = FindObjectOfType<PressTaker>();
        w.TouchAt({500, 500}, TouchPhase::Began);  // on the dot, which takes no presses
        w.TouchAt({900, 900}, TouchPhase::Moved);
        // The pad covers 400 to 600 both ways, so this is well outside. The release still goes to
        // the one who took the press, with the place where the finger was lifted.
        w.TouchAt({900, 900}, TouchPhase::Ended);  // let go off the pad
        EXPECT_EQ(taker->seen, (std::vector<std::string>{"down 500,500", "up 900,900"}));
        Camera* want = cameraCanvas ? FindObjectOfType<Camera>() : nullptr;
        // The release must carry the same camera as the press, even though it happens off the
        // canvas's graphics.
        EXPECT_EQ(taker->cameras, (std::vector<Camera*>{want, want}));
    }
}

}  // namespace
