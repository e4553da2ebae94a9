/*
 * Marks a thickness button as selected by making its image half transparent, and as unselected by
 * making it opaque. Both operations can be called by name through the method table and do nothing
 * without an Image.
 */
#include "colouring/thickness_size.hpp"

namespace game {

using namespace platform;

const MethodTable& ThicknessSize::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"EnableSelection", &ThicknessSize::EnableSelection},
                                   {"DisableSelection", &ThicknessSize::DisableSelection},
                               });
    return t;
}

void ThicknessSize::EnableSelection() {
    if (Image* image = GetComponent<Image>()) image->color.a = 0.5f;
}

void ThicknessSize::DisableSelection() {
    if (Image* image = GetComponent<Image>()) image->color.a = 1;
}

}  // namespace game
