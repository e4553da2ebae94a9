/*
 * Makes the arrow object on the first enable that has a canvas, then only switches it on and off
 * until the marker is destroyed.
 */
#include "platform/ui/off_screen_marker.hpp"

#include "platform/core/debug.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/ui.hpp"

namespace platform {

void OffScreenMarker::OnEnable() {
    if (!indicator_) {
        if (!canvas) {
            if (Canvas* c = FindObjectOfType<Canvas>()) canvas = c->transform();
        }
        if (!canvas) {
            // Warns once, though each later enable looks for a canvas again.
            if (!warned_)
                Debug::LogWarning("OffScreenMarker on '" + name() +
                                  "' finds no canvas; no arrow is shown.");
            warned_ = true;
            return;
        }
        indicator_ = GameObject::New(name() + " Indicator", canvas.get());
        indicator_->AddComponent<Image>();
    }
    indicator_->SetActive(true);
}

void OffScreenMarker::OnDisable() {
    if (indicator_) indicator_->SetActive(false);
}

void OffScreenMarker::OnDestroy() {
    // The arrow hangs under the canvas, so it is destroyed explicitly.
    if (indicator_) Destroy(indicator_.get());
}

}  // namespace platform
