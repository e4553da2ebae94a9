/*
 * Shows a row of pages one at a time and glides between them. Start collects pages and pointers;
 * GoToCurrentGroup then works out where the content must stand for currentGroupIndex and sets
 * isLerping, and Update calls SnapToGroup until the content is close enough. A drag stops the
 * glide, and its release chooses a page and starts a new one. currentGroupIndex selects from both
 * the pages and the pointers, so the old pointer has to be dimmed before the index changes.
 */
#include "colouring/scroll_slider.hpp"

#include <cmath>

#include "colouring/common_util.hpp"
#include "colouring/group.hpp"

namespace game {

using namespace platform;

const MethodTable& ScrollSlider::Methods() {
    using Self = ScrollSlider;
    static const MethodTable t(
        ClassName, &Behaviour::Methods(),
        {
            {"NextGroup", &Self::NextGroup},
            {"PreviousGroup", &Self::PreviousGroup},
            {"OnDragBegin", &Self::OnDragBegin},
            {"OnDragEnd", &Self::OnDragEnd},
            {"GoToCurrentGroup", &Self::GoToCurrentGroup},
            {"EnableCurrentPointer", &Self::EnableCurrentPointer},
            {"DisableCurrentPointer", &Self::DisableCurrentPointer},
            {"EnableLerping", &Self::EnableLerping},
            {"DisableLerping", &Self::DisableLerping},
            {"SnapToGroup", &Self::SnapToGroup},
            {"CalculateGridLayoutsValues", &Self::CalculateGridLayoutsValues},
            {"DisableFarGroups", &Self::DisableFarGroups},
        });
    return t;
}

namespace {
// The order found here becomes the page order, and pointers are matched to pages by position
// alone, so both searches must return the same order.
std::vector<Ref<GameObject>> Tagged(const std::string& tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* g : CommonUtil::FindSceneObjectsOfTag(tag))
        out.emplace_back(g);
    return out;
}

float AspectOfMain() {
    // Without a main camera the aspect is 0, so a camera appearing later counts as a change and
    // renews the layout.
    const Camera* main = Camera::main();
    return main ? main->aspect() : 0.0f;
}
}  // namespace

void ScrollSlider::Start() {
    pointers = Tagged("Pointer");
    groups = Tagged("Group");
    scrollRect = GetComponent<ScrollRect>();
    rectTransform = GetComponent<RectTransform>();
    initialAspectRatio = AspectOfMain();
    // Cell sizes come first, then SnapToGroup updates the canvases, and only then does
    // GoToCurrentGroup measure where the pages are.
    CalculateGridLayoutsValues();
    isLerping = true;
    if (groups.empty()) Debug::LogWarning("No groups found");
    SnapToGroup();
    // This call resets tempLerpSpeed to lerpSpeed, so the fast value has to be set after it. At
    // 1/60 s per frame, 256 gives about 4.3, which is clamped to 1 and reaches the target in one
    // step.
    GoToCurrentGroup();
    // The first glide, to the starting page, is practically a jump.
    tempLerpSpeed = 256;
}

void ScrollSlider::Update() {
    float aspect = AspectOfMain();
    if (aspect != initialAspectRatio) {
        CalculateGridLayoutsValues();
        initialAspectRatio = aspect;
    }
    if (isLerping) SnapToGroup();
    if (Input::GetKeyDown(KeyCode::RightArrow))
        NextGroup();
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        PreviousGroup();
}

// Page cells scale with the pager's rectangle, pointer cells with their own grid's. In a pager
// 1000 wide, a groupWidthRatio of 0.8 gives cells 800 wide. A missing rectangle counts as size
// zero.
void ScrollSlider::CalculateGridLayoutsValues() {
    if (GridLayoutGroup* grid = groupsGridLayout.get()) {
        Vector2 size = rectTransform ? rectTransform->rect().size() : Vector2();
        grid->spacing = {size.x * groupSpacingRatio, 0};
        grid->cellSize = {size.x * groupWidthRatio, size.y * groupHeightRatio};
    }
    if (GridLayoutGroup* grid = pointersGridLayout.get()) {
        const RectTransform* own = grid->GetComponent<RectTransform>();
        Vector2 size = own ? own->rect().size() : Vector2();
        grid->spacing = {size.x * pointersSpacingRatio, 0};
        grid->cellSize = {size.x * pointersWidthRatio, size.y * pointersHeightRatio};
    }
}

