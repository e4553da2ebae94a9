// A paint drip: a short polyline that runs down from a stroke and narrows as it goes.
#pragma once

#include "platform/platform.hpp"

namespace game {

class PaintLine : public platform::Behaviour {
    PLATFORM_COMPONENT(PaintLine)

    /// The drip's own polyline, taken at creation when not set.
    platform::Ref<platform::LineRenderer> lineRenderer;
    /// The drip runs; set by Begin and never cleared.
    bool isLerping = false;
    float startWidth = 0, endWidth = 0, targetWidth = 0;
    float widthLerpSpeed = 0, moveLerpSpeed = 0;
    /// The fixed end (on the stroke), the moving end and where the moving end goes.
    platform::Vector3 firstPoint, secondPoint, targetPoint;

    /// Takes the object's own polyline when none is set.
    void Awake() override;
    /// Moves the moving end towards targetPoint and endWidth towards targetWidth, each by its
    /// speed × the smoothed frame time.
    void Update() override;

    /// Two vertices (first and second point) with the two widths; the drip starts to run.
    void Begin();
    /// Both widths start at `startWidth`; the moving end narrows to `targetWidth`.
    void SetWidthDetails(float startWidth, float targetWidth);
    /// Both ends start at `firstPoint`; the moving end runs to `targetPoint`.
    void SetPointsDetails(platform::Vector3 firstPoint, platform::Vector3 targetPoint);
    /// Rates per second of the moving end and of the narrowing.
    void SetMoveLerpSpeed(float speed) { moveLerpSpeed = speed; }
    void SetWidthLerpSpeed(float speed) { widthLerpSpeed = speed; }
    /// The drip's polyline, or null.
    platform::LineRenderer* GetLineRenderer() const { return lineRenderer.get(); }
};

}  // namespace game
