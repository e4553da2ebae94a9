/*
 * Queues button, pointer, touch and pulse requests and turns them into one steady picture per
 * frame, which the static facades then read. FrameStart applies the queues to the module's state,
 * and PreUpdate runs the queued interface work. The facades look up the current run's module, so
 * they share one state: the engine's axis names go in as they are, while the two packages' names
 * get a layer prefix. Held axes, the axis registry and the cursor settings skip the queues and
 * change at once.
 */
#include "platform/input/input.hpp"

namespace platform {

// Holds and releases wait in separate sets. Advance applies releases first, so a held button
// released and pressed again between two frames shows both an up and a down edge.
void ButtonSet::SetHeld(const std::string& name, bool held) {
    if (held)
        wantHeld_.insert(name);
    else
        wantReleased_.insert(name);
}

// Edges last one frame, so they are cleared before anything new is applied. A tap before frame 5
// gives down and held in frame 5, then up in frame 6; a second tap before frame 6 shows up and
// down together there.
void ButtonSet::Advance() {
    down_.clear();
    up_.clear();
    // Last frame's taps go up now.
    for (const auto& n : tapped_)
        if (!wantHeld_.count(n)) {
            // Reached only without a new hold request; with one, the button stays held and gets no
            // up edge.
            held_.erase(n);
            up_.insert(n);
        }
    tapped_.clear();
    for (const auto& n : wantReleased_)
        if (held_.erase(n)) up_.insert(n);
    wantReleased_.clear();
    // insert reports whether the name was new, so holding a held button gives no second down edge.
    for (const auto& n : wantHeld_)
        if (held_.insert(n).second) down_.insert(n);
    wantHeld_.clear();
    for (const auto& n : taps_) {
        if (held_.insert(n).second) down_.insert(n);
        // Noted even when the button was already held, so tapping a held button also lets it go
        // one frame later.
        tapped_.insert(n);
    }
    taps_.clear();
}

void ButtonSet::PressNow(const std::string& name) {
    if (held_.insert(name).second) down_.insert(name);
}

void ButtonSet::ReleaseNow(const std::string& name) {
    if (held_.erase(name)) up_.insert(name);
}

void InputModule::FrameStart() {
    // The sets advance before the touches are looked at, because Advance would wipe the edges that
    // PressNow and ReleaseNow add.
    buttons_.Advance();
    keys_.Advance();
    mouse_.Advance();
    mouse_pos_ = nextMouse_;
    touches_ = std::move(nextTouches_);
    // A moved-from vector has no promised content, so it is cleared to make touches last one
    // frame.
    nextTouches_.clear();
    if (!touches_.empty()) {
        const Touch& first = touches_.front();
        // Overrides the position for this frame only; without touches the next frame goes back to
        // nextMouse_.
        mouse_pos_ = first.position;
        if (first.phase == TouchPhase::Began) mouse_.PressNow("Mouse0");
        if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled)
            mouse_.ReleaseNow("Mouse0");
    }
    // Replacing the live pulses ends the previous ones: pulses of 0.5 and 0.25 on one axis read as
    // 0.75 for one frame.
    livePulses_ = std::move(pulses_);
    pulses_.clear();
}

void InputModule::PreUpdate() {
    // The queue is emptied first, so work that queues more work does not disturb this loop and the
    // addition waits for the next call.
    auto work = std::move(beforeUpdate_);
    beforeUpdate_.clear();
    for (auto& w : work)
        CallLogged("an interface press", w);
}

float InputModule::Axis(std::string_view name) const {
    float v = 0;
    if (auto it = axes_.find(name); it != axes_.end()) v += it->second;
    if (auto it = livePulses_.find(name); it != livePulses_.end()) v += it->second;
    return v;
}

// These strings are the keys of the key ButtonSet, so whoever drives a key must spell it the same
// way. A KeyCode without a case here would be looked up as "None".
const char* KeyName(KeyCode key) {
    switch (key) {
        case KeyCode::None:
            return "None";
        case KeyCode::Escape:
            return "Escape";
        case KeyCode::LeftArrow:
            return "LeftArrow";
        case KeyCode::RightArrow:
            return "RightArrow";
        case KeyCode::UpArrow:
            return "UpArrow";
        case KeyCode::DownArrow:
            return "DownArrow";
        case KeyCode::Space:
            return "Space";
        case KeyCode::Return:
            return "Return";
        case KeyCode::LeftShift:
            return "LeftShift";
        case KeyCode::RightShift:
            return "RightShift";
        case KeyCode::LeftControl:
            return "LeftControl";
        case KeyCode::RightControl:
            return "RightControl";
        case KeyCode::Q:
            return "Q";
        case KeyCode::E:
            return "E";
        case KeyCode::W:
            return "W";
        case KeyCode::A:
            return "A";
        case KeyCode::S:
            return "S";
        case KeyCode::D:
            return "D";
    }
    return "None";
}

