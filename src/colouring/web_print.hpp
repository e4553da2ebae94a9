// The print button's hook; printing is not available on this platform.
#pragma once

#include "platform/platform.hpp"

namespace game {

class WebPrint : public platform::Behaviour {
    PLATFORM_COMPONENT(WebPrint)

    /// True only while a print runs; nothing here starts one.
    static bool isRunning;

    /// Clears isRunning.
    void Start() override;
    /// Writes an error line saying printing needs the online web build; nothing else.
    void PrintScreen();

    /// Clears isRunning (a new run).
    static void ResetStatics();
};

}  // namespace game
