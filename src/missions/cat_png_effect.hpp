// The piano scene's cat pictures: one shows at a time.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class CatPngEffect : public platform::Behaviour {
    PLATFORM_COMPONENT(CatPngEffect)

    /// The scene's cat pictures (the newest component wins); absent once it is gone.
    static platform::Ref<CatPngEffect> Instance;
    static void ResetStatics();

    /// One picture each.
    std::vector<platform::Ref<platform::GameObject>> CatPng;

    void Awake() override;
    /// Hides every picture, then shows picture `cat`; a number with no picture is logged and
    /// changes nothing.
    void ActiveCatPng(int cat);
};

}  // namespace game