namespace {
// Button 0 gives "Mouse0", the name FrameStart presses for the first touch.
std::string MouseName(int button) {
    return "Mouse" + std::to_string(button);
}
// The axes and buttons of each layer are kept apart by a prefix in the one table.
std::string Layered(const std::string& layer, std::string_view name) {
    return layer + std::string(name);
}
const std::string& kTouch = InputModule::kTouchLayer;
const std::string& kCross = InputModule::kCrossLayer;
}  // namespace

float Input::GetAxis(std::string_view name) {
    return InputState().Axis(name);
}
bool Input::GetKey(KeyCode key) {
    return InputState().keyState().Held(KeyName(key));
}
bool Input::GetKeyDown(KeyCode key) {
    return InputState().keyState().Down(KeyName(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return InputState().keyState().Up(KeyName(key));
}
bool Input::GetMouseButton(int b) {
    return InputState().mouseState().Held(MouseName(b));
}
bool Input::GetMouseButtonDown(int b) {
    return InputState().mouseState().Down(MouseName(b));
}
bool Input::GetMouseButtonUp(int b) {
    return InputState().mouseState().Up(MouseName(b));
}
Vector3 Input::mousePosition() {
    return Vector3(InputState().mousePosition());
}
int Input::touchCount() {
    return static_cast<int>(InputState().touches().size());
}
Touch Input::GetTouch(int index) {
    const auto& t = InputState().touches();
    // The size is cast to int so that a negative index compares as negative. With no touches,
    // index 0 throws too.
    if (index < 0 || index >= static_cast<int>(t.size()))
        throw std::out_of_range("Index out of bounds: touch " + std::to_string(index));
    return t[static_cast<size_t>(index)];
}

float TouchInput::GetAxis(std::string_view name) {
    return InputState().Axis(Layered(kTouch, name));
}
bool TouchInput::GetButton(std::string_view name) {
    return InputState().buttonState().Held(Layered(kTouch, name));
}
bool TouchInput::GetButtonDown(std::string_view name) {
    return InputState().buttonState().Down(Layered(kTouch, name));
}
bool TouchInput::GetButtonUp(std::string_view name) {
    return InputState().buttonState().Up(Layered(kTouch, name));
}

float CrossPlatformInput::GetAxis(std::string_view name) {
    return InputState().Axis(Layered(kCross, name));
}
bool CrossPlatformInput::GetButton(std::string_view name) {
    return InputState().buttonState().Held(Layered(kCross, name));
}
bool CrossPlatformInput::GetButtonDown(std::string_view name) {
    return InputState().buttonState().Down(Layered(kCross, name));
}
bool CrossPlatformInput::GetButtonUp(std::string_view name) {
    return InputState().buttonState().Up(Layered(kCross, name));
}

// Asks the registry, not the value table: an axis that was set but not registered still has a
// value, yet does not exist here.
bool CrossPlatformInput::AxisExists(std::string_view name) {
    return InputState().virtualAxes.find(name) != InputState().virtualAxes.end();
}
void CrossPlatformInput::RegisterVirtualAxis(const std::string& name) {
    InputState().virtualAxes.insert(name);
}
// Drops the registry entry only; the last value set stays readable through GetAxis.
void CrossPlatformInput::UnRegisterVirtualAxis(const std::string& name) {
    InputState().virtualAxes.erase(name);
}
void CrossPlatformInput::SetAxis(const std::string& name, float value) {
    InputState().SetCrossPlatformAxis(name, value);
}

// const because the handle holds just a name; the value lives in the module.
void VirtualAxis::Update(float value) const {
    if (!name_.empty()) CrossPlatformInput::SetAxis(name_, value);
}
void VirtualAxis::Remove() const {
    if (!name_.empty()) CrossPlatformInput::UnRegisterVirtualAxis(name_);
}

CursorLockMode Cursor::lockState() {
    return InputState().lockState;
}
void Cursor::SetLockState(CursorLockMode mode) {
    InputState().lockState = mode;
}
bool Cursor::visible() {
    return InputState().cursorVisible;
}
void Cursor::SetVisible(bool v) {
    InputState().cursorVisible = v;
}

}  // namespace platform
