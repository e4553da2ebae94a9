// One block of a sliding-block puzzle; pressing "Interact" on it (its interaction event) asks
// its frame to slide it into the gap.
#pragma once

#include "platform/platform.hpp"

namespace game {

class Puzzle;

class PuzzleBlock : public platform::Behaviour {
    PLATFORM_COMPONENT(PuzzleBlock)

    /// The frame of this block.
    platform::Ref<Puzzle> puzzle;
    /// The slot the block occupies now.
    int ID = 0;

    /// Asks the frame to move this block.
    void PuzzleMoveBlock();
};

}  // namespace game
