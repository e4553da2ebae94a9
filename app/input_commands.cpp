// Script verbs that drive input: touch-control axes and buttons, keys, pointer clicks and drags,
// two-finger pinches, the mouse wheel and right-button drags.
#include <map>
#include <sstream>

#include "runner.hpp"

namespace runner {

using namespace platform;

namespace {

// The numbers of a line, or none at all when one of its words is not a number.
std::vector<float> Numbers(const std::string& args) {
    std::vector<float> out;
    std::istringstream in(args);
    std::string word;
    while (in >> word) {
        float v = 0;
        if (!ParseNumber(word, v)) return {};
        out.push_back(v);
    }
    return out;
}

bool Within(float v, float bound) {
    return v >= -bound && v <= bound;
}

bool Seconds(float v) {
    return v >= 0 && v <= ScriptBounds::kMaxSeconds;
}

// A screen point within the bound of screens around the screen.
bool OnScreens(const Runner& r, float x, float y) {
    return Within(x, ScriptBounds::kMaxScreens * static_cast<float>(r.options().screenWidth)) &&
           Within(y, ScriptBounds::kMaxScreens * static_cast<float>(r.options().screenHeight));
}

// The sticks: Horizontal and Vertical, and with a Z the drone's climb axis, held for the time
// given and then let go.
int Move(Runner& r, const std::string& args) {
    auto n = Numbers(args);
    bool axesOk = n.size() == 3 || n.size() == 4;
    for (size_t i = 0; axesOk && i + 1 < n.size(); ++i)
        axesOk = Within(n[i], ScriptBounds::kMaxMoveAxis);
    if (!axesOk || !Seconds(n.back()))
        return r.UsageError("move needs X Y [Z] SECONDS (axes from -1 to 1, at most 86400 s)");
    const std::string& climb = DroneFlightController::kClimbAxis;
    InputModule& in = InputState();
    in.SetTouchAxis("Horizontal", n[0]);
    in.SetTouchAxis("Vertical", n[1]);
    if (n.size() == 4) in.SetTouchAxis(climb, n[2]);
    r.Wait(n.back());
    in.SetTouchAxis("Horizontal", 0);
    in.SetTouchAxis("Vertical", 0);
    in.SetTouchAxis(climb, 0);
    return kRan;
}

int Look(Runner& r, const std::string& args) {
    auto n = Numbers(args);
    if (n.size() != 2 || !Within(n[0], ScriptBounds::kMaxLookAxis) ||
        !Within(n[1], ScriptBounds::kMaxLookAxis))
        return r.UsageError("look needs DX DY (each from -1000 to 1000)");
    // A level's track pad takes the look as a drag, so what its bindings feed (or do not) shows.
    if (auto* pad = FindObjectOfType<TouchTrackPad>()) {
        pad->Drag({n[0], n[1]});
    } else {
        InputModule& in = InputState();
        in.PulseTouchAxis("Mouse X", n[0]);
        in.PulseTouchAxis("Mouse Y", n[1]);
    }
    r.StepFrames(1);
    return kRan;
}

int Press(Runner& r, const std::string& args) {
    InputModule& in = InputState();
    if (args == "Pause") {
        in.TapCrossPlatformButton("Pause");
    } else if (args == "Interact" || args == "Crouch" || args == "Drop" || args == "Unhide") {
        in.TapTouchButton(args);
    } else {
        return r.UsageError("press needs Interact, Crouch, Drop, Unhide or Pause");
    }
    // Down and held in the next frame, up in the one after.
    r.StepFrames(2);
    return kRan;
}

// One frame of pointer input: the touch of finger 0, which also presses and lets go of mouse
// button 0 as on a device. The mouse stays where the touch last was.
void Pointer(Vector2 p, Vector2 delta, TouchPhase phase) {
    InputModule& in = InputState();
    in.SetMousePosition(p);
    Touch t;
    t.fingerId = 0;
    t.position = p;
    t.deltaPosition = delta;
    t.phase = phase;
    in.SetTouches({t});
}

int Click(Runner& r, const std::string& args) {
    auto n = Numbers(args);
    if (n.size() != 2 || !OnScreens(r, n[0], n[1]))
        return r.UsageError("click needs X Y (screen pixels, within 100 screens of the screen)");
    Vector2 p(n[0], n[1]);
    Pointer(p, {}, TouchPhase::Began);
    r.StepFrames(1);
    Pointer(p, {}, TouchPhase::Ended);
    r.StepFrames(1);
    return kRan;
}

// A click on the immediate-mode button of that label, at the middle of its visible part.
int Gui(Runner& r, const std::string& label) {
    if (label.empty()) return r.UsageError("gui needs the label of an immediate-mode button");
    const ImmediateGuiModule::Drawn* button = ImmediateGuiState().FindButton(label);
    if (!button) {
        std::string drawn;
        for (const auto& d : ImmediateGuiState().drawn())
            if (d.kind == ImmediateGuiModule::Drawn::Kind::Button)
                drawn += (drawn.empty() ? "\"" : ", \"") + d.label + "\"";
        return r.Fail("an immediate-mode button \"" + label + "\"",
                      drawn.empty() ? "no immediate-mode buttons" : "buttons " + drawn);
    }
    // Interface pixels run down from the top of the screen, the pointer's up from the bottom.
    Vector2 centre = button->visible.center();
    Vector2 p(centre.x, static_cast<float>(Screen::height()) - centre.y);
    Pointer(p, {}, TouchPhase::Began);
    r.StepFrames(1);
    Pointer(p, {}, TouchPhase::Ended);
    r.StepFrames(1);
    return kRan;
}

int Drag(Runner& r, const std::string& args) {
    auto n = Numbers(args);
    if (n.size() != 5 || !OnScreens(r, n[0], n[1]) || !OnScreens(r, n[2], n[3]) || !Seconds(n[4]))
        return r.UsageError(
            "drag needs X1 Y1 X2 Y2 SECONDS (screen pixels within 100 screens of the screen, "
            "at most 86400 s)");
    Vector2 from(n[0], n[1]), to(n[2], n[3]);
    int frames = std::max(1, r.FramesFor(n[4]));
    Pointer(from, {}, TouchPhase::Began);
    r.StepFrames(1);
    Vector2 last = from;
    for (int i = 1; i <= frames; ++i) {
        Vector2 p =
            Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames));
        Pointer(p, p - last, TouchPhase::Moved);
        last = p;
        r.StepFrames(1);
    }
    Pointer(to, {}, TouchPhase::Ended);
    r.StepFrames(1);
    return kRan;
}

