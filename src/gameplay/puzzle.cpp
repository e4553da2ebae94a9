/*
 * Slides blocks by exchanging two things with the gap, the slot number and the position, so a move
 * creates or loses no number. Start may shuffle and then tests for the solved order; MovePuzzle
 * does the same for one player move. Once the solved event has fired, `activated` stops further
 * moves.
 */
#include "gameplay/puzzle.hpp"

#include <utility>

#include "gameplay/puzzle_block.hpp"

namespace game {

using namespace platform;

namespace {
// Squared local distance below which a block touches the gap: one grid step of the scene, not
// a diagonal.
constexpr double kNeighbourSqrDistance = 0.1;
}  // namespace

const MethodTable& Puzzle::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"CheckBlocks", &Puzzle::CheckBlocks},
                                       {"LoadState", &Puzzle::LoadState},
                                   });
    return table;
}

void Puzzle::Start() {
    if (randomize && !blocksRestored && !CheckBlocks()) {
        // Shuffling by legal slides keeps the layout solvable. An empty list never gets here,
        // since CheckBlocks counts it as solved.
        for (int draw = 0; draw < kShuffleDraws; ++draw) {
            int index = Random::Range(0, static_cast<int>(blocks.size()));
            PuzzleBlock* block = blocks[static_cast<size_t>(index)].get();
            if (block && NextToGap(block)) SwapWithGap(block);
        }
    }
    FireIfSolved();
}

void Puzzle::MovePuzzle(PuzzleBlock* block) {
    if (block && !activated && NextToGap(block)) SwapWithGap(block);
    if (!activated) FireIfSolved();
}

void Puzzle::FireIfSolved() {
    if (!CheckBlocks()) return;
    SolvedEvent.Invoke();
    activated = true;
}

bool Puzzle::CheckBlocks() {
    // Slot numbers 0, 1, 2 in list order pass; 1, 0, 2 fails at the first block.
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i]->ID != static_cast<int>(i)) return false;
    return true;
}

void Puzzle::LoadState() {
    if (activated) SolvedEvent.Invoke();
}

bool Puzzle::NextToGap(const PuzzleBlock* block) const {
    // An offset of 0.3 along one axis gives 0.09 and counts as next to the gap; 0.3 along two axes
    // gives 0.18 and does not.
    Vector3 offset =
        block->transform()->localPosition() - emptyPuzzle->transform()->localPosition();
    // The float square against the double bound: a square that rounds to 0.1f is not below.
    return static_cast<double>(offset.sqrMagnitude()) < kNeighbourSqrDistance;
}

void Puzzle::SwapWithGap(PuzzleBlock* block) {
    PuzzleBlock* gap = emptyPuzzle.get();
    // The gap may be listed among the blocks, and at distance 0 from itself it passes NextToGap.
    if (block == gap) return;
    std::swap(block->ID, gap->ID);
    Vector3 at = block->transform()->position();
    block->transform()->SetPosition(gap->transform()->position());
    gap->transform()->SetPosition(at);
}

}  // namespace game
