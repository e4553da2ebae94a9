/*
 * Scales an object up to its rest scale, which Awake must record before OnEnable first changes it.
 */
#include "platform/ui/popup.hpp"

#include "platform/core/time.hpp"

namespace platform {

void UIPopup::Awake() {
    restScale_ = transform()->localScale();
}

void UIPopup::OnEnable() {
    elapsed_ = 0;
    popping_ = true;
    ++timesPlayed_;
    transform()->SetLocalScale(restScale_ * startScale);
}

void UIPopup::OnDisable() {
    popping_ = false;
    transform()->SetLocalScale(restScale_);
}

void UIPopup::Update() {
    if (!popping_) return;
    elapsed_ += Time::unscaledDeltaTime();
    // With duration 0.25, 0.1 seconds give t = 0.4; a duration of zero or less finishes at the
    // first update.
    float t = duration > 0 ? Mathf::Clamp01(elapsed_ / duration) : 1.0f;
    transform()->SetLocalScale(restScale_ * Mathf::Lerp(startScale, 1.0f, t));
    if (t >= 1.0f) popping_ = false;
}

}  // namespace platform
