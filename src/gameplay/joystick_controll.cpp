/*
 * Turns pointer positions on the base image into a deflection and feeds it to two virtual axes.
 * Enabling takes the axes and disabling removes them; in between, presses and drags all go through
 * OnDrag, which stores inputVector, moves the knob and writes the axes, until OnPointerUp zeroes
 * all three. The handlers use both images unchecked, so Start must have found them.
 */
#include "gameplay/joystick_controll.hpp"

namespace game {

using namespace platform;

const MethodTable& JoystickControll::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"CreateVirtualAxes", &JoystickControll::CreateVirtualAxes},
                                       {"RemoveAxis", &JoystickControll::RemoveAxis},
                                   });
    return table;
}

void JoystickControll::Start() {
    joystickBorder = GetComponent<Image>();
    if (transform()->childCount() > 0)
        joystickCircle = transform()->GetChild(0)->gameObject()->GetComponent<Image>();
}

void JoystickControll::OnEnable() {
    CreateVirtualAxes();
}

void JoystickControll::OnDisable() {
    RemoveAxis();
}

void JoystickControll::CreateVirtualAxes() {
    auto take = [](const std::string& name) {
        // Registering only a missing name lets a second joystick join an existing axis instead of
        // registering it twice.
        if (!CrossPlatformInput::AxisExists(name)) CrossPlatformInput::RegisterVirtualAxis(name);
        return VirtualAxis(name);
    };
    m_VerticalVirtualAxis = take(verticalAxisName);
    m_HorizontalVirtualAxis = take(horizontalAxisName);
}

void JoystickControll::RemoveAxis() {
    m_HorizontalVirtualAxis.Remove();
    m_VerticalVirtualAxis.Remove();
}

void JoystickControll::UpdateAxis(Vector2 axis) {
    m_HorizontalVirtualAxis.Update(axis.x);
    m_VerticalVirtualAxis.Update(axis.y);
}

void JoystickControll::OnPointerDown(const PointerEventData& data) {
    OnDrag(data);
}

void JoystickControll::OnBeginDrag(const PointerEventData& data) {
    OnDrag(data);
}

void JoystickControll::OnDrag(const PointerEventData& data) {
    const RectTransform* base = joystickBorder->GetComponent<RectTransform>();
    Vector2 local;
    // When the pointer cannot be mapped onto the base, the last deflection is written again and
    // the knob stays put.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            base, data.position, data.pressEventCamera.get(), local)) {
        UpdateAxis(inputVector);
        return;
    }
    const Rect r = base->rect();
    // A base of no size along an axis has no deflection along it (rather than a division by
    // zero).
    Vector2 v(r.width != 0 ? local.x / r.width : 0, r.height != 0 ? local.y / r.height : 0);
    // Limits the length, not each axis, so diagonals are no stronger. On a base 200 wide, a
    // pointer 300 to the right of the pivot gives 1.5, cut to 1; one at 50 gives 0.25.
    if (v.magnitude() > 1) v = v.normalized();
    inputVector = v;
    // Half the base size is the knob's full travel: on that base, deflection 1 puts it at 100 and
    // 0.25 at 25.
    joystickCircle->GetComponent<RectTransform>()->anchoredPosition =
        Vector2(v.x * r.width / 2, v.y * r.height / 2);
    UpdateAxis(inputVector);
}

void JoystickControll::OnPointerUp(const PointerEventData&) {
    inputVector = Vector2();
    UpdateAxis(inputVector);
    joystickCircle->GetComponent<RectTransform>()->anchoredPosition = Vector2();
}

}  // namespace game