void ScrollSlider::SnapToGroup() {
    if (groups.empty()) return;
    Canvas::ForceUpdateCanvases();
    // The clamp prevents overshooting on slow frames. A speed of 10 and a frame of 0.02 s give
    // 0.2, so a gap of 100 shrinks to 80.
    float t = Mathf::Clamp01(tempLerpSpeed * Time::smoothDeltaTime());
    float x = tempAnchoredPostion.x;
    tempAnchoredPostion = {x + (groupAnchoredPosition.x - x) * t, 0, 0};
    if (RectTransform* content = scrollContent.get())
        content->anchoredPosition = {tempAnchoredPostion.x, 0};
    // The easing only approaches its target, so a remaining distance of 5 ends the glide; the
    // content stays where it is then.
    if (Vector2::Distance({tempAnchoredPostion.x, 0},
                          {groupAnchoredPosition.x, groupAnchoredPosition.y}) <= 5)
        isLerping = false;
}

// Goes through screen space so that rectangles with different parents can be compared. A null
// rectangle gives (0, 0), and without a pager rectangle the screen position is returned.
Vector2 ScrollSlider::InPager(const RectTransform* rt) const {
    if (!rt) return {};
    Vector2 screen = rt->LocalToScreen({0, 0});
    return rectTransform ? rectTransform->ScreenToLocal(screen) : screen;
}

void ScrollSlider::GoToCurrentGroup() {
    if (groups.empty()) return;
    tempLerpSpeed = lerpSpeed;
    DisableFarGroups(currentGroupIndex);
    // The buttons go dead at both ends even when loop is set; arrow keys and fast drags call
    // NextGroup and PreviousGroup directly and still wrap.
    const bool first = currentGroupIndex == 0, last = currentGroupIndex == count() - 1;
    auto interactable = [](const Ref<Transform>& holder, bool on) {
        if (Transform* t = holder.get())
            if (Button* b = t->gameObject()->GetComponent<Button>()) b->interactable = on;
    };
    interactable(nextButton, count() > 1 && !last);
    interactable(previousButton, count() > 1 && !first);
    if (Text* text = currentGroupText.get())
        text->text = std::to_string(currentGroupIndex + 1) + "/" + std::to_string(count());
    // Leftover scrolling speed would otherwise move the content against the glide.
    if (ScrollRect* scroll = scrollRect.get()) scroll->StopMovement();
    const RectTransform* content = scrollContent.get();
    const GameObject* page = currentGroupIndex >= 0 && currentGroupIndex < count()
                                 ? groups[static_cast<size_t>(currentGroupIndex)].get()
                                 : nullptr;
    // The content moves by the distance from the current page to the pager's centre.
    Vector2 c = InPager(content);
    Vector2 g = InPager(page ? page->GetComponent<RectTransform>() : nullptr);
    float halfWidth = rectTransform ? rectTransform->rect().width * 0.5f : 0.0f;
    // The difference does not depend on how far the content is scrolled. In a pager 800 wide,
    // content at 0 and page at 1200 give 0 - 1200 + 400 = -800; scrolled by -300, they stand at
    // -300 and 900 and give -800 again.
    groupAnchoredPosition = {c.x - g.x + halfWidth, c.y - g.y, 0};
    // The glide starts from where the content is now, for example after a drag, instead of jumping
    // back to where the last glide stopped.
    if (content) tempAnchoredPostion = content->anchoredPosition3D();
    EnableCurrentPointer();
    isLerping = true;
    // The receiver gets the zero-based index on each call, also when the page has not changed.
    if (Transform* holder = callBackHolder.get(); holder && !changeGroupCallBack.empty())
        holder->gameObject()->SendMessage(changeGroupCallBack, currentGroupIndex,
                                          SendMessageOptions::DontRequireReceiver);
}