// Steps of a gesture: its frames at the session's rate for `seconds`, at least one.
int GestureFrames(Runner& r, float seconds) {
    return std::max(1, r.FramesFor(seconds));
}

// Two fingers about (X, Y), side by side, from D1 to D2 pixels apart: they touch down, move
// apart or together each frame, and lift.
int Pinch(Runner& r, const std::string& args) {
    auto n = Numbers(args);
    if (n.size() != 5 || n[2] < 0 || n[3] < 0 || n[4] < 0)
        return r.UsageError("pinch needs X Y D1 D2 SECONDS (screen pixels)");
    Vector2 centre(n[0], n[1]);
    InputModule& in = InputState();
    const int frames = GestureFrames(r, n[4]);
    Vector2 last0, last1;
    for (int i = 0; i <= frames + 1; ++i) {
        float share = std::min(1.0f, static_cast<float>(i) / static_cast<float>(frames));
        float d = n[2] + (n[3] - n[2]) * share;
        Vector2 p0 = centre - Vector2(d / 2, 0), p1 = centre + Vector2(d / 2, 0);
        TouchPhase phase = i == 0            ? TouchPhase::Began
                           : i == frames + 1 ? TouchPhase::Ended
                                             : TouchPhase::Moved;
        Touch t0, t1;
        t0.fingerId = 0;
        t0.position = p0;
        t0.deltaPosition = i == 0 ? Vector2() : p0 - last0;
        t0.phase = phase;
        t1.fingerId = 1;
        t1.position = p1;
        t1.deltaPosition = i == 0 ? Vector2() : p1 - last1;
        t1.phase = phase;
        in.SetMousePosition(p0);
        in.SetTouches({t0, t1});
        last0 = p0;
        last1 = p1;
        r.StepFrames(1);
    }
    return kRan;
}

// One frame of the mouse wheel ("Mouse ScrollWheel").
int Scroll(Runner& r, const std::string& args) {
    auto n = Numbers(args);
    if (n.size() != 1) return r.UsageError("scroll needs N (the wheel's movement)");
    InputState().SetScroll(n[0]);
    r.StepFrames(1);
    return kRan;
}

int Key(Runner& r, const std::string& args) {
    static const std::map<std::string, KeyCode> keys = {
        {"Right", KeyCode::RightArrow}, {"Left", KeyCode::LeftArrow}, {"Escape", KeyCode::Escape}};
    auto it = keys.find(args);
    if (it == keys.end()) return r.UsageError("key needs Right, Left or Escape");
    InputState().keys().Tap(KeyName(it->second));
    // Down in the next frame, up in the one after.
    r.StepFrames(2);
    return kRan;
}

// The mouse's right button held while the mouse moves between two points, then let go.
int RightDrag(Runner& r, const std::string& args) {
    auto n = Numbers(args);
    if (n.size() != 5 || n[4] < 0)
        return r.UsageError("rightdrag needs X1 Y1 X2 Y2 SECONDS (screen pixels)");
    Vector2 from(n[0], n[1]), to(n[2], n[3]);
    InputModule& in = InputState();
    const int frames = GestureFrames(r, n[4]);
    in.SetMousePosition(from);
    in.mouseButtons().SetHeld("Mouse1", true);
    r.StepFrames(1);
    for (int i = 1; i <= frames; ++i) {
        in.SetMousePosition(
            Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        r.StepFrames(1);
    }
    in.mouseButtons().SetHeld("Mouse1", false);
    r.StepFrames(1);
    return kRan;
}

}  // namespace

void AddInputCommands(Runner& runner) {
    runner.AddCommand("pinch", Pinch);
    runner.AddCommand("scroll", Scroll);
    runner.AddCommand("key", Key);
    runner.AddCommand("rightdrag", RightDrag);
    runner.AddCommand("move", Move);
    runner.AddCommand("look", Look);
    runner.AddCommand("press", Press);
    runner.AddCommand("click", Click);
    runner.AddCommand("gui", Gui);
    runner.AddCommand("drag", Drag);
}

}  // namespace runner
