// The album: pages and pointers built from the kept picture list, the pager's buttons, keys,
// pointers and swipes, the current page kept as the book's current picture, the tiles that
// open the colouring screen and the locks that a rewarded interstitial opens for the visit.
#include <gtest/gtest.h>

#include "ads/ads_manager.hpp"
#include "colouring/color_shape_reward.hpp"
#include "colouring/group.hpp"
#include "colouring/pointer.hpp"
#include "colouring/scroll_slider.hpp"
#include "colouring/shapes_manager.hpp"
#include "colouring/shapes_table.hpp"
#include "colouring/singleton_manager.hpp"
#include "colouring/table_shape.hpp"
#include "colouring/ui_events.hpp"
#include "fixture.hpp"
#include "platform/services/mediation.hpp"
#include "scenes/builder.hpp"

using namespace platform;
using namespace game;
using scenes::Place;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

// Builds a paged picture album out of scene data and drives it as a player would, through buttons,
// keys, touches and scene changes. An AlbumSpec goes to BuildAlbumFixture, which lays out
// templates, pager and table; AlbumWorld loads that as a named scene and runs one frame before a
// test looks at it. Results are read back from the counter text, the content's position, the
// active state of tiles and locks, and stored preferences. ShapesManager::instance carries the
// current picture from one visit to the next, while pager and pages are built anew.
struct AlbumSpec {
    int pictures = 5;
    // Divides the pictures into pages: 5 pictures at 1 a page give the counter "1/5".
    int shapesPerGroup = 1;
    // Governs only the arrow keys at the first and last page; the page buttons are disabled there
    // either way.
    bool loop = true;
};

