// The sliding-block puzzle: which blocks slide, the solved event fired once, the start shuffle
// and a restored solved puzzle.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/puzzle.hpp"
#include "gameplay/puzzle_block.hpp"
#include "support/test_world.hpp"

using namespace platform;
using game::Puzzle;
using testing_support::TestWorld;

namespace gameplay_tests {
namespace {

constexpr float kStep = 0.25f;

class PuzzleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LoadFixture([](Scene&) {});
    }

    /// A frame of `columns` x `rows` slots, step kStep, turned and scaled so that local and
    /// world distances differ. `slots[i]` is the slot block i starts in; the last block is the
    /// gap. Its Start runs in the next frame.
    Puzzle* Make(const std::vector<int>& slots, int columns, bool randomize = false) {
        GameObject* frame = GameObject::New("Frame");
        frame->transform()->SetPosition({3, 1, 2});
        frame->transform()->SetRotation(Quaternion::Euler(0, 40, 0));
        frame->transform()->SetLocalScale({2, 2, 2});
        auto* puzzle = frame->AddComponent<game::Puzzle>();
        puzzle->randomize = randomize;
        for (size_t i = 0; i < slots.size(); ++i) {
            GameObject* g = GameObject::New("Block" + std::to_string(i), frame->transform());
            g->transform()->SetLocalPosition(SlotAt(slots[i], columns));
            auto* block = g->AddComponent<game::PuzzleBlock>();
            block->puzzle = puzzle;
            block->ID = slots[i];
            puzzle->blocks.push_back(block);
        }
        if (!slots.empty()) puzzle->emptyPuzzle = puzzle->blocks.back();
        puzzle->SolvedEvent.AddListener([this] { ++solved; });
        return puzzle;
    }
    static Vector3 SlotAt(int slot, int columns) {
        return {static_cast<float>(slot % columns) * kStep,
                -static_cast<float>(slot / columns) * kStep, 0};
    }
    game::PuzzleBlock* Block(Puzzle* p, size_t i) { return p->blocks[i].get(); }
    /// The slot of each block, by its ID and by where it stands.
    std::vector<int> Slots(Puzzle* p, int columns) {
        std::vector<int> out;
        for (const auto& b : p->blocks) {
            Vector3 at = b->transform()->localPosition();
            EXPECT_EQ(at, SlotAt(b->ID, columns)) << b->name() << " stands off its slot";
            out.push_back(b->ID);
        }
        return out;
    }

    TestWorld w;
    int solved = 0;
};

// Two moves from solved: slot 8 is the gap's home, the gap stands in slot 6.
const std::vector<int> kTwoMovesOut = {0, 1, 2, 3, 4, 5, 7, 8, 6};

