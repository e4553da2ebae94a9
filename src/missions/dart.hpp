// A dart of the dart mission (the scoring is BoardThrow's); it writes the coins to the
// preference store itself.
#pragma once

#include "missions/board_throw.hpp"

namespace game {

class Dart : public BoardThrow {
    PLATFORM_COMPONENT(Dart)

  protected:
    void AddCash(int amount) override;
};

}  // namespace game
