/*
 * Keeps enabled graphics listed in the shared pointer state and lets widgets raise their events
 * only on a real change.
 */
#include "platform/ui/ui.hpp"

#include <cmath>

#include "platform/ui/pointer_events.hpp"

namespace platform {

void Graphic::OnEnable() {
    UIPointerState().graphics.Add(this);
}

void Graphic::OnDisable() {
    UIPointerState().graphics.Remove(this);
}

bool Button::Press(const CallArg* argOverride) {
    if (!Pressable()) return false;
    onClick.Invoke(argOverride);
    return true;
}

float Slider::Clamp(float v) const {
    // The limits are put in order first, so a range given backwards still clamps.
    v = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    // Compared after clamping, so pushing past a limit already reached raises nothing.
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}

void Toggle::SetIsOn(bool v) {
    if (v == isOn_) return;
    isOn_ = v;
    onValueChanged.Invoke(v);
}

}  // namespace platform
