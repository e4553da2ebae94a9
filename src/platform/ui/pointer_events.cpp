#include "platform/ui/pointer_events.hpp"

#include <algorithm>

#include "platform/input/input.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui.hpp"

namespace platform {

void EventTrigger::Add(EventTriggerType type, Ref<Object> target, std::string method, CallArg arg) {
    for (Entry& e : triggers) {
        if (e.eventID == type) {
            e.callback.Bind(std::move(target), std::move(method), std::move(arg));
            return;
        }
    }
    triggers.push_back({type, {}});
    triggers.back().callback.Bind(std::move(target), std::move(method), std::move(arg));
}

bool EventTrigger::HandlesDrags() const {
    for (const Entry& e : triggers)
        if (e.eventID == EventTriggerType::BeginDrag || e.eventID == EventTriggerType::Drag ||
            e.eventID == EventTriggerType::EndDrag)
            return true;
    return false;
}

void EventTrigger::Raise(EventTriggerType type) const {
    for (const Entry& e : triggers)
        if (e.eventID == type) e.callback.Invoke();
}

namespace {

void RaiseOn(GameObject* g, EventTriggerType type) {
    if (!g) return;
    std::vector<Ref<EventTrigger>> triggers;
    for (EventTrigger* t : g->GetComponents<EventTrigger>())
        triggers.emplace_back(t);
    for (auto& t : triggers)
        if (t && t->isActiveAndEnabled()) t->Raise(type);
}

// The press and release takers of one object: its enabled behaviours that are pointer handlers.
std::vector<Ref<Behaviour>> PointerHandlersOn(const GameObject* g) {
    std::vector<Ref<Behaviour>> out;
    if (!g) return out;
    for (const auto& c : g->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            if (dynamic_cast<PointerHandler*>(b) && b->isActiveAndEnabled() &&
                !b->destroyRequested())
                out.emplace_back(b);
    return out;
}

void RaisePointer(GameObject* g, void (PointerHandler::*event)(const PointerEventData&),
                  const PointerEventData& data) {
    for (auto& b : PointerHandlersOn(g))
        if (b) (dynamic_cast<PointerHandler*>(b.get())->*event)(data);
}

bool HandlesPointer(const GameObject* g) {
    for (EventTrigger* t : g->GetComponents<EventTrigger>())
        if (t->isActiveAndEnabled()) return true;
    for (Button* b : g->GetComponents<Button>())
        if (b->isActiveAndEnabled()) return true;
    return !PointerHandlersOn(g).empty();
}

// The camera of the canvas that holds `g`: a camera-space canvas's world camera, else none.
Ref<Camera> PressCamera(const GameObject* g) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
        const Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (c && c->isRootCanvas())
            return c->renderMode == RenderMode::ScreenSpaceCamera ? c->worldCamera : Ref<Camera>();
    }
    return {};
}

// The object itself or its nearest parent that takes presses and clicks.
GameObject* PressHandler(GameObject* g) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        if (HandlesPointer(t->gameObject())) return t->gameObject();
    return nullptr;
}

