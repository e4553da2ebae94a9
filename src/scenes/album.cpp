// The album ("Album"): every picture of the colouring book as a tile, one page each, in a pager
// swiped sideways, with page pointers, next and previous buttons, the page counter, the tiles'
// locks and the way back to the level. The book's kept objects come from colouring_book.
#include "colouring/color_shape_reward.hpp"
#include "colouring/escape_event.hpp"
#include "colouring/group.hpp"
#include "colouring/pointer.hpp"
#include "colouring/scene_startup.hpp"
#include "colouring/scroll_slider.hpp"
#include "colouring/shapes_table.hpp"
#include "colouring/table_shape.hpp"
#include "colouring/ui_events.hpp"
#include "scenes/builder.hpp"
#include "scenes/colouring_book.hpp"
#include "scenes/game_art.hpp"
#include "scenes/scenes.hpp"

namespace scenes {

using namespace platform;
using namespace game;
using art::kInk;
using art::Path;

namespace {

// The pager spans the screen's width over this height; a page is the pager's size.
constexpr Vector2 kPageSize{1920, 760};
// The thumbnail's frame in the middle of a tile.
constexpr Vector2 kThumbnailSize{600, 600};

std::shared_ptr<Sprite> DotSprite(const char* key, Color colour) {
    return art::Cached(art::Key("album", key), [&] {
        art::Painter p({-0.5f, -0.5f}, {0.5f, 0.5f}, 32);
        p.Fill({art::Circle({0, 0}, 0.4f)}, colour);
        return p.ToSprite(key);
    });
}

std::shared_ptr<Sprite> LockSprite() {
    return art::Cached(art::Key("album", "lock"), [] {
        art::Painter p({-0.5f, -0.5f}, {0.5f, 0.5f}, 128);
        Path body = art::Box({-0.3f, -0.4f}, {0.3f, 0.1f});
        Path shackle = art::Ellipse({0, 0.1f}, 0.2f, 0.28f);
        p.Outline({shackle}, 0.08f, kInk);
        p.Fill({body}, {0.95f, 0.75f, 0.2f});
        p.Outline({body}, 0.04f, kInk);
        p.Fill({art::Circle({0, -0.15f}, 0.06f)}, kInk);
        return p.ToSprite("lock");
    });
}

std::shared_ptr<Sprite> ArrowSprite(bool right) {
    return art::Cached(art::Key("album", right ? "next" : "previous"), [right] {
        art::Painter p({-0.5f, -0.5f}, {0.5f, 0.5f}, 64);
        float s = right ? 1.0f : -1.0f;
        Path arrow = {{-0.2f * s, -0.35f}, {0.3f * s, 0}, {-0.2f * s, 0.35f}};
        p.Fill({arrow}, {0.3f, 0.45f, 0.8f});
        p.Outline({arrow}, 0.05f, kInk);
        return p.ToSprite(right ? "next" : "previous");
    });
}

/// The templates the album builds its pages from: a page, a tile and a page pointer.
struct AlbumTemplates {
    Ref<GameObject> page;
    Ref<GameObject> tile;
    Ref<GameObject> pointer;
};

AlbumTemplates BuildAlbumTemplates(Transform* held) {
    AlbumTemplates t;
    t.page = MakeTemplate(
        [](Transform* parent) {
            GameObject* go = NewObject("Group", parent);
            go->SetTag("Group");
            go->AddComponent<RectTransform>();
            go->AddComponent<GridLayoutGroup>()->cellSize = kPageSize;
            go->AddComponent<Group>();
            return go;
        },
        held);
    // The tile: the button the thumbnail sits on, and over it the lock that takes the tap
    // while it is shown.
    t.tile = MakeTemplate(
        [](Transform* parent) {
            GameObject* go = NewObject("Shape", parent);
            go->AddComponent<RectTransform>();
            go->AddComponent<Image>()->color = {0.25f, 0.35f, 0.6f, 0.06f};
            go->AddComponent<Button>();
            go->AddComponent<TableShape>();
            Place(NewObject("Content", go->transform()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                  {}, kThumbnailSize);
            GameObject* holder = NewObject("LockHolder", go->transform());
            Place(holder, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
            GameObject* lock = NewObject("Lock", holder->transform());
            Place(lock, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
            auto* reward = lock->AddComponent<ColorShapeReward>();
            Button* button =
                MakeButton("watchVideoBtn", lock->transform(), reward, "OnPress_UnlockShape");
            button->GetComponent<Image>()->color = {1, 1, 1, 0.65f};
            Place(button->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                  kThumbnailSize);
            Image* icon = MakeImage("LockIcon", button->transform());
            icon->sprite = LockSprite();
            icon->raycastTarget = false;
            Place(icon->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {180, 180});
            reward->watchVideoBtn = button->gameObject();
            return go;
        },
        held);
    t.pointer = MakeTemplate(
        [](Transform* parent) {
            GameObject* go = NewObject("Pointer", parent);
            go->SetTag("Pointer");
            go->AddComponent<RectTransform>();
            go->AddComponent<Image>()->sprite = DotSprite("pointer off", {0.45f, 0.5f, 0.6f});
            go->AddComponent<Button>();
            go->AddComponent<Pointer>();
            return go;
        },
        held);
    return t;
}

/// The pager: a scroll view of the pages, its pointers, buttons and counter.
ScrollSlider* BuildPager(Transform* ui) {
    GameObject* view = MakeImage("ScrollView", ui)->gameObject();
    view->GetComponent<Image>()->color = Color::clear();  // it takes the drags
    Place(view, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 180 + kPageSize.y / 2}, {0, kPageSize.y});
    GameObject* content = NewObject("scrollContent", view->transform());
    Place(content, {0, 0}, {0, 1}, {0, 0.5f}, {}, {});
    auto* groupsGrid = content->AddComponent<GridLayoutGroup>();
    groupsGrid->constraint = GridConstraint::FixedRowCount;
    groupsGrid->constraintCount = 1;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->vertical = false;
    auto* pager = view->AddComponent<ScrollSlider>();
    pager->executionOrder = 1;  // after the album builder, which makes the pages
    pager->groupsGridLayout = groupsGrid;
    pager->scrollContent = content->GetComponent<RectTransform>();
    pager->pointerEnabled = DotSprite("pointer on", {0.2f, 0.35f, 0.8f});
    pager->pointerDisabled = DotSprite("pointer off", {0.45f, 0.5f, 0.6f});
    auto* drags = view->AddComponent<EventTrigger>();
    drags->Add(EventTriggerType::BeginDrag, pager, "OnDragBegin");
    drags->Add(EventTriggerType::EndDrag, pager, "OnDragEnd");

    GameObject* pointers = NewObject("pointersParent", ui);
    Place(pointers, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 110}, {1400, 40});
    auto* pointersGrid = pointers->AddComponent<GridLayoutGroup>();
    pointersGrid->constraint = GridConstraint::FixedRowCount;
    pointersGrid->constraintCount = 1;
    pager->pointersGridLayout = pointersGrid;

    Button* previous = MakePlacedButton("previousButton", ui, pager, "PreviousGroup", {}, {0, 0.5f},
                                        {100, 20}, {120, 120});
    previous->GetComponent<Image>()->sprite = ArrowSprite(false);
    Button* next = MakePlacedButton("nextButton", ui, pager, "NextGroup", {}, {1, 0.5f}, {-100, 20},
                                    {120, 120});
    next->GetComponent<Image>()->sprite = ArrowSprite(true);
    pager->previousButton = previous->transform();
    pager->nextButton = next->transform();
    Text* counter = MakeText("currentGroupText", ui, "");
    Place(counter->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {300, 80});
    counter->raycastTarget = false;
    pager->currentGroupText = counter;
    return pager;
}

/// The way back to the level: the back button, the back key and the loading overlay.
void BuildWayBack(Transform* ui) {
    auto* startup = NewObject("SceneStartup")->AddComponent<SceneStartup>();
    NewObject("EscapeEvent")
        ->AddComponent<EscapeEvent>()
        ->escapeEvent.Bind(Ref<Object>(startup), "SchoolScene");
    MakePlacedButton("BackButton", ui, startup, "SchoolScene", {}, {0, 1}, {90, -70}, {120, 100})
        ->GetComponent<Image>()
        ->sprite = ArrowSprite(false);
    GameObject* loading = MakePlacedPanel("Loading", ui, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    loading->GetComponent<Image>()->color = {0.2f, 0.25f, 0.35f, 1};
    MakeText("LoadingText", loading->transform(), "Loading...");
    loading->SetActive(false);
    startup->Loading = loading;
}

}  // namespace

void BuildAlbum(Scene&) {
    Transform* held = NewObject("Templates", nullptr, false)->transform();
    BuildBookSingletonManager(held);
    AlbumTemplates templates = BuildAlbumTemplates(held);

    Camera* camera = MakeMainCamera();
    camera->transform()->SetPosition({0, 0, -10});
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = {0.93f, 0.95f, 0.98f, 1};
    NewObject("UIEvents")->AddComponent<UIEvents>();

    GameObject* canvasObject = NewObject("Canvas");
    canvasObject->AddComponent<Canvas>()->sortingOrder = 10;
    Transform* ui = canvasObject->transform();
    ScrollSlider* pager = BuildPager(ui);

    GameObject* builder = NewObject("ShapesTable");
    auto* table = builder->AddComponent<ShapesTable>();
    table->groupsParent = pager->scrollContent->transform();
    table->pointersParent = pager->pointersGridLayout->transform();
    table->shapeTemplate = templates.tile;
    table->shapesGroupTemplate = templates.page;
    table->pointerTemplate = templates.pointer;
    // One picture a page: the current page is the picture the colouring screen opens.
    table->shapesPerGroup = 1;
    table->columnsPerGroup = 1;
    pager->callBackHolder = builder->transform();

    // Last, so its overlay lies over everything.
    BuildWayBack(ui);
}

}  // namespace scenes