// On the last of 5 pages, index 4 becomes 0 with loop and stays 4 without. GoToCurrentGroup runs
// either way, so a page dragged off its place glides back.
void ScrollSlider::NextGroup() {
    if (groups.empty()) return;
    if (currentGroupIndex + 1 < count()) {
        DisableCurrentPointer();
        currentGroupIndex += 1;
    } else if (loop) {
        DisableCurrentPointer();
        currentGroupIndex = 0;
    }
    GoToCurrentGroup();
}

// The mirror of NextGroup: with 5 pages and loop, index 0 becomes 4.
void ScrollSlider::PreviousGroup() {
    if (groups.empty()) return;
    if (currentGroupIndex >= 1) {
        DisableCurrentPointer();
        currentGroupIndex -= 1;
    } else if (loop) {
        DisableCurrentPointer();
        currentGroupIndex = count() - 1;
    }
    GoToCurrentGroup();
}

void ScrollSlider::OnDragBegin() {
    // A running glide would pull the content away from the drag.
    isLerping = false;
}

void ScrollSlider::OnDragEnd() {
    if (groups.empty()) return;
    float v = scrollRect ? scrollRect->velocity().x : 0.0f;
    // A negative speed means the content moves left, towards the next page. Speeds from -350 to
    // 350 count as a slow release and go to the nearest page.
    if (v < -350) {
        NextGroup();
        return;
    }
    if (v > 350) {
        PreviousGroup();
        return;
    }
    // The page nearest the pager's own position; the first one on a tie.
    float centre = rectTransform ? rectTransform->LocalToScreen({0, 0}).x : 0.0f;
    const Group* nearest = nullptr;
    float best = 0;
    for (const Ref<GameObject>& ref : groups) {
        const GameObject* page = ref.get();
        const RectTransform* rt = page ? page->GetComponent<RectTransform>() : nullptr;
        const Group* group = page ? page->GetComponent<Group>() : nullptr;
        // Pages without a rectangle or a Group cannot be chosen.
        if (!rt || !group) continue;
        float d = std::fabs(rt->LocalToScreen({0, 0}).x - centre);
        if (!nearest || d < best) {
            nearest = group;
            best = d;
        }
    }
    if (!nearest) return;
    DisableCurrentPointer();
    // Index is used as a position in groups, so it must agree with the order Start found.
    currentGroupIndex = nearest->Index;
    GoToCurrentGroup();
}

void ScrollSlider::MarkPointer(float alpha, const std::shared_ptr<Sprite>& sprite) {
    // With fewer pointers than pages, the pages beyond the last pointer have nothing to mark.
    if (currentGroupIndex < 0 || currentGroupIndex >= static_cast<int>(pointers.size())) return;
    GameObject* pointer = pointers[static_cast<size_t>(currentGroupIndex)].get();
    Image* image = pointer ? pointer->GetComponent<Image>() : nullptr;
    if (!image) return;
    image->color.a = alpha;
    image->sprite = sprite;
}

void ScrollSlider::EnableCurrentPointer() {
    MarkPointer(1, pointerEnabled);
}

void ScrollSlider::DisableCurrentPointer() {
    MarkPointer(0.3f, pointerDisabled);
}

// Resumes towards the target worked out last, without measuring the page again.
void ScrollSlider::EnableLerping() {
    isLerping = true;
}

void ScrollSlider::DisableLerping() {
    isLerping = false;
}

// Keeps the contents of the page and its direct neighbours on: for index 2 of 5, pages 1 to 3 are
// on, 0 and 4 off. Neighbours do not wrap, so at index 0 the last page is off even with loop. An
// index out of range changes nothing.
void ScrollSlider::DisableFarGroups(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= count()) return;
    for (int i = 0; i < count(); ++i) {
        GameObject* page = groups[static_cast<size_t>(i)].get();
        if (!page) continue;
        if (std::abs(i - groupIndex) <= 1)
            CommonUtil::EnableChildern(page->transform());
        else
            CommonUtil::DisableChildern(page->transform());
    }
}

}  // namespace game
