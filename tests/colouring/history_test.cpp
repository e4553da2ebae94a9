// Undo and redo per picture: discarding, colours and orders of parts, and the buttons' states.
#include <gtest/gtest.h>

#include "fixture.hpp"

using namespace platform;
using namespace game;
using colouring_test::ColouringScreen;
using colouring_test::PartCentre;
using colouring_test::ScreenSpec;

namespace {

// Each test gets its own `ColouringScreen`, and the helpers work through its touches, tools and
// buttons, so the tests also cover the wiring between the controls and the history.
class HistoryTest : public ::testing::Test {
  protected:
    // Three points half a unit apart make a drawn stroke rather than a tap. Giving each stroke its
    // own height keeps the strokes of a test from covering one another.
    void Stroke(float y) { s.Drag({{-4, y, 0}, {-3.5f, y, 0}, {-3, y, 0}}); }
    void Fill(const char* part, const char* entry) {
        s.UseTool("FillTool");
        s.Pick(entry);
        s.Tap(PartCentre(part));
    }
    void Undo() { s.button("UndoButton")->Press(); }
    void Redo() { s.button("RedoButton")->Press(); }
    std::pair<bool, bool> Buttons() {
        return {s.button("UndoButton")->interactable, s.button("RedoButton")->interactable};
    }
    // The result is a `Ref`, which reads as false once its object is destroyed, so a test can hold
    // it past the element's removal. The index must lie inside the pool.
    Ref<GameObject> Element(int i) {
        return s.history()->elements()[static_cast<size_t>(i)].transform;
    }

