// The immediate-mode interface: behaviours lay out and draw it in OnGUI, which the frame calls
// several times, once per event (layout, the pointer's press and release, repaint). Areas,
// scroll views, horizontal and vertical groups, fixed-size buttons and spaces, one skin shared
// by the run; the pointer (mouse button 0, or the first touch) clicks its buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/application.hpp"
#include "platform/math/math.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

/// What the current OnGUI call handles.
enum class GuiEventType { Layout, MouseDown, MouseUp, Repaint };

/// The event being handled, with the pointer in interface pixels: x from the left edge of the
/// screen, y down from its top.
struct GuiEvent {
    GuiEventType type = GuiEventType::Layout;
    Vector2 mousePosition;
    /// The event of the OnGUI call under way.
    static const GuiEvent& current();
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// How a kind of control draws its text.
struct GUIStyle {
    struct State {
        Color textColor = Color::white();
    };
    int fontSize = 0;  // 0: the font's own size
    FontStyle fontStyle = FontStyle::Normal;
    State normal;
};

/// The styles of the controls; one skin serves the whole run.
struct GUISkin {
    GUIStyle button;
};

/// The immediate-mode interface's state.
struct GUI {
    /// The run's skin; a change applies to every control drawn with it afterwards.
    static GUISkin& skin();
};

/// Automatic layout. Rectangles are in interface pixels (x, y: the top-left corner). Each Begin
/// must be matched by its End within the same OnGUI call.
struct GUILayout {
    /// A fixed area of the screen; what is laid out in it starts at its top-left corner.
    static void BeginArea(Rect screenRect);
    static void EndArea();
    /// A view of `width` by `height` whose content is shifted by `scrollPosition`; returns the
    /// position to keep for the next call.
    static Vector2 BeginScrollView(Vector2 scrollPosition, float width, float height);
    static void EndScrollView();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void BeginVertical();
    static void EndVertical();
    /// A button of that size with the skin's button style; true in the call that handles the
    /// release of a press that began and ended over it.
    static bool Button(std::string_view text, float width, float height);
    /// Empty room along the group's direction.
    static void Space(float pixels);
};

/// The run's immediate-mode passes, after LateUpdate: layout, then the pointer's press and
/// release when they happen this frame, then repaint.
class ImmediateGuiModule : public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::ImmediateGui;

    /// A control as the last repaint drew it.
    struct Drawn {
        enum class Kind { Area, Button };
        Kind kind = Kind::Button;
        std::string label;
        Rect rect;     // where it was laid out
        Rect visible;  // the part inside the areas and views around it
        GUIStyle style;
    };

    void FrameEnd() override;

    /// What the last repaint drew, in drawing order.
    const std::vector<Drawn>& drawn() const { return drawn_; }
    /// The first button the last repaint drew with that label and some part visible, or null.
    const Drawn* FindButton(std::string_view label) const;

    // The layout calls' work, for the current pass.
    enum class GroupKind { Area, ScrollView, Horizontal, Vertical };
    /// Opens a group: an area at `place`, a scroll view at `place` whose content is shifted
    /// by `contentShift`, or a horizontal or vertical group at the cursor.
    void Begin(GroupKind kind, Rect place = {}, Vector2 contentShift = {});
    /// Closes the innermost group, which must be of that kind (`what` names the call).
    void End(GroupKind kind, const char* what);
    /// The next rectangle of the current group; `lastVisible` then gives its visible part.
    Rect Allocate(float width, float height);
    Rect lastVisible() const { return lastVisible_; }
    void Advance(float pixels);
    /// The current event releases a press that began, and ends, inside `visible`.
    bool Clicked(const Rect& visible) const;
    /// Notes a control for the repaint's record.
    void Record(Drawn drawn);
    GUISkin& skin() { return skin_; }
    const GuiEvent& event() const { return event_; }

  private:
    struct Group {
        GroupKind kind = GroupKind::Vertical;
        Vector2 origin;  // where its content starts, on screen
        Vector2 cursor;  // offset of the next control from `origin`
        Vector2 extent;  // size taken by its content so far
        Rect clip;       // the visible part of the screen inside it
    };
    void Pass(GuiEventType type, Vector2 mouse);

    GUISkin skin_;
    GuiEvent event_;
    std::vector<Group> groups_;
    std::vector<Drawn> drawn_;
    std::vector<Drawn> drawing_;
    Rect lastVisible_;
    Vector2 pressedAt_;
    bool pressed_ = false;
};

/// The current run's immediate-mode interface.
inline ImmediateGuiModule& ImmediateGuiState() {
    return Application::Current().GetModule<ImmediateGuiModule>();
}

}  // namespace platform
