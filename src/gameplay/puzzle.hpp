// The frame of a sliding-block puzzle: a block next to the gap slides into it, and once every
// block is back in its home slot the frame fires its event once and freezes. The blocks and
// the gap share one parent and lie on a grid in its space.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class PuzzleBlock;

class Puzzle : public platform::Behaviour {
    PLATFORM_COMPONENT(Puzzle)

    /// The gap: a block object whose `ID` is the free slot.
    platform::Ref<PuzzleBlock> emptyPuzzle;
    /// The blocks; a block's index here is its home slot. The gap may be one of them.
    std::vector<platform::Ref<PuzzleBlock>> blocks;
    /// Fired once, when the puzzle is solved.
    platform::Event SolvedEvent;
    /// Shuffle an unsolved start layout.
    bool randomize = false;
    /// Solved and its event fired; never cleared.
    bool activated = false;
    /// The blocks were restored from a save: the start rule keeps their layout.
    bool blocksRestored = false;

    /// Draws of the start shuffle; most change nothing, since they pick a block away from the
    /// gap.
    static constexpr int kShuffleDraws = 500;

    /// The start rule: shuffles an unsolved layout when asked (unless it was restored), then
    /// fires the event of a solved one.
    void Start() override;

    /// One move: `block` slides into the gap when it is next to it and the puzzle is not yet
    /// solved; then the solved test runs.
    void MovePuzzle(PuzzleBlock* block);
    /// Every block sits in its home slot (an empty list counts as solved).
    bool CheckBlocks();
    /// A solved puzzle fires its event again (after a restore).
    void LoadState();

  private:
    bool NextToGap(const PuzzleBlock* block) const;
    void SwapWithGap(PuzzleBlock* block);
    void FireIfSolved();
};

}  // namespace game