    ColouringScreen s;
};

TEST_F(HistoryTest, ANewStrokeAfterUndoDiscardsAndDestroysTheUndoneStrokes) {
    Stroke(-3);
    Stroke(-2);
    Stroke(-1);
    // The refs are taken before anything is undone, because the later stroke drops b and c from
    // the pool and they could no longer be looked up.
    Ref<GameObject> a = Element(0), b = Element(1), c = Element(2);
    Undo();
    Undo();
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    // Two undos moved the pointer from 2 to 0, so this stroke becomes element 1 and the pool
    // shrinks from three to two. Nothing lies beyond the pointer then, which is why redo is off.
    Stroke(0);
    // The idle time lets a destruction that has only been requested take effect before b and c are
    // checked.
    s.Idle();
    ASSERT_EQ(s.history()->GetPoolSize(), 2);
    EXPECT_EQ(Element(0), a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_EQ(s.history()->GetPointer(), 1);
    EXPECT_EQ(Buttons(), std::make_pair(true, false));
}

// The pointer is the index of the last element in effect, with -1 for none. Undo is available from
// 0 upwards, redo while an element lies beyond the pointer.
TEST_F(HistoryTest, TheButtonsFollowThePointer) {
    struct Step {
        const char* action;
        bool undo, redo;
        int pointer;
    };
    // The third undo and the third redo are the edge cases: with two strokes the pointer has to
    // stop at -1 and at 1 instead of running out of the pool.
    const Step steps[] = {
        {"start", false, false, -1}, {"stroke", true, false, 0}, {"stroke", true, false, 1},
        {"undo", true, true, 0},     {"undo", false, true, -1},  {"undo", false, true, -1},
        {"redo", true, true, 0},     {"redo", true, false, 1},   {"redo", true, false, 1},
    };
    float y = -3;
    for (const Step& step : steps) {
        std::string a = step.action;
        if (a == "stroke") Stroke(y += 0.5f);
        if (a == "undo") Undo();
        if (a == "redo") Redo();
        SCOPED_TRACE(a);
        EXPECT_EQ(Buttons(), std::make_pair(step.undo, step.redo));
        EXPECT_EQ(s.history()->GetPointer(), step.pointer);
    }
}

TEST_F(HistoryTest, UndoingFillsGivesThePartItsPreviousColourThenWhiteAndItsDesignedOrder) {
    Fill("C", "Red");
    Fill("C", "Blue");
    ShapePart* c = s.part("C");
    EXPECT_TRUE(c->targetColor == Color(0, 0, 1, 1));
    // The second fill of the same part keeps order 1 and does not move the part up to 2.
    EXPECT_EQ(c->spriteRenderer->sortingOrder, 1);
    Undo();
    EXPECT_TRUE(c->targetColor == Color(1, 0, 0, 1));
    EXPECT_EQ(c->spriteRenderer->sortingOrder, 1);
    // No earlier fill of C is left to go back to, so the part falls back to white and to its
    // designed order instead of the 1 the fills gave it.
    Undo();
    EXPECT_TRUE(c->targetColor == Color::white());
    EXPECT_EQ(c->spriteRenderer->sortingOrder, 5) << "C is designed at order 5";
    // `targetColor` changes at once, but the renderer's own colour fades towards it, so it is
    // compared only after many frames.
    s.Idle(120);
    EXPECT_TRUE(c->spriteRenderer->color == Color::white());
}

// The element before B's fill belongs to A. Taking its colour without comparing parts would turn B
// red; B has no earlier fill and must become white.
TEST_F(HistoryTest, UndoLooksForTheSamePartOnly) {
    Fill("A", "Red");
    Fill("B", "Green");
    Undo();
    EXPECT_TRUE(s.part("B")->targetColor == Color::white());
    EXPECT_TRUE(s.part("A")->targetColor == Color(1, 0, 0, 1));
}

TEST_F(HistoryTest, UndoTwiceThenRedoTwiceRestoresWhatWasShown) {
    Stroke(-3);
    Fill("A", "Red");
    Ref<GameObject> stroke = Element(0);
    Undo();
    Undo();
    EXPECT_FALSE(stroke->activeSelf());
    EXPECT_TRUE(s.part("A")->targetColor == Color::white());
    Redo();
    Redo();
    EXPECT_TRUE(stroke->activeSelf());
    EXPECT_TRUE(s.part("A")->targetColor == Color(1, 0, 0, 1));
    // The stroke took order 1 and the fill order 2, and redo has to bring back that same 2.
    EXPECT_EQ(s.part("A")->spriteRenderer->sortingOrder, 2);
    // The redo button stops drawing input until the next enabling pointer event.
    EXPECT_FALSE(GameManager::interactable);
}

TEST_F(HistoryTest, DiscardedStampsAreDestroyedButDiscardedFillsDestroyNothing) {
    s.UseTool("StampTool");
    s.Tap({3, -3, 0});
    Ref<GameObject> stamp = Element(0);
    Undo();
    // The stamp is undone but still in the pool at this point; the new fill discards it, and only
    // then is its object destroyed.
    Fill("A", "Red");
    s.Idle();
    EXPECT_FALSE(stamp);
    Undo();
    Stroke(-2);
    s.Idle();
    ASSERT_TRUE(s.part("A"));
    EXPECT_EQ(s.history()->GetPoolSize(), 1);
}

TEST(HistoryPoolTest, RemovingTheLastElementKeepsThePointerInsideThePool) {
    testing_support::TestWorld w;
    w.LoadFixture([](Scene&) {});
    GameObject* go = GameObject::New("Contents");
    History* h = go->AddComponent<History>();
    // No buttons exist in this bare scene, so the message about missing references is expected
    // here and must not count as a failure.
    w.ExpectErrorContaining("Undefined Undo/Redo references");
    GameObject* a = GameObject::New("a");
    GameObject* b = GameObject::New("b");
    h->AddToPool({History::EType::Object, a, {}, 1});
    h->AddToPool({History::EType::Object, b, {}, 2});
    // The pointer stood on b at index 1. Left there it would point past the one remaining element,
    // so it steps back to 0.
    h->RemoveLastElement();
    EXPECT_EQ(h->GetPointer(), 0);
    h->UnDo();
    EXPECT_EQ(h->GetPointer(), -1);
    h->RemoveLastElement();  // the pool empties; the pointer stays at -1
    EXPECT_EQ(h->GetPoolSize(), 0);
    EXPECT_EQ(h->GetPointer(), -1);
    h->RemoveLastElement();
    EXPECT_EQ(h->GetPointer(), -1);
    // An element undone and then removed leaves the pointer on the element still in effect.
    h->AddToPool({History::EType::Object, a, {}, 1});
    h->AddToPool({History::EType::Object, b, {}, 2});
    // The undo has already moved the pointer from 1 to 0. Removing b must not lower it again, or
    // a, still in effect, would count as undone.
    h->UnDo();
    h->RemoveLastElement();
    EXPECT_EQ(h->GetPointer(), 0);
    Ref<GameObject> removed(b);
    // The step gives a pending destruction time to happen, so the check shows that removal drops
    // only the pool entry and leaves the object to the caller.
    w.Step();
    EXPECT_TRUE(removed) << "removal touches no object";
}

TEST(HistoryButtonsTest, WithoutTheButtonsEveryUpdateSaysSoAndTheHistoryStillWorks) {
    ScreenSpec spec;
    spec.withHistoryButtons = false;
    ColouringScreen s(spec);
    int before = s.w.LogCount("Undefined Undo/Redo references");
    EXPECT_GE(before, 1);
    s.Drag({{-4, -3, 0}, {-3, -3, 0}, {-2, -3, 0}});
    s.history()->UnDo();
    EXPECT_EQ(s.history()->GetPointer(), -1);
    // The two extra reports come from the added stroke and from the undo, one for each change of
    // the history.
    EXPECT_EQ(s.w.LogCount("Undefined Undo/Redo references"), before + 2);
}

}  // namespace
