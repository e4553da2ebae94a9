// Interface widgets: texts, images, buttons and sliders.
#pragma once

#include <memory>
#include <string>

#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

class Sprite;

/// Base of the visible widgets: a colour, and raycast targeting for pointer events.
class Graphic : public Behaviour {
  public:
    const char* className() const override { return "Graphic"; }
    /// Enabled graphics are listed for the pointer's raycast.
    void OnEnable() override;
    void OnDisable() override;
    Color color = Color::white();
    bool raycastTarget = true;
};

/// A text on screen.
class Text : public Graphic {
  public:
    const char* className() const override { return "Text"; }
    std::string text;
};

/// A sprite on screen, possibly filled only in part.
class Image : public Graphic {
  public:
    const char* className() const override { return "Image"; }
    enum class Type { Simple, Sliced, Tiled, Filled };
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;

  private:
    float fillAmount_ = 1.0f;
};

/// A texture shown as it is, without a sprite.
class RawImage : public Graphic {
  public:
    const char* className() const override { return "RawImage"; }
    std::shared_ptr<class Texture> texture;
};

/// A pressable widget; the scene binds its click to operations by name.
class Button : public Behaviour {
  public:
    const char* className() const override { return "Button"; }
    bool interactable = true;
    Event onClick;
    /// A press as a tap makes it: ignored unless the button is active, enabled and interactable.
    /// `argOverride` replaces each binding's argument (the runner's `tap NAME ARG`).
    bool Press(const CallArg* argOverride = nullptr);
    /// Active, enabled and interactable: a tap would press it.
    bool Pressable() const { return isActiveAndEnabled() && interactable; }
};

/// A value between `minValue` and `maxValue`, whole numbers only when asked.
class Slider : public Behaviour {
  public:
    const char* className() const override { return "Slider"; }
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    ValueEvent<float> onValueChanged;
    float value() const { return value_; }
    /// Clamps to the range and raises onValueChanged when the value changes.
    void SetValue(float v);
    /// Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float v);

  private:
    float Clamp(float v) const;
    float value_ = 0;
};

/// An on/off switch; each change raises onValueChanged.
class Toggle : public Behaviour {
  public:
    const char* className() const override { return "Toggle"; }
    bool interactable = true;
    ValueEvent<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    /// Raises onValueChanged when the state changes.
    void SetIsOn(bool v);

  private:
    bool isOn_ = false;
};

}  // namespace platform
