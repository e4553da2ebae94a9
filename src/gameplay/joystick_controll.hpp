// An on-screen joystick: a base image with the knob as its first child. Dragging on the base
// deflects the knob and writes the deflection into two virtual axes of the cross-platform
// input layer, which joysticks with the same axis names share.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class JoystickControll : public platform::Behaviour,
                         public platform::PointerHandler,
                         public platform::DragHandler {
    PLATFORM_COMPONENT(JoystickControll)

    /// The base: the image on this object, taken before the first frame.
    platform::Ref<platform::Image> joystickBorder;
    /// The knob: the image on this object's first child, taken before the first frame.
    platform::Ref<platform::Image> joystickCircle;
    /// The deflection now, at most 1 long.
    platform::Vector2 inputVector;
    platform::VirtualAxis m_HorizontalVirtualAxis;
    platform::VirtualAxis m_VerticalVirtualAxis;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Takes the layer's axes of the two names, creating and registering the missing ones.
    void CreateVirtualAxes();
    /// Takes both axes out of the layer, for every joystick that shares them.
    void RemoveAxis();
    /// Writes `axis` into the horizontal and the vertical axis.
    void UpdateAxis(platform::Vector2 axis);

    /// A press on the base deflects the knob as a drag there does.
    void OnPointerDown(const platform::PointerEventData& data) override;
    /// The deflection towards the pointer: a whole base size from the pivot is full, and the
    /// knob then rests on the rim. A base of no width (or height) gives no deflection along it.
    void OnDrag(const platform::PointerEventData& data) override;
    /// The drag's first move past the threshold arrives as its beginning: it deflects too.
    void OnBeginDrag(const platform::PointerEventData& data) override;
    /// Back to the middle: no deflection, both axes 0.
    void OnPointerUp(const platform::PointerEventData& data) override;
};

}  // namespace game
