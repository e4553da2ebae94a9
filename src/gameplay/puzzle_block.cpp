/*
 * Passes a block's interaction on to its puzzle with the block itself as argument; the puzzle
 * decides whether it may slide, so `puzzle` must be set.
 */
#include "gameplay/puzzle_block.hpp"

#include "gameplay/puzzle.hpp"

namespace game {

using namespace platform;

const MethodTable& PuzzleBlock::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"PuzzleMoveBlock", &PuzzleBlock::PuzzleMoveBlock},
                                   });
    return table;
}

void PuzzleBlock::PuzzleMoveBlock() {
    puzzle->MovePuzzle(this);
}

}  // namespace game
