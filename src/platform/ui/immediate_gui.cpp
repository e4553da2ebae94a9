/*
 * Runs OnGUI in several passes per frame and answers its layout calls from a stack of groups.
 * FrameEnd chooses the passes and Pass sets the event and a root group; Begin and End then push
 * and pop groups, while Allocate hands out rectangles at the innermost group's cursor. Layout is
 * worked out afresh in each pass, so OnGUI has to make the same layout calls in each for a click
 * to match what is drawn. Repaint alone fills the record of drawn controls, which stays readable
 * until the next frame's passes.
 */
#include "platform/ui/immediate_gui.hpp"

#include <algorithm>

#include "platform/core/debug.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"

namespace platform {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give zero width or height rather than a negative size, which
    // Clicked and FindButton take as nothing visible.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

const GuiEvent& GuiEvent::current() {
    return ImmediateGuiState().event();
}

GUISkin& GUI::skin() {
    return ImmediateGuiState().skin();
}

// Layout ----------------------------------------------------------------------------------

using Kind = ImmediateGuiModule::GroupKind;

void GUILayout::BeginArea(Rect screenRect) {
    ImmediateGuiState().Begin(Kind::Area, screenRect);
}

void GUILayout::EndArea() {
    ImmediateGuiState().End(Kind::Area, "EndArea");
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, float width, float height) {
    ImmediateGuiModule& gui = ImmediateGuiState();
    // The view takes its room in the surrounding group before its own group opens; afterwards
    // Allocate would place it inside itself.
    Rect view = gui.Allocate(width, height);
    gui.Begin(Kind::ScrollView, view, scrollPosition);
    // The player's scrolling is not simulated: the view stays where it was put.
    return scrollPosition;
}

void GUILayout::EndScrollView() {
    ImmediateGuiState().End(Kind::ScrollView, "EndScrollView");
}

void GUILayout::BeginHorizontal() {
    ImmediateGuiState().Begin(Kind::Horizontal);
}

void GUILayout::EndHorizontal() {
    ImmediateGuiState().End(Kind::Horizontal, "EndHorizontal");
}

void GUILayout::BeginVertical() {
    ImmediateGuiState().Begin(Kind::Vertical);
}

void GUILayout::EndVertical() {
    ImmediateGuiState().End(Kind::Vertical, "EndVertical");
}

bool GUILayout::Button(std::string_view text, float width, float height) {
    ImmediateGuiModule& gui = ImmediateGuiState();
    Rect rect = gui.Allocate(width, height);
    // Read straight after Allocate, since the next allocation overwrites it.
    Rect visible = gui.lastVisible();
    ImmediateGuiModule::Drawn drawn;
    drawn.kind = ImmediateGuiModule::Drawn::Kind::Button;
    drawn.label = std::string(text);
    drawn.rect = rect;
    drawn.visible = visible;
    gui.Record(std::move(drawn));
    return gui.event().type == GuiEventType::MouseUp && gui.Clicked(visible);
}

void GUILayout::Space(float pixels) {
    ImmediateGuiState().Advance(pixels);
}

// The passes ------------------------------------------------------------------------------

void ImmediateGuiModule::FrameEnd() {
    World& world = Application::Current().world();
    // With no OnGUI to run, the old record is emptied so that FindButton does not return buttons
    // from an earlier frame.
    if (!world.HasOnGUI()) {
        drawn_.clear();
        return;
    }
    // Interface pixels run down from the top of the screen; the pointer's run up from the
    // bottom.
    Vector3 pointer = Input::mousePosition();
    // On a screen 1080 high, a pointer at y 1000 from the bottom becomes 80 from the top.
    Vector2 mouse(pointer.x, static_cast<float>(Screen::height()) - pointer.y);
    Pass(GuiEventType::Layout, mouse);
    // Press is handled before release, so a press and release within one frame still make a click.
    if (Input::GetMouseButtonDown(0)) {
        pressedAt_ = mouse;
        pressed_ = true;
        Pass(GuiEventType::MouseDown, mouse);
    }
    if (Input::GetMouseButtonUp(0)) {
        Pass(GuiEventType::MouseUp, mouse);
        // Cleared only after the pass, because Clicked needs the press while the buttons handle
        // the release.
        pressed_ = false;
    }
    Pass(GuiEventType::Repaint, mouse);
}

void ImmediateGuiModule::Pass(GuiEventType type, Vector2 mouse) {
    event_ = {type, mouse};
    // Repaint builds its list aside and swaps it in at the end, so drawn_ holds the previous
    // complete record while OnGUI runs.
    if (type == GuiEventType::Repaint) drawing_.clear();
    const Rect screen{0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height())};
    Application::Current().world().RunOnGUI([this, &screen](Behaviour* b) {
        // Each behaviour starts with a new root group: vertical, at the top-left corner, clipped
        // to the screen. A group left open by one therefore cannot shift the layout of the next.
        groups_.assign(1, Group{});
        groups_[0].clip = screen;
        b->OnGUI();
        if (groups_.size() > 1)
            Debug::LogError(std::string("OnGUI of ") + b->className() + " left " +
                            std::to_string(groups_.size() - 1) + " layout groups open");
        // An empty stack marks the time outside OnGUI, which Begin and Allocate check for.
        groups_.clear();
    });
    if (type == GuiEventType::Repaint) drawn_.swap(drawing_);
}