TEST_F(PuzzleTest, OnlyABlockNextToTheGapSlidesIntoIt) {
    struct Case {
        const char* what;
        size_t block;
        bool moves;
    } cases[] = {
        {"right of the gap", 6, true},
        {"above the gap", 3, true},
        {"diagonal to the gap", 4, false},
        {"two slots away", 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Puzzle* p = Make(kTwoMovesOut, 3);
        w.Step();
        Vector3 blockAt = Block(p, c.block)->transform()->position();
        Vector3 gapAt = p->emptyPuzzle->transform()->position();
        int blockSlot = Block(p, c.block)->ID;
        Block(p, c.block)->PuzzleMoveBlock();
        EXPECT_EQ(Block(p, c.block)->ID, c.moves ? 6 : blockSlot);
        EXPECT_EQ(p->emptyPuzzle->ID, c.moves ? blockSlot : 6);
        EXPECT_EQ(Block(p, c.block)->transform()->position(), c.moves ? gapAt : blockAt);
        EXPECT_EQ(p->emptyPuzzle->transform()->position(), c.moves ? blockAt : gapAt);
        EXPECT_EQ(solved, 0);
        Object::Destroy(p->gameObject());
        w.Step();
    }
}

TEST_F(PuzzleTest, SolvingFiresTheEventOnceAndFreezesTheBlocks) {
    Puzzle* p = Make(kTwoMovesOut, 3);
    w.Step();
    EXPECT_FALSE(p->CheckBlocks());
    Block(p, 6)->PuzzleMoveBlock();  // block 6 home, the gap in slot 7
    EXPECT_EQ(solved, 0);
    Block(p, 7)->PuzzleMoveBlock();  // block 7 home, the gap home
    EXPECT_TRUE(p->CheckBlocks());
    EXPECT_EQ(solved, 1);
    EXPECT_TRUE(p->activated);
    // Nothing moves any more, and the event never fires again.
    std::vector<int> before = Slots(p, 3);
    Block(p, 7)->PuzzleMoveBlock();
    Block(p, 5)->PuzzleMoveBlock();
    EXPECT_EQ(Slots(p, 3), before);
    EXPECT_EQ(solved, 1);
}

TEST_F(PuzzleTest, ABlockAtTheBoundDoesNotMoveButThePressStillTestsForSolved) {
    struct Case {
        const char* what;
        Vector3 offset;  // of the block from the gap, local
        bool moves;
    } cases[] = {
        {"a squared distance of 0.1", {0.1f, 0.3f, 0}, false},
        {"a squared distance of 0.0941", {0.1f, 0.29f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        solved = 0;
        Puzzle* p = Make({1, 0}, 2);
        w.Step();
        ASSERT_EQ(solved, 0);
        game::PuzzleBlock* block = Block(p, 0);
        p->emptyPuzzle->transform()->SetLocalPosition(Vector3::zero());
        block->transform()->SetLocalPosition(c.offset);
        // Slots restored to solved behind the puzzle's back, as a save game does.
        block->ID = 0;
        p->emptyPuzzle->ID = 1;
        block->PuzzleMoveBlock();
        EXPECT_EQ(block->transform()->localPosition(), c.moves ? Vector3::zero() : c.offset);
        EXPECT_EQ(block->ID, c.moves ? 1 : 0);
        // Unmoved, the press finds the layout solved; moved, it is unsolved again.
        EXPECT_EQ(solved, c.moves ? 0 : 1);
        EXPECT_EQ(p->activated, !c.moves);
        Object::Destroy(p->gameObject());
        w.Step();
    }
}

TEST_F(PuzzleTest, ASolvedLayoutFiresAtStartAndIsNotShuffled) {
    struct Case {
        const char* what;
        std::vector<int> slots;
    } cases[] = {
        {"laid out solved", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"no blocks", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        solved = 0;
        Puzzle* p = Make(c.slots, 3, true);
        w.Step();
        EXPECT_EQ(solved, 1);
        EXPECT_TRUE(p->activated);
        EXPECT_EQ(Slots(p, 3), c.slots);
        Object::Destroy(p->gameObject());
        w.Step();
    }
}

TEST_F(PuzzleTest, AnUnsolvedStartIsShuffledByFiveHundredDrawsAndMayEndSolved) {
    // One block and the gap side by side: every draw of the block swaps it with the gap, a
    // draw of the gap itself changes nothing. So the start ends solved exactly when the block
    // was drawn an odd number of times in 500 draws.
    int endedSolved = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        solved = 0;
        Puzzle* p = Make({1, 0}, 2, true);
        Random::InitState(seed);
        RandomSource same(seed);
        int blockDraws = 0;
        for (int i = 0; i < 500; ++i)
            blockDraws += same.Range(0, 2) == 0;
        w.Step();
        bool expectSolved = blockDraws % 2 == 1;
        EXPECT_EQ(p->CheckBlocks(), expectSolved);
        EXPECT_EQ(solved, expectSolved ? 1 : 0);
        std::vector<int> layout = expectSolved ? std::vector<int>{0, 1} : std::vector<int>{1, 0};
        EXPECT_EQ(Slots(p, 2), layout);
        // Exactly 500 draws were made: the run's next draw is the 501st.
        EXPECT_EQ(Random::Range(0, 1000), same.Range(0, 1000));
        endedSolved += expectSolved;
        Object::Destroy(p->gameObject());
        w.Step();
    }
    EXPECT_GT(endedSolved, 0);
    EXPECT_LT(endedSolved, 8);
}

TEST_F(PuzzleTest, WithoutRandomizeAnUnsolvedStartStaysAsLaidOut) {
    Puzzle* p = Make(kTwoMovesOut, 3);
    w.Step();
    EXPECT_EQ(Slots(p, 3), kTwoMovesOut);
    EXPECT_EQ(solved, 0);
}

TEST_F(PuzzleTest, ARestoredSolvedPuzzleFiresItsEventAgainOnLoadState) {
    Puzzle* p = Make(kTwoMovesOut, 3);
    w.Step();
    p->LoadState();
    EXPECT_EQ(solved, 0);
    Block(p, 6)->PuzzleMoveBlock();
    Block(p, 7)->PuzzleMoveBlock();
    ASSERT_EQ(solved, 1);
    p->LoadState();
    EXPECT_EQ(solved, 2);
}

}  // namespace
}  // namespace gameplay_tests
