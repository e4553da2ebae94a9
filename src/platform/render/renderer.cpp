/*
 * Stores a polyline's points, tolerating indices out of range, and works out the line's width at a
 * point.
 */
#include "platform/render/renderer.hpp"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // Copied before the resize: points A, B grown to 4 become A, B, B, B.
    Vector3 fill = positions_.empty() ? Vector3::zero() : positions_.back();
    positions_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    positions_ = positions;
}

float LineRenderer::WidthAt(int index, float along) const {
    // Two empty lists match in size too, but the index check then sends them to the blend. Widths
    // 1 to 3 at 0.25 with multiplier 2 give 3.
    if (widths.size() == positions_.size() && index >= 0 && index < positionCount())
        return widths[static_cast<size_t>(index)] * widthMultiplier;
    return Mathf::LerpUnclamped(startWidth, endWidth, Mathf::Clamp01(along)) * widthMultiplier;
}

}  // namespace platform