// The drag followers of one object: its enabled behaviours that take drags.
std::vector<Ref<Behaviour>> DragHandlersOn(const GameObject* g) {
    std::vector<Ref<Behaviour>> out;
    if (!g) return out;
    for (const auto& c : g->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            if (auto* d = dynamic_cast<DragHandler*>(b);
                d && b->isActiveAndEnabled() && !b->destroyRequested() && d->HandlesDrags())
                out.emplace_back(b);
    return out;
}

// The object itself or its nearest parent that follows drags.
GameObject* DragTarget(GameObject* g) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        if (!DragHandlersOn(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

void RaiseDrag(GameObject* g, void (DragHandler::*event)(const PointerEventData&),
               const PointerEventData& data) {
    for (auto& b : DragHandlersOn(g))
        if (b) (dynamic_cast<DragHandler*>(b.get())->*event)(data);
}

std::vector<Ref<GameObject>> ChainOf(GameObject* g) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(t->gameObject());
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* g) {
    return std::any_of(chain.begin(), chain.end(),
                       [g](const Ref<GameObject>& r) { return r == g; });
}

}  // namespace

namespace {

// The path from the root of `g`'s tree down to `g`.
std::vector<const Transform*> PathTo(const GameObject* g) {
    std::vector<const Transform*> path;
    for (const Transform* t = g->transform(); t; t = t->parent())
        path.push_back(t);
    std::reverse(path.begin(), path.end());
    return path;
}

// Whether `a` comes after `b` in a depth-first walk of their common tree (a child after its
// parent, a later sibling's tree after an earlier one's).
bool WalkedAfter(const GameObject* a, const GameObject* b) {
    std::vector<const Transform*> pa = PathTo(a), pb = PathTo(b);
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i])
        ++i;
    if (i == pa.size() || i == pb.size()) return pa.size() > pb.size();
    return pa[i]->GetSiblingIndex() > pb[i]->GetSiblingIndex();
}

// The topmost object with a canvas at or above `g`: the root of the interface tree it is in.
const GameObject* RootCanvasObject(const GameObject* g) {
    const GameObject* root = nullptr;
    for (const Transform* t = g->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) root = t->gameObject();
    return root;
}

}  // namespace

