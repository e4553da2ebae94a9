/*
 * Animates one drip after its creator has set widths, points and speeds and then called Begin;
 * until then Update does nothing.
 */
#include "colouring/paint_line.hpp"

namespace game {

using namespace platform;

const MethodTable& PaintLine::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(), {{"Begin", &PaintLine::Begin}});
    return t;
}

void PaintLine::Awake() {
    if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
}

void PaintLine::SetWidthDetails(float start, float target) {
    startWidth = endWidth = start;
    targetWidth = target;
}

void PaintLine::SetPointsDetails(Vector3 first, Vector3 target) {
    firstPoint = secondPoint = first;
    targetPoint = target;
}

void PaintLine::Begin() {
    if (LineRenderer* l = lineRenderer.get()) {
        l->SetPositionCount(2);
        l->SetPosition(0, firstPoint);
        l->SetPosition(1, secondPoint);
        // Both vertices start at the same point and width, so the drip has no length until Update
        // moves the second one.
        l->startWidth = startWidth;
        l->endWidth = endWidth;
    }
    isLerping = true;
}

void PaintLine::Update() {
    if (!isLerping) return;
    LineRenderer* l = lineRenderer.get();
    // Each frame covers a share of the remaining distance, so the drip slows as it nears its
    // target: speed 6 and a frame of 0.02 s give 0.12 of the rest.
    const float move = moveLerpSpeed * Time::smoothDeltaTime();
    secondPoint.x = Mathf::Lerp(secondPoint.x, targetPoint.x, move);
    secondPoint.y = Mathf::Lerp(secondPoint.y, targetPoint.y, move);
    if (l) l->SetPosition(1, secondPoint);
    endWidth = Mathf::Lerp(endWidth, targetWidth, widthLerpSpeed * Time::smoothDeltaTime());
    if (l) {
        l->startWidth = startWidth;
        l->endWidth = endWidth;
    }
}

}  // namespace game
