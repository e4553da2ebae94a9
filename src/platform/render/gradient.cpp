/*
 * Turns a time in 0..1 into a colour from two independent key lists. SetKeys sorts both lists and
 * never leaves one empty, and Evaluate counts on that when Locate reads the first key and scans
 * for the neighbours of the time.
 */
#include "platform/render/gradient.hpp"

#include <algorithm>

namespace platform {

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    if (colorKeys.empty()) colorKeys.push_back({Color::white(), 0});
    if (alphaKeys.empty()) alphaKeys.push_back({1, 0});
    // A stable sort keeps keys of equal time in the order given, so two colours at one time make a
    // hard step.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

namespace {
// Index of the key at or before t, and the blend factor towards the next key.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float t, GradientMode mode) {
    if (t <= keys.front().time) return {0, 0};
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        float a = keys[i].time, b = keys[i + 1].time;
        if (t <= b) {
            // With keys at 0 and 0.5 and t = 0.3, Fixed gives key 1 without blending, while Blend
            // gives key 0 and the factor 0.6.
            if (mode == GradientMode::Fixed) return {i + 1, 0};
            return {i, b > a ? (t - a) / (b - a) : 1.0f};
        }
    }
    return {keys.size() - 1, 0};
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    float t = Mathf::Clamp01(time);
    auto [ci, cf] = Locate(colorKeys_, t, mode);
    Color c = colorKeys_[ci].color;
    if (cf > 0 && ci + 1 < colorKeys_.size()) c = Color::Lerp(c, colorKeys_[ci + 1].color, cf);
    auto [ai, af] = Locate(alphaKeys_, t, mode);
    float a = alphaKeys_[ai].alpha;
    if (af > 0 && ai + 1 < alphaKeys_.size()) a = Mathf::Lerp(a, alphaKeys_[ai + 1].alpha, af);
    // The alpha that came with the colour keys is dropped here; only the alpha keys count.
    c.a = a;
    return c;
}

}  // namespace platform
