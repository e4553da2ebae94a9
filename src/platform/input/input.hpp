// Input of the run: the engine's keys, mouse, touches and axes; the touch-control package's
// named axes and buttons; the cross-platform layer's virtual axes and buttons. The runner and
// tests drive it; changes take effect when the next frame starts.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/application.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// The keyboard keys the game reads.
enum class KeyCode {
    None,
    Escape,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Return,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Q,
    E,
    W,
    A,
    S,
    D,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen in one frame, at screen pixels.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class CursorLockMode { None, Locked, Confined };

/// Named buttons with down / held / up edges per frame.
class ButtonSet {
  public:
    /// Down in the next frame, held for it, up in the frame after.
    void Tap(const std::string& name) { taps_.insert(name); }
    /// Holds the button from the next frame on (down in that frame), or lets it go (up).
    void SetHeld(const std::string& name, bool held);
    /// Moves to the next frame: applies what was asked since the last one.
    void Advance();
    /// Presses or lets go of a button in the frame that is starting (after Advance).
    void PressNow(const std::string& name);
    void ReleaseNow(const std::string& name);
    /// Held this frame; Down and Up: pressed, or let go, in this very frame.
    bool Held(std::string_view name) const { return held_.count(std::string(name)) > 0; }
    bool Down(std::string_view name) const { return down_.count(std::string(name)) > 0; }
    bool Up(std::string_view name) const { return up_.count(std::string(name)) > 0; }

  private:
    std::set<std::string> held_, down_, up_, taps_, tapped_, wantHeld_, wantReleased_;
};

/// The run's input, advanced at the start of each frame.
class InputModule : public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Input;
    void FrameStart() override;
    void PreUpdate() override;
    /// Runs `work` in the next frame, after Start calls and before Update: where the engine
    /// delivers interface presses.
    void RunBeforeUpdate(std::function<void()> work) { beforeUpdate_.push_back(std::move(work)); }

    // Driving it (runner, tests).
    /// Holds an axis at `value` until set again.
    void SetAxis(const std::string& name, float value) { axes_[name] = value; }
    /// Sets an axis for the next frame only (look deltas).
    void PulseAxis(const std::string& name, float value) { pulses_[name] += value; }
    /// The named buttons (touch-control and cross-platform ones), the keys ("Escape" ...) and
    /// the mouse buttons ("Mouse0" ...).
    ButtonSet& buttons() { return buttons_; }
    ButtonSet& keys() { return keys_; }
    ButtonSet& mouseButtons() { return mouse_; }
    /// The mouse's screen position from the next frame on.
    void SetMousePosition(Vector2 p) { nextMouse_ = p; }
    /// Adds to the next frame's scroll, the engine's axis "Mouse ScrollWheel".
    void SetScroll(float delta) { PulseAxis("Mouse ScrollWheel", delta); }
    /// Touches of the next frame; they last one frame each. As on a device, the first touch
    /// also drives the mouse: its position, and button 0 down when it begins and up when it
    /// lifts.
    void SetTouches(std::vector<Touch> touches) { nextTouches_ = std::move(touches); }
    // The touch-control package's and the cross-platform layer's own names.
    void SetTouchAxis(const std::string& name, float value) { SetAxis(kTouchLayer + name, value); }
    void PulseTouchAxis(const std::string& name, float value) {
        PulseAxis(kTouchLayer + name, value);
    }
    void TapTouchButton(const std::string& name) { buttons_.Tap(kTouchLayer + name); }
    void SetTouchButtonHeld(const std::string& name, bool held) {
        buttons_.SetHeld(kTouchLayer + name, held);
    }
    void SetCrossPlatformAxis(const std::string& name, float value) {
        SetAxis(kCrossLayer + name, value);
    }
    void TapCrossPlatformButton(const std::string& name) { buttons_.Tap(kCrossLayer + name); }

    /// The prefixes that keep the two packages' names apart in the one table of axes.
    static inline const std::string kTouchLayer = "touch:";
    static inline const std::string kCrossLayer = "xp:";

    // Reading it (game code through the facades).
    /// The held value plus this frame's pulses; 0 for an axis never set.
    float Axis(std::string_view name) const;
    const ButtonSet& buttonState() const { return buttons_; }
    const ButtonSet& keyState() const { return keys_; }
    const ButtonSet& mouseState() const { return mouse_; }
    Vector2 mousePosition() const { return mouse_pos_; }
    const std::vector<Touch>& touches() const { return touches_; }

    /// What the Cursor facade reads and sets.
    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;
    std::set<std::string, std::less<>> virtualAxes;

  private:
    std::map<std::string, float, std::less<>> axes_, pulses_, livePulses_;
    ButtonSet buttons_, keys_, mouse_;
    Vector2 nextMouse_, mouse_pos_;
    std::vector<Touch> nextTouches_, touches_;
    std::vector<std::function<void()>> beforeUpdate_;
};

/// The current run's input.
inline InputModule& InputState() {
    return Application::Current().GetModule<InputModule>();
}

/// The engine's Input facade: keys, mouse, touches and the engine's named axes.
struct Input {
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }
};

/// The touch-control package: on-screen axes and buttons by name.
struct TouchInput {
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

/// The cross-platform input layer: virtual axes and buttons by name.
struct CrossPlatformInput {
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool AxisExists(std::string_view name);
    static void RegisterVirtualAxis(const std::string& name);
    static void UnRegisterVirtualAxis(const std::string& name);
    static void SetAxis(const std::string& name, float value);
};

/// A handle on one virtual axis of the cross-platform layer, by its name: what a component
/// keeps of an axis it created or found. Empty until given a name.
class VirtualAxis {
  public:
    VirtualAxis() = default;
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    /// Writes the axis's value (nothing for an empty handle).
    void Update(float value) const;
    /// Takes the axis out of the layer's registry, for every handle on it.
    void Remove() const;

  private:
    std::string name_;
};

/// The engine's Cursor facade.
struct Cursor {
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool v);
};

/// The key's name as the key table keys it ("Escape", "Q" ...).
const char* KeyName(KeyCode key);

}  // namespace platform
