/*
 * Builds the album from the kept picture list: pages of tiles, each tile with a thumbnail copied
 * from the live picture. Start builds the pages first and only then sets the pager's page, and the
 * pager has to start after that to find them. Page changes come back through OnChangeGroup, which
 * stores them in the manager, where the next visit's Start reads them. The static tile list is
 * rebuilt on each visit.
 */
#include "colouring/shapes_table.hpp"

#include <cmath>

#include "colouring/group.hpp"
#include "colouring/pointer.hpp"
#include "colouring/rect_helpers.hpp"
#include "colouring/scroll_slider.hpp"
#include "colouring/shapes_manager.hpp"
#include "colouring/table_shape.hpp"
#include "colouring/ui_events.hpp"

namespace game {

using namespace platform;

std::vector<Ref<TableShape>> ShapesTable::shapes;

namespace {
const bool registered = RegisterStaticReset(&ShapesTable::ResetStatics);
}  // namespace

const MethodTable& ShapesTable::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"CreateShapes", &ShapesTable::CreateShapes},
                                   {"OnChangeGroup", &ShapesTable::OnChangeGroup},
                               });
    return t;
}

void ShapesTable::ResetStatics() {
    shapes.clear();
}

int ShapesTable::PerGroup() const {
    // A page holds at least one tile, so the page count is always defined.
    return std::max(1, shapesPerGroup);
}

void ShapesTable::Start() {
    // The list is static and outlives a visit. It is cleared here as well because CreateShapes
    // returns before its own clearing when there is no manager.
    shapes.clear();
    CreateShapes();
    ScrollSlider* pager = FindObjectOfType<ScrollSlider>();
    ShapesManager* manager = ShapesManager::instance.get();
    if (!pager || !saveLastSelectedGroup || !manager) return;
    // The kept index may point past the pages (a picture list that changed, or a stale
    // value): the pager starts on the nearest page that exists.
    int pages = (manager->count() + PerGroup() - 1) / PerGroup();
    // The page count rounds up: 25 pictures at 12 a page give (25 + 11) / 12 = 3 pages, so the
    // index is held to 0..2. With no pictures it becomes 0.
    pager->currentGroupIndex = Mathf::Clamp(manager->lastSelectedShape, 0, std::max(0, pages - 1));
}

void ShapesTable::CreateShapes() {
    ShapesManager* manager = ShapesManager::instance.get();
    if (!manager) return;
    shapes.clear();
    // The scale follows the screen's aspect ratio: a contentScaleRatio of 0.5 on 1920 × 1080 gives
    // about 0.89. A height of 0 counts as 1, which avoids a division by zero.
    const float s = contentScaleRatio * static_cast<float>(Screen::width()) /
                    static_cast<float>(std::max(1, Screen::height()));
    UIEvents* events = FindObjectOfType<UIEvents>();
    if (!events) Debug::Log("UIEvents is undefined: the tiles open nothing");
    GameObject* page = nullptr;
    for (int i = 0; i < manager->count(); ++i) {
        // A page opens at each multiple of the page size: with 12 a page, index 12 opens page 1
        // and index 13 joins it. Index 0 opens the first, so the tiles below have a page to go on.
        if (i % PerGroup() == 0) {
            const int index = i / PerGroup();
            page = Group::CreateGroup(shapesGroupTemplate.get(), groupsParent.get(), index,
                                      columnsPerGroup);
            // Without a page the tiles have no parent, so building stops; the tiles made so far
            // stay in the list.
            if (!page) return;
            if (!EnableGroupGridLayout)
                if (GridLayoutGroup* grid = page->GetComponent<GridLayoutGroup>())
                    grid->SetEnabled(false);
            if (createGroupsPointers)
                Pointer::CreatePointer(index, page, pointerTemplate.get(), pointersParent.get());
        }
        GameObject* tile =
            Instantiate(shapeTemplate.get(), Vector3::zero(), Quaternion::identity());
        if (!tile) return;
        tile->transform()->SetParent(page->transform(), true);
        TableShape* tableShape = tile->GetOrAddComponent<TableShape>();
        // IDs count from 1 and the list from 0, so index 0 becomes "Shape-1". An ID set here also
        // makes TableShape::Start leave the name unread.
        tableShape->ID = i + 1;
        tile->SetName("Shape-" + std::to_string(i + 1));
        FillParent(tile);

        // An entry without a picture still gets its tile, so tile positions keep matching picture
        // indices.
        if (GameObject* picture = manager->ShapeAt(i)) {
            GameObject* thumbnail = Instantiate(picture, Vector3::zero(), Quaternion::identity());
            if (thumbnail) {
                // The thumbnail is for show: the event components copied along with the picture
                // are removed, and the tile's button takes the tap.
                for (EventTrigger* t : thumbnail->GetComponents<EventTrigger>())
                    Object::Destroy(t);
                for (UIEvents* e : thumbnail->GetComponents<UIEvents>())
                    Object::Destroy(e);
                if (Transform* parts = thumbnail->transform()->Find("Parts")) {
                    // Hidden first: the parts go at the end of the frame and never run.
                    parts->gameObject()->SetActive(false);
                    Object::Destroy(parts->gameObject());
                }
                // A tile without a "Content" child holds the thumbnail directly.
                Transform* content = tile->transform()->Find("Content");
                thumbnail->transform()->SetParent(content ? content : tile->transform(), true);
                thumbnail->transform()->SetLocalScale({s, s, 0});
                RectTransform* rt = thumbnail->GetOrAddComponent<RectTransform>();
                // Anchors in opposite corners with zero offsets stretch the thumbnail over its
                // parent's whole rectangle.
                rt->anchorMin = {0, 0};
                rt->anchorMax = {1, 1};
                rt->SetOffsetMin({0, 0});
                rt->SetOffsetMax({0, 0});
                // ShapesCanvas turns off the image of the picture named "FreeArea", and a copy
                // would keep it off.
                if (Image* image = thumbnail->GetComponent<Image>()) image->SetEnabled(true);
                // The picture's sprites are world objects: they show where the thumbnail's
                // rectangle is on screen.
                for (Transform* child : thumbnail->transform()->children())
                    if (child->gameObject()->GetComponent<SpriteRenderer>())
                        child->gameObject()->GetOrAddComponent<RectWorldPose>()->Apply();
                // The kept pictures are created hidden and a copy takes that over, so the
                // thumbnail is switched on once it is set up.
                thumbnail->SetActive(true);
            }
        }
        // Bound like a button of the scene, so the tile's operation can be named.
        if (Button* button = tile->GetComponent<Button>(); button && events)
            button->onClick.Bind(Ref<Object>(events), "AlbumShapeEvent", Ref<Object>(tableShape));
        // A pass through the loop either adds its tile or ends the build, so entry i belongs to
        // picture i.
        shapes.emplace_back(tableShape);
    }
    if (shapes.empty())
        Debug::Log("There are no Shapes found");
    else
        Debug::Log("New shapes have been created");
}

void ShapesTable::Update() {
    Transform* target = lastShape.get();
    Transform* bright = shapeBright.get();
    if (!target || !bright) return;
    if (!Mathf::Approximately(target->position().magnitude(), bright->position().magnitude()))
        bright->SetPosition(target->position());
}

// Reached by name: the pager's changeGroupCallBack holds "OnChangeGroup" by default, so a rename
// has to cover that string and the entry in Methods as well.
void ShapesTable::OnChangeGroup(int currentGroup) {
    if (!saveLastSelectedGroup) return;
    if (ShapesManager* manager = ShapesManager::instance.get())
        manager->lastSelectedShape = currentGroup;
}

}  // namespace game