void ImmediateGuiModule::Begin(GroupKind kind, Rect place, Vector2 contentShift) {
    if (groups_.empty()) {
        Debug::LogError("GUILayout is used outside OnGUI");
        return;
    }
    const Group& parent = groups_.back();
    Group g;
    g.kind = kind;
    switch (kind) {
        case GroupKind::Area: {
            // An area is placed in screen coordinates even inside another group, whose origin and
            // cursor it ignores; only its clip is cut down by the parent's.
            g.origin = place.min();
            g.clip = Intersect(parent.clip, place);
            Drawn drawn;
            drawn.kind = Drawn::Kind::Area;
            drawn.rect = place;
            drawn.visible = g.clip;
            if (event_.type == GuiEventType::Repaint) drawing_.push_back(drawn);
            break;
        }
        case GroupKind::ScrollView:
            // A view at y 100 scrolled by 30 starts its content at y 70, and the clip hides what
            // lies above 100.
            g.origin = place.min() - contentShift;
            g.clip = Intersect(parent.clip, place);
            break;
        case GroupKind::Horizontal:
        case GroupKind::Vertical:
            g.origin = parent.origin + parent.cursor;
            g.clip = parent.clip;
            break;
    }
    // Comes last because `parent` refers into this vector, and growing it may move the elements.
    groups_.push_back(g);
}

void ImmediateGuiModule::End(GroupKind kind, const char* what) {
    // The root group can't be closed. On a mismatch nothing is popped, so the open group stays
    // innermost and is reported when OnGUI returns.
    if (groups_.size() < 2 || groups_.back().kind != kind) {
        Debug::LogError(std::string("GUILayout.") + what + " without its Begin");
        return;
    }
    // Copied because the pop destroys it and its extent is needed after; the Allocate below then
    // works on the parent. A row holding 100 by 40 and 80 by 60 takes 180 by 60 there.
    Group done = groups_.back();
    groups_.pop_back();
    // A group takes its content's room in the group around it; an area takes none, and a
    // scroll view took its room when it began.
    if (kind == GroupKind::Horizontal || kind == GroupKind::Vertical)
        Allocate(done.extent.x, done.extent.y);
}

Rect ImmediateGuiModule::Allocate(float width, float height) {
    if (groups_.empty()) {
        Debug::LogError("GUILayout is used outside OnGUI");
        // The empty rectangle keeps a button used outside OnGUI from ever counting as clicked.
        lastVisible_ = {};
        return {};
    }
    Group& g = groups_.back();
    Rect rect{g.origin.x + g.cursor.x, g.origin.y + g.cursor.y, width, height};
    // Along the group's direction the cursor moves on by the size; across it the cursor stays and
    // the extent keeps the largest size.
    if (g.kind == GroupKind::Horizontal) {
        g.cursor.x += width;
        g.extent.x = std::max(g.extent.x, g.cursor.x);
        g.extent.y = std::max(g.extent.y, g.cursor.y + height);
    } else {
        g.cursor.y += height;
        g.extent.y = std::max(g.extent.y, g.cursor.y);
        g.extent.x = std::max(g.extent.x, g.cursor.x + width);
    }
    lastVisible_ = Intersect(g.clip, rect);
    return rect;
}

void ImmediateGuiModule::Advance(float pixels) {
    if (groups_.empty()) return;
    Group& g = groups_.back();
    if (g.kind == GroupKind::Horizontal) {
        g.cursor.x += pixels;
        // The extent only grows, so negative spacing moves the cursor back without shrinking the
        // group.
        g.extent.x = std::max(g.extent.x, g.cursor.x);
    } else {
        g.cursor.y += pixels;
        g.extent.y = std::max(g.extent.y, g.cursor.y);
    }
}

bool ImmediateGuiModule::Clicked(const Rect& visible) const {
    // Tests positions only; Button itself checks that the event is a release. The clipped
    // rectangle is used, so a part scrolled out of view can't be clicked.
    return pressed_ && visible.width > 0 && visible.height > 0 && visible.Contains(pressedAt_) &&
           visible.Contains(event_.mousePosition);
}

void ImmediateGuiModule::Record(Drawn drawn) {
    // The style is copied here, so a skin change between two buttons affects only the later one.
    if (drawn.kind == Drawn::Kind::Button) drawn.style = skin_.button;
    if (event_.type == GuiEventType::Repaint) drawing_.push_back(std::move(drawn));
}

// The pointer refers into drawn_, so it should not be kept past the next FrameEnd, which clears or
// swaps that list.
const ImmediateGuiModule::Drawn* ImmediateGuiModule::FindButton(std::string_view label) const {
    for (const Drawn& d : drawn_)
        if (d.kind == Drawn::Kind::Button && d.label == label && d.visible.width > 0 &&
            d.visible.height > 0)
            return &d;
    return nullptr;
}

}  // namespace platform
