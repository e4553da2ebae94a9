/*
 * Supplies a palette entry's colour and sprite, and shows its selection through a flag on its
 * Animator. An entry without an Animator simply shows no change.
 */
#include "colouring/tool_content.hpp"

namespace game {

using namespace platform;

const MethodTable& ToolContent::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"EnableSelection", &ToolContent::EnableSelection},
                                   {"DisableSelection", &ToolContent::DisableSelection},
                               });
    return t;
}

Color KeyColor(const GradientRef& gradient) {
    // A missing gradient, or one without colour keys, counts as white, so callers get a usable
    // colour.
    if (!gradient || gradient->colorKeys().empty()) return Color::white();
    // Just the first key counts: keys of red and then blue give red.
    return gradient->colorKeys().front().color;
}

Color ToolContent::color() const {
    return KeyColor(gradientColor);
}

std::shared_ptr<Sprite> ToolContent::imageSprite() const {
    Image* image = GetComponent<Image>();
    return image ? image->sprite : nullptr;
}

void ToolContent::EnableSelection() {
    if (Animator* a = GetComponent<Animator>()) a->SetBool("RunScale", true);
}

void ToolContent::DisableSelection() {
    if (Animator* a = GetComponent<Animator>()) a->SetBool("RunScale", false);
}

}  // namespace game
