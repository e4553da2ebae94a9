// A small ball of the ball mission (the scoring is BoardThrow's); it writes the coins through
// the Constants helpers.
#pragma once

#include "missions/board_throw.hpp"

namespace game {

class SmallBall : public BoardThrow {
    PLATFORM_COMPONENT(SmallBall)

  protected:
    void AddCash(int amount) override;
};

}  // namespace game