// The album as scene data on a 1920 x 1080 screen: a full-width pager whose pages are laid
// side by side, 1920 pixels wide with gaps of 576, a pointer row, the page buttons and counter.
void BuildAlbumFixture(const AlbumSpec& spec) {
    // The holder is switched off before anything is parented to it, so the templates below stay
    // inactive in the hierarchy and only their copies come alive.
    GameObject* holder = GameObject::New("Templates");
    holder->SetActive(false);
    Transform* held = holder->transform();
    GameObject::New("SingletonManager")->AddComponent<SingletonManager>()->values =
        colouring_test::KeptTemplates(spec.pictures, held);
    GameObject* cam = GameObject::New("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    auto* events = GameObject::New("UIEvents")->AddComponent<UIEvents>();

    Ref<GameObject> page = MakeTemplate(
        [](Transform* parent) {
            GameObject* g = GameObject::New("Page", parent);
            g->SetTag("Group");
            g->AddComponent<RectTransform>();
            g->AddComponent<GridLayoutGroup>()->cellSize = {500, 500};
            g->AddComponent<Group>();
            return g;
        },
        held);
    Ref<GameObject> tile = MakeTemplate(
        [](Transform* parent) {
            GameObject* g = GameObject::New("Tile", parent);
            g->AddComponent<RectTransform>();
            g->AddComponent<Image>()->color = Color::clear();
            g->AddComponent<Button>();
            g->AddComponent<TableShape>();
            Place(GameObject::New("Content", g->transform()), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
            GameObject* holderOfLock = GameObject::New("LockHolder", g->transform());
            Place(holderOfLock, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
            GameObject* lock = GameObject::New("Lock", holderOfLock->transform());
            Place(lock, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
            auto* reward = lock->AddComponent<ColorShapeReward>();
            GameObject* btn = GameObject::New("watchVideoBtn", lock->transform());
            Place(btn, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
            btn->AddComponent<Image>();
            // The handler is bound by its name, so renaming the method breaks the lock without a
            // compile error. The reward sits on the parent, while this child button is what the
            // tests read as the lock's state.
            btn->AddComponent<Button>()->onClick.Bind(Ref<Object>(reward), "OnPress_UnlockShape");
            reward->watchVideoBtn = btn;
            return g;
        },
        held);
    Ref<GameObject> pointer = MakeTemplate(
        [](Transform* parent) {
            GameObject* g = GameObject::New("PointerTemplate", parent);
            g->SetTag("Pointer");
            g->AddComponent<RectTransform>();
            g->AddComponent<Image>();
            g->AddComponent<Button>();
            g->AddComponent<Pointer>();
            return g;
        },
        held);

    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::New("ScrollView", canvas->transform());
    // Stretched over the full width and 780 high around y = 590, the pager covers y from 200 to
    // 980, so swipes that start at y = 600 land inside it.
    Place(view, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 590}, {0, 780});
    view->AddComponent<Image>()->color = Color::clear();
    GameObject* content = GameObject::New("scrollContent", view->transform());
    // Anchored and pivoted at the left edge, the content has x = 0 on the first page and moves to
    // negative x for later ones.
    Place(content, {0, 0}, {0, 1}, {0, 0.5f}, {}, {});
    auto* groupsGrid = content->AddComponent<GridLayoutGroup>();
    groupsGrid->constraint = GridConstraint::FixedRowCount;
    groupsGrid->constraintCount = 1;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->vertical = false;
    auto* pager = view->AddComponent<ScrollSlider>();
    // The pager is created before the table but counts the pages that the table makes, so it is
    // ordered behind it explicitly.
    pager->executionOrder = 1;
    pager->loop = spec.loop;
    pager->groupsGridLayout = groupsGrid;
    pager->scrollContent = content->GetComponent<RectTransform>();
    auto* drags = view->AddComponent<EventTrigger>();
    // The pager hears only the start and the end of a drag; in between the ScrollRect moves the
    // content by itself.
    drags->Add(EventTriggerType::BeginDrag, pager, "OnDragBegin");
    drags->Add(EventTriggerType::EndDrag, pager, "OnDragEnd");

    GameObject* pointers = GameObject::New("pointersParent", canvas->transform());
    Place(pointers, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 100}, {1000, 60});
    auto* pointersGrid = pointers->AddComponent<GridLayoutGroup>();
    pointersGrid->constraint = GridConstraint::FixedRowCount;
    pointersGrid->constraintCount = 1;
    pager->pointersGridLayout = pointersGrid;
    pager->pointerEnabled = MakeSolidSprite("on", 2, 2, Color::white());
    pager->pointerDisabled = MakeSolidSprite("off", 2, 2, Color::gray());
    // Each button calls the pager and is also handed back to it, because the pager switches the
    // buttons' interactable state at the ends.
    pager->previousButton =
        scenes::MakeButton("previousButton", canvas->transform(), pager, "PreviousGroup")
            ->transform();
    pager->nextButton =
        scenes::MakeButton("nextButton", canvas->transform(), pager, "NextGroup")->transform();
    pager->currentGroupText = scenes::MakeText("currentGroupText", canvas->transform(), "");

    GameObject* builder = GameObject::New("ShapesTable");
    auto* table = builder->AddComponent<ShapesTable>();
    // Pages land in the pager's content and pointers in the pointer row, the same two grids whose
    // cells the pager sizes.
    table->groupsParent = content->transform();
    table->pointersParent = pointers->transform();
    table->shapeTemplate = tile;
    table->shapesGroupTemplate = page;
    table->pointerTemplate = pointer;
    table->shapesPerGroup = spec.shapesPerGroup;
    table->columnsPerGroup = 1;
    pager->callBackHolder = builder->transform();
    (void)events;
}

// A run with the album fixture, with or without the kept ad manager of a started game.
class AlbumWorld {
  public:
    explicit AlbumWorld(AlbumSpec spec = {}, bool withAds = false) : spec_(spec) {
        if (withAds) {
            w.StartWithAds();
        } else {
            // Empty scenes under the names the album can lead to, so that a tile tap has a "Game"
            // scene to load.
            for (const char* scene : {"Game", "Album", "School Env"})
                w.AddScene(scene, [](Scene&) {});
        }
        // The spec is captured by value because the builder runs again on each Reenter, long after
        // this constructor's parameter is gone.
        w.LoadFixture([spec](Scene&) { BuildAlbumFixture(spec); }, "AlbumFixture");
        w.Step();
    }
    /// Leaves the album and comes back to it, as the colouring screen's album button does.
    void Reenter() {
        w.Open("AlbumFixture");
        w.Step();
    }
    // Looked up on each call, since Reenter replaces the pager and a pointer kept from the earlier
    // visit would no longer be valid.
    ScrollSlider* pager() const { return FindObjectOfType<ScrollSlider>(); }
    std::string Counter() const {
        return GameObject::Find("currentGroupText")->GetComponent<Text>()->text;
    }
    Button* ButtonOf(const std::string& name) const {
        // FindAny also reaches inactive objects, which matters for tiles on pages away from the
        // current one.
        GameObject* g = FindAny(name);
        return g ? g->GetComponent<Button>() : nullptr;
    }
    void Press(const std::string& name) {
        Button* b = ButtonOf(name);
        // A failed assertion leaves only this helper, not the calling test, so the name is printed
        // to show which button was missing or refused.
        ASSERT_TRUE(b && b->Press()) << name;
        w.Step();
    }
    void Key(KeyCode key) {
        InputState().keys().Tap(KeyName(key));
        w.Step(2);
    }
    // A drag of the pager by `dx` pixels over `frames` frames, then a second to settle.
    void Swipe(float dx, int frames) {
        Vector2 from(960, 600);
        w.TouchAt(from, TouchPhase::Began);
        // The distance is spread evenly, so the frame count sets the speed: -600 over 9 frames is
        // about 67 pixels a frame, or 4000 a second at 60 frames a second. The last step ends
        // exactly at dx, and the release there adds no movement.
        for (int i = 1; i <= frames; ++i)
            w.TouchAt(from + Vector2(dx * static_cast<float>(i) / static_cast<float>(frames), 0),
                      TouchPhase::Moved);
        w.TouchAt(from + Vector2(dx, 0), TouchPhase::Ended);
        w.RunFor(1);
    }
    GameObject* Lock(int picture) const {
        GameObject* tile = FindAny("Shape-" + std::to_string(picture));
        // The path must match the names in the tile template; a missing tile or child gives null.
        Transform* t = tile ? tile->transform()->Find("LockHolder/Lock/watchVideoBtn") : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    float ContentX() const { return pager()->scrollContent->anchoredPosition.x; }
    // Page width plus the gap of 0.3 of it: 1920 + 576 = 2496, so page 3 rests at x = -4992.
    static constexpr float kPageStep = 1920 * 1.3f;

    TestWorld w;

  private:
    AlbumSpec spec_;
};

TEST(AlbumTest, PagesAndPointersAreNamedByTwoDigitPageNumbersCountedFromOne) {
    AlbumWorld a({10, 1});
    for (int i = 0; i < 10; ++i) {
        // The padding is chosen by the zero-based index: i = 8 gives "09" and i = 9 gives "10".
        // Ten pages are the fewest that show both forms.
        std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
        GameObject* page = FindAny("Group-" + number);
        ASSERT_TRUE(page) << number;
        EXPECT_EQ(page->GetComponent<Group>()->Index, i);
        GameObject* pointer = FindAny("Pointer-" + number);
        ASSERT_TRUE(pointer) << number;
        EXPECT_EQ(pointer->GetComponent<Pointer>()->group.get(), page->GetComponent<Group>());
        EXPECT_TRUE(FindAny("Shape-" + std::to_string(i + 1)));
    }
    // The list is static and outlives a world, so entries left over from an earlier album would
    // push the count above 10.
    EXPECT_EQ(ShapesTable::shapes.size(), 10u);
    EXPECT_EQ(a.Counter(), "1/10");
    EXPECT_TRUE(a.w.LogContains("New shapes have been created"));

    a.Press("Pointer-03");
    // The index counts from zero, while object names and the counter count from one.
    EXPECT_EQ(a.pager()->currentGroupIndex, 2);
    EXPECT_EQ(a.Counter(), "3/10");
    EXPECT_FLOAT_EQ(FindAny("Pointer-03")->GetComponent<Image>()->color.a, 1);
    EXPECT_FLOAT_EQ(FindAny("Pointer-01")->GetComponent<Image>()->color.a, 0.3f);

    // A pointer needs its page, its template and its parent.
    GameObject* pointers = FindAny("pointersParent");
    int before = pointers->transform()->childCount();
    GameObject* tmpl = FindAny("PointerTemplate");
    Pointer::CreatePointer(3, FindAny("Group-04"), tmpl, nullptr);
    Pointer::CreatePointer(3, nullptr, tmpl, pointers->transform());
    a.w.Step();
    EXPECT_EQ(pointers->transform()->childCount(), before);
    // The page template sets no constraint of its own, so a fixed column count can only have come
    // from the table.
    EXPECT_EQ(FindAny("Group-04")->GetComponent<GridLayoutGroup>()->constraint,
              GridConstraint::FixedColumnCount);
}

TEST(AlbumTest, TheButtonsAndArrowKeysTurnPagesWrappingAroundOnlyWithLoop) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "no loop");
        AlbumWorld a({5, 1, loop});
        EXPECT_EQ(a.Counter(), "1/5");
        // Even with loop on, the button is disabled on the first page; only the left key goes from
        // page 1 to page 5.
        EXPECT_FALSE(a.ButtonOf("previousButton")->interactable);
        EXPECT_TRUE(a.ButtonOf("nextButton")->interactable);
        a.Press("nextButton");
        EXPECT_EQ(a.Counter(), "2/5");
        EXPECT_TRUE(a.ButtonOf("previousButton")->interactable);
        a.Key(KeyCode::LeftArrow);
        EXPECT_EQ(a.Counter(), "1/5");
        a.Key(KeyCode::LeftArrow);
        EXPECT_EQ(a.Counter(), loop ? "5/5" : "1/5");
        // The left key has left the two runs on different pages. The pointer brings both to page
        // 5, so the right key is tested from the same place.
        a.Press("Pointer-05");
        EXPECT_EQ(a.Counter(), "5/5");
        EXPECT_FALSE(a.ButtonOf("nextButton")->interactable);
        a.Key(KeyCode::RightArrow);
        EXPECT_EQ(a.Counter(), loop ? "1/5" : "5/5");
        a.w.RunFor(2);
        // With loop the content is back on page 1 at 0; without it page 5 lies at -4 * 2496 =
        // -9984. The glide only has to end within the tolerance.
        EXPECT_NEAR(a.ContentX(), loop ? 0 : -4 * AlbumWorld::kPageStep, 5.01f)
            << "the content glides to the page";
    }
}

TEST(AlbumTest, OnlyTheCurrentPageAndItsNeighboursShowTheirTiles) {
    AlbumWorld a({5, 1});
    a.Press("Pointer-03");
    // With page 3 current, pages 2 to 4 are active. The outer tiles still exist but are switched
    // off.
    const bool shown[] = {false, true, true, true, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(FindAny("Shape-" + std::to_string(i + 1))->activeSelf(), shown[i]) << i;
}

TEST(AlbumTest, AFastSwipeTurnsOnePageAndASlowDragSettlesOnTheNearestPage) {
    AlbumWorld a({5, 1});
    a.Swipe(-600, 9);  // about 4000 pixels a second to the left
    EXPECT_EQ(a.Counter(), "2/5");
    a.Swipe(500, 6);
    EXPECT_EQ(a.Counter(), "1/5") << "a fast swipe to the right goes back";
    a.Press("nextButton");
    // The wait lets the content come to rest at -2496. The slow drag then takes it to about -3996,
    // past the midpoint of -3744 between pages 2 and 3.
    a.w.RunFor(1);
    // Slowly, 300 pixels a second, more than halfway to page 3.
    a.Swipe(-1500, 300);
    EXPECT_EQ(a.Counter(), "3/5");
    // From here the next drag reaches about -5992, short of the midpoint at -6240, so page 3 stays
    // the nearest.
    EXPECT_NEAR(a.ContentX(), -2 * AlbumWorld::kPageStep, 5.01f);
    // Slowly, but not halfway: back to the page it left.
    a.Swipe(-1000, 200);
    EXPECT_EQ(a.Counter(), "3/5");
}

TEST(AlbumTest, TheAlbumOpensOnTheCurrentPicturesPageAndEveryPageChangeIsKept) {
    const struct {
        // Counted from zero, unlike the counter: 3 opens "4/5". Values out of range are clamped,
        // so 7 opens the last page and -2 the first.
        int lastSelected;
        const char* counter;
    } cases[] = {{3, "4/5"}, {7, "5/5"}, {-2, "1/5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastSelected);
        AlbumWorld a({5, 1});
        // The manager exists only once the fixture has loaded, so the value is planted after a
        // first visit and takes effect on the second.
        ShapesManager::instance->lastSelectedShape = c.lastSelected;
        a.Reenter();
        EXPECT_EQ(a.Counter(), c.counter);
        // stoi stops at the slash, so "5/5" gives 5 and the expected index 4: the clamped page is
        // written back, not the 7 that was planted.
        EXPECT_EQ(ShapesManager::instance->lastSelectedShape, std::stoi(c.counter) - 1)
            << "a page that does not exist is never read";
        a.Press("Pointer-02");
        EXPECT_EQ(ShapesManager::instance->lastSelectedShape, 1);
    }
}

TEST(AlbumTest, AScreenOfAnotherShapeLaysThePagesOutAgainInTheNextFrame) {
    AlbumWorld a({5, 1});
    GridLayoutGroup* pages = a.pager()->groupsGridLayout.get();
    EXPECT_TRUE(pages->cellSize == Vector2(1920, 780)) << "the pager's size";
    EXPECT_NEAR(pages->spacing.x, 576, 1e-3f) << "0.3 of its width";
    EXPECT_TRUE(a.pager()->pointersGridLayout->cellSize == Vector2(36, 60));
    // Only the width changes, so the cells keep their height of 780 while the gap becomes 0.3 *
    // 1440 = 432.
    a.w.app().device().screenWidth = 1440;  // turned to 4:3
    a.w.Step();
    EXPECT_TRUE(pages->cellSize == Vector2(1440, 780));
    EXPECT_NEAR(pages->spacing.x, 432, 1e-3f);
    a.Press("nextButton");
    a.w.RunFor(2);
    // kPageStep holds for the 1920 screen only; here a step is 1440 * 1.3 = 1872.
    EXPECT_NEAR(a.ContentX(), -1440 * 1.3f, 5.01f) << "a page's step is the new width";
}

TEST(AlbumTest, TilesTakeTheirNumberFromTheirNameOnlyWhenItIsNotSet) {
    const struct {
        const char* name;
        // -1 stands for not set. Any other value wins over the name, so a preset 3 on "Shape-7"
        // stays 3.
        int preset;
        // The whole text after the dash has to be a number: "7b" is rejected rather than read as
        // 7, and the ID stays -1.
        int id;
    } cases[] = {{"Shape-7", -1, 7},   {"Shape-12", -1, 12}, {"Shape-x", -1, -1}, {"Shape", -1, -1},
                 {"Shape-7b", -1, -1}, {"Shape-", -1, -1},   {"Shape-7", 3, 3}};
    TestWorld w;
    std::vector<TableShape*> shapes;
    w.LoadFixture([&](Scene&) {
        for (const auto& c : cases) {
            auto* t = GameObject::New(c.name)->AddComponent<TableShape>();
            t->ID = c.preset;
            shapes.push_back(t);
        }
    });
    for (size_t i = 0; i < shapes.size(); ++i)
        EXPECT_EQ(shapes[i]->ID, cases[i].id) << cases[i].name;
}

TEST(AlbumTest, ATileOpensTheColouringScreenASecondLaterOnTheCurrentPicture) {
    AlbumWorld a({5, 1});
    a.Press("nextButton");
    a.Press("Shape-1");  // a tile of another page: the current page's picture opens
    // The two checks bracket the delay: at 0.9 seconds the album is still open, and at 1.1 the
    // next scene has replaced it.
    a.w.RunFor(0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "AlbumFixture");
    a.w.RunFor(0.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    // Index 1 is picture 2, the current page's, although the tile pressed was picture 1's.
    EXPECT_EQ(ShapesManager::instance->lastSelectedShape, 1);
}

TEST(AlbumTest, LocksShowOnPicturesNotStoredOpenAndPictureOneNeverHasOne) {
    AlbumWorld first({5, 1});
    EXPECT_FALSE(first.Lock(1)->activeSelf());
    EXPECT_TRUE(first.Lock(2)->activeSelf());
    // Stored before the next visit, because a tile settles its lock when it wakes and the tiles of
    // this visit may already be awake.
    PlayerPrefs::SetInt("ColorShape3", 1);
    first.Reenter();
    first.Press("Pointer-02");  // picture 3's tile wakes once its page is a neighbour
    EXPECT_FALSE(first.Lock(1)->activeSelf());
    EXPECT_TRUE(first.Lock(2)->activeSelf());
    EXPECT_FALSE(first.Lock(3)->activeSelf());
    // The fixture never sets this index, so the reward must have taken it from the tile it belongs
    // to.
    EXPECT_EQ(first.Lock(3)->transform()->parent()->GetComponent<ColorShapeReward>()->index, 3);
    // Without an ad manager the lock button does nothing.
    EXPECT_TRUE(first.Lock(2)->GetComponent<Button>()->Press());
    first.w.Step();
    EXPECT_TRUE(first.Lock(2)->activeSelf());
}

TEST(AlbumTest, ARewardedInterstitialOpensALockForTheVisitOnlyAndOnlyOnline) {
    AlbumWorld a({5, 1}, true);
    SimulatedMediation& med = MediationState();
    a.w.app().device().reachability = NetworkReachability::NotReachable;
    // Starting the game may already have shown ads, so shows are compared with a count taken just
    // before each press.
    int shows = med.log().Count("ShowInterstitial");
    ASSERT_TRUE(a.Lock(2)->GetComponent<Button>()->Press());
    // Twenty frames give a delayed show the time to appear before its absence is checked.
    a.w.Step(20);
    EXPECT_EQ(med.log().Count("ShowInterstitial"), shows) << "offline: nothing";
    EXPECT_TRUE(a.Lock(2)->activeSelf());

    a.w.app().device().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    ASSERT_TRUE(a.Lock(2)->GetComponent<Button>()->Press());
    EXPECT_TRUE(a.w.LogContains("yAHA A RA"));
    // No frame has run since the press, so the show is requested inside the click itself. The lock
    // opens only in the frames below, once the ad has closed.
    EXPECT_EQ(med.log().Count("ShowInterstitial"), shows + 1);
    a.w.Step(20);
    EXPECT_FALSE(a.Lock(2)->activeSelf()) << "opened when the interstitial closed";
    EXPECT_EQ(PlayerPrefs::GetInt("ColorShape2", 0), 0) << "nothing is stored";
    a.Reenter();
    EXPECT_TRUE(a.Lock(2)->activeSelf()) << "locked again on the next visit";

    // A tile tap tries a plain interstitial on the way to the colouring screen; offline it
    // tries none, and the screen opens all the same.
    shows = med.log().Count("ShowInterstitial");
    FindAny("Shape-1")->GetComponent<Button>()->Press();
    // Checked before any frame passes: the ad is tried at the tap, not when the delayed scene
    // change happens.
    EXPECT_EQ(med.log().Count("ShowInterstitial"), shows + 1);
    // Returning within the second puts the offline tap on a fresh visit, and the count is taken
    // anew for it.
    a.Reenter();
    a.w.app().device().reachability = NetworkReachability::NotReachable;
    shows = med.log().Count("ShowInterstitial");
    FindAny("Shape-1")->GetComponent<Button>()->Press();
    a.w.RunFor(1.1f);
    EXPECT_EQ(med.log().Count("ShowInterstitial"), shows);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

}  // namespace
