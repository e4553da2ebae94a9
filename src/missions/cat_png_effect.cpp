/*
 * Keeps one picture of a list visible and publishes the component through a static reference.
 * Awake sets that reference and the registered reset clears it.
 */
#include "missions/cat_png_effect.hpp"

#include <string>

namespace game {

using namespace platform;

Ref<CatPngEffect> CatPngEffect::Instance;

void CatPngEffect::ResetStatics() {
    Instance = nullptr;
}

namespace {
const bool registered = RegisterStaticReset(&CatPngEffect::ResetStatics);
}  // namespace

const MethodTable& CatPngEffect::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"ActiveCatPng", &CatPngEffect::ActiveCatPng}});
    return table;
}

void CatPngEffect::Awake() {
    Instance = this;
}

void CatPngEffect::ActiveCatPng(int cat) {
    // The sign is tested before the cast, since -1 as a size_t would be a huge number; with three
    // pictures, 0 to 2 pass.
    if (cat < 0 || static_cast<size_t>(cat) >= CatPng.size()) {
        Debug::LogWarning("CatPngEffect: no cat picture " + std::to_string(cat) + " (there are " +
                          std::to_string(CatPng.size()) + "); ignored.");
        return;
    }
    // Hiding them all first means the shown picture need not be remembered.
    for (const auto& picture : CatPng)
        picture->SetActive(false);
    CatPng[static_cast<size_t>(cat)]->SetActive(true);
}

}  // namespace game