GameObject* UIPointerModule::RaycastAt(Vector2 screenPoint) {
    UIPointerModule& ui = UIPointerState();
    // The screen-space root canvases from the lowest to the topmost, as they are drawn.
    std::vector<Canvas*> canvases;
    for (Canvas* c : ui.canvases.SceneOrdered())
        if (c->isActiveAndEnabled() && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace)
            canvases.push_back(c);
    if (canvases.empty()) return nullptr;
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    // Only the enabled graphics are looked at, not every object of the interface: the topmost
    // one hit lies on the highest canvas, then latest in its canvas's hierarchy.
    GameObject* top = nullptr;
    size_t topLayer = 0;
    for (Graphic* graphic : ui.graphics.items()) {
        if (!graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        GameObject* g = graphic->gameObject();
        if (g == top) continue;
        const RectTransform* rt = g->GetComponent<RectTransform>();
        if (!rt || !rt->screenRect().Contains(screenPoint)) continue;
        const GameObject* root = RootCanvasObject(g);
        if (!root) continue;
        // A root object with two canvases is walked once for each; the later walk counts.
        size_t layer = 0;
        for (size_t i = 0; i < canvases.size(); ++i)
            if (canvases[i]->gameObject() == root) layer = i + 1;
        if (layer == 0) continue;
        if (!top || layer > topLayer || (layer == topLayer && WalkedAfter(g, top))) {
            top = g;
            topLayer = layer;
        }
    }
    return top;
}

void UIPointerModule::UpdateHover(GameObject* target) {
    std::vector<Ref<GameObject>> next = ChainOf(target);
    std::vector<Ref<GameObject>> old;
    old.swap(hover_);
    hover_ = next;
    for (auto& g : old)
        if (g && !Contains(next, g.get())) RaiseOn(g.get(), EventTriggerType::PointerExit);
    for (auto& g : next)
        if (g && !Contains(old, g.get())) RaiseOn(g.get(), EventTriggerType::PointerEnter);
}

void UIPointerModule::Press(GameObject* target, Vector2 position) {
    pressing_ = true;
    dragging_ = false;
    dragged_ = nullptr;
    pressedOn_ = target;
    drag_ = {position, {}, position, PressCamera(target)};
    pressed_ = PressHandler(target);
    Ref<GameObject> pressed = pressed_;
    RaiseOn(pressed.get(), EventTriggerType::PointerDown);
    if (pressed) RaisePointer(pressed.get(), &PointerHandler::OnPointerDown, drag_);
}

void UIPointerModule::RaiseUp(GameObject* pressed) {
    Ref<GameObject> g(pressed);
    RaiseOn(g.get(), EventTriggerType::PointerUp);
    if (g) RaisePointer(g.get(), &PointerHandler::OnPointerUp, drag_);
}

void UIPointerModule::Move(Vector2 position) {
    if (!pressing_) return;
    if (!dragging_) {
        Vector2 moved = position - drag_.pressPosition;
        if (moved.magnitude() < DragHandler::kDragThreshold) return;
        GameObject* target = DragTarget(pressedOn_.get());
        if (!target) return;
        dragging_ = true;
        dragged_ = target;
        drag_.delta = position - drag_.position;
        drag_.position = position;
        RaiseDrag(target, &DragHandler::OnBeginDrag, drag_);
        // A drag taken by another object than the pressed one ends the press without a click.
        if (pressed_ && pressed_.get() != target) {
            Ref<GameObject> pressed = pressed_;
            pressed_ = nullptr;
            RaiseUp(pressed.get());
        }
        return;
    }
    if (position == drag_.position) return;
    drag_.delta = position - drag_.position;
    drag_.position = position;
    RaiseDrag(dragged_.get(), &DragHandler::OnDrag, drag_);
}

void UIPointerModule::Release(GameObject* target, Vector2 position) {
    if (!pressing_) return;
    Move(position);
    pressing_ = false;
    if (dragging_) {
        dragging_ = false;
        Ref<GameObject> dragged = dragged_;
        dragged_ = nullptr;
        RaiseDrag(dragged.get(), &DragHandler::OnEndDrag, drag_);
    }
    Ref<GameObject> pressed = pressed_;
    pressed_ = nullptr;
    pressedOn_ = nullptr;
    if (!pressed) return;
    drag_.position = position;
    RaiseUp(pressed.get());
    if (!pressed || PressHandler(target) != pressed.get()) return;
    std::vector<Ref<Button>> buttons;
    for (Button* b : pressed->GetComponents<Button>())
        buttons.emplace_back(b);
    for (auto& b : buttons)
        if (b) b->Press();
    if (pressed) RaiseOn(pressed.get(), EventTriggerType::PointerClick);
}

void UIPointerModule::PreUpdate() {
    Canvas::ForceUpdateCanvases();
    InputModule& in = InputState();
    leaveAtFrameEnd_ = false;
    if (Application::isMobilePlatform()) {
        const auto& touches = in.touches();
        if (touches.empty()) {
            // A touch that vanished without ending still lets go.
            if (pressing_) Release(nullptr, drag_.position);
            UpdateHover(nullptr);
            return;
        }
        const Touch touch = touches.front();
        GameObject* target = RaycastAt(touch.position);
        switch (touch.phase) {
            case TouchPhase::Began:
                UpdateHover(target);
                Press(target, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                UpdateHover(target);
                Move(touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                UpdateHover(target);
                Release(target, touch.position);
                // What the finger was over still holds it during this frame's Update.
                leaveAtFrameEnd_ = true;
                break;
        }
        return;
    }
    Vector2 mouse(Input::mousePosition());
    GameObject* target = RaycastAt(mouse);
    UpdateHover(target);
    if (Input::GetMouseButtonDown(0)) Press(target, mouse);
    if (Input::GetMouseButton(0)) Move(mouse);
    if (Input::GetMouseButtonUp(0)) Release(target, mouse);
}

void UIPointerModule::FrameEnd() {
    // The layouts are current once the frame is drawn, as an engine's canvases are: what the
    // frame changed is laid out before anything reads positions in the next one.
    Canvas::ForceUpdateCanvases();
    if (!leaveAtFrameEnd_) return;
    leaveAtFrameEnd_ = false;
    UpdateHover(nullptr);
}

void UIPointerModule::SceneUnloading() {
    hover_.clear();
    pressed_ = nullptr;
    pressedOn_ = nullptr;
    dragged_ = nullptr;
    pressing_ = false;
    dragging_ = false;
    leaveAtFrameEnd_ = false;
}

}  // namespace platform
