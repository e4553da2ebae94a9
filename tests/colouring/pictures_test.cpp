// Pictures and their drawing state: containers made once per run, moving between pictures with
// wrap-around, each picture keeping its drawing, and cleaning one or all.
#include <gtest/gtest.h>

#include "colouring/draw_canvas.hpp"
#include "fixture.hpp"

using namespace platform;
using namespace game;
using colouring_test::BuildScreen;
using colouring_test::ColouringScreen;
using colouring_test::PartCentre;
using colouring_test::ScreenSpec;

namespace {

int Current() {
    return ShapesManager::instance->lastSelectedShape;
}
std::string Label() {
    return ShapesCanvas::shapeOrder->text;
}
// A picture counts as shown only when both its shape and its drawing container are active; the two
// have to be switched together.
bool Shown(int picture) {
    return ShapesManager::instance->ShapeAt(picture)->activeSelf() &&
           Area::At(picture)->gameObject()->activeSelf();
}
// Objects waiting for destruction may still hang under the container, so they are left out. Active
// state is not looked at, so hidden children are counted if the container lists them.
int ChildCount(int picture) {
    int n = 0;
    for (Transform* t : Area::At(picture)->transform()->children())
        if (!t->gameObject()->destroyRequested()) ++n;
    return n;
}

class PicturesTest : public ::testing::Test {
  protected:
    void Stroke() { s.Drag({{-3, -3, 0}, {-2, -3, 0}, {-1, -3, 0}}); }
    void Fill(const char* part, const char* entry) {
        s.UseTool("FillTool");
        s.Pick(entry);
        s.Tap(PartCentre(part));
        // Going back to the line tool lets a `Stroke` that follows draw a line instead of working
        // with the fill tool.
        s.UseTool("LineTool");
    }
    ColouringScreen s;
};

TEST(PicturesNavigationTest, StepsWrapAroundAndTheLabelSaysWhereWeAre) {
    ScreenSpec spec;
    spec.pictures = 12;
    ColouringScreen s(spec);
    EXPECT_EQ(Label(), "1/12");
    // Setting the index alone shows nothing; `LoadCurrentShape` has to follow to open the twelfth
    // picture. Indices start at 0 and the label at 1, so index 11 reads "12/12".
    ShapesManager::instance->lastSelectedShape = 11;
    s.gm()->LoadCurrentShape();
    s.gm()->NextShape();
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(Label(), "1/12");
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(11));
    s.gm()->PreviousShape();
    EXPECT_EQ(Current(), 11);
    EXPECT_EQ(Label(), "12/12");
    EXPECT_TRUE(Shown(11));
    EXPECT_FALSE(Shown(0));
}

TEST(PicturesNavigationTest, AnIndexOutsideTheListStartsFromTheFirstOrLastPicture) {
    ColouringScreen s;
    ShapesManager::instance->lastSelectedShape = 7;
    // With three pictures, plain wrap-around from 7 would give 8 modulo 3, which is 2. The
    // expected 0 shows that a bad index is replaced by the first picture and not stepped from.
    s.gm()->NextShape();
    EXPECT_EQ(Current(), 0);
    EXPECT_TRUE(s.w.LogContains("The current picture index 7 is out of range"));
    ShapesManager::instance->lastSelectedShape = -4;
    // Going backwards from a bad index lands on the last picture, index 2, for the same reason.
    s.gm()->PreviousShape();
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(Label(), "3/3");
}

TEST_F(PicturesTest, EveryPictureGetsOneHiddenContainerWithItsPartsTables) {
    ASSERT_EQ(Area::shapesDrawingContents.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        DrawingContents* c = Area::At(i);
        EXPECT_EQ(c->name(), "Pic" + std::to_string(i + 1) + " Contents");
        EXPECT_EQ(c->transform()->parent(), DrawCanvas::instance->drawingArea->transform());
        EXPECT_TRUE(c->GetComponent<History>());
        // All containers exist from the start, but only the one of the first picture is active.
        EXPECT_EQ(c->gameObject()->activeSelf(), i == 0);
        // The order table starts from the designed orders of the parts, so C begins at 5 and not
        // at 0. Cleaning and undo have to return to these values.
        EXPECT_EQ(c->shapePartsSortingOrder,
                  (std::map<std::string, int>{{"A", 0}, {"B", 0}, {"C", 5}}));
        for (const auto& [name, record] : c->shapePartsColors)
            EXPECT_TRUE(!record.isGradient() && record.color() == Color::white()) << name;
    }
}

TEST_F(PicturesTest, EachPictureKeepsItsOwnDrawingAcrossPictureSwitches) {
    Stroke();
    Fill("A", "Red");
    s.gm()->NextShape();
    EXPECT_EQ(ChildCount(1), 0);
    EXPECT_TRUE(s.part("A")->targetColor == Color::white());
    Stroke();
    s.gm()->PreviousShape();
    // The long wait lets the colour of the renderer finish its fade to red, since the exact colour
    // is compared below.
    s.Idle(180);
    // One child but two history elements: the stroke is an object in the container, while the fill
    // only changes a part and adds no object.
    EXPECT_EQ(ChildCount(0), 1);
    EXPECT_EQ(s.history()->GetPoolSize(), 2);
    EXPECT_TRUE(s.part("A")->spriteRenderer->color == Color(1, 0, 0, 1));
    EXPECT_EQ(ChildCount(1), 1);
    EXPECT_FALSE(Shown(1));
    // Undo works on the shown picture's history.
    s.button("UndoButton")->Press();
    EXPECT_TRUE(s.part("A")->targetColor == Color::white());
    // The second picture's single stroke is still in effect, so its pointer stays at 0 although
    // the first picture has just been undone.
    EXPECT_EQ(Area::At(1)->GetComponent<History>()->GetPointer(), 0);
}

TEST_F(PicturesTest, LeavingAndReenteringTheScreenKeepsTheDrawingsAndMakesNothingTwice) {
    Stroke();
    Fill("B", "Green");
    s.gm()->NextShape();
    Stroke();
    // Holding the container itself lets the test tell a kept container from a new one with the
    // same name and contents.
    Ref<DrawingContents> first = Area::At(0);
    // Loading another scene is how the screen is left. The pictures and containers outlive it, so
    // they must be hidden or they would show over the album.
    s.w.LoadFixture([](Scene&) { GameObject::New("album"); }, "Album");
    // Leaving hides the label, the pictures and the containers.
    EXPECT_FALSE(Area::At(1)->gameObject()->activeSelf());
    EXPECT_FALSE(ShapesManager::instance->ShapeAt(1)->activeSelf());
    ScreenSpec spec;
    // The scene is built again in full, including its own manager and canvas. The counts of one
    // below show that the kept ones do not end up with doubles beside them.
    s.w.LoadFixture([spec](Scene& scene) { BuildScreen(scene, spec); }, "Game");
    s.Idle();
    EXPECT_EQ(Area::shapesDrawingContents.size(), 3u);
    EXPECT_EQ(Area::At(0), first.get());
    EXPECT_EQ(FindObjectsOfType<ShapesManager>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<ShapesCanvas>().size(), 1u);
    EXPECT_EQ(Current(), 1) << "the picture reached last opens again";
    EXPECT_EQ(Label(), "2/3");
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(ChildCount(1), 1);
    // The kept history finds this visit's buttons.
    History* h = Area::At(1)->GetComponent<History>();
    // The history is older than this scene, so references to the buttons of the first visit would
    // be dead. It has to look them up again and set their states from its kept pointer.
    EXPECT_EQ(h->undoBtn.get(), s.button("UndoButton"));
    EXPECT_TRUE(s.button("UndoButton")->interactable);
    s.button("UndoButton")->Press();
    EXPECT_EQ(h->GetPointer(), -1);
    EXPECT_FALSE(s.button("UndoButton")->interactable);
    s.gm()->PreviousShape();
    EXPECT_TRUE(s.part("B")->targetColor == Color(0, 1, 0, 1));
    // Strokes of this visit know this visit's controller.
    Stroke();
    // The controller is held in a static member shared by all lines, so it must be set anew on
    // each visit, or strokes would reach for the one from the scene that was left.
    EXPECT_EQ(Line::gameManager.get(), s.gm());
}

TEST_F(PicturesTest, CleaningOnePictureResetsItAtOnceAndLeavesTheOthersAlone) {
    s.gm()->NextShape();
    Stroke();
    s.gm()->PreviousShape();
    Stroke();
    Fill("C", "Red");
    // The part gets time to take on red first; otherwise it could still be near white and the
    // check for an immediate reset would prove little.
    s.Idle(60);
    s.gm()->CleanCurrentShapeScreen();
    // No frame passes between the cleaning and these checks, so the reset has to write the
    // renderer's colour directly and not just the target.
    EXPECT_TRUE(s.part("C")->spriteRenderer->color == Color::white()) << "at once, no fade";
    EXPECT_EQ(s.part("C")->spriteRenderer->sortingOrder, 5);
    EXPECT_EQ(s.contents()->shapePartsSortingOrder.at("C"), 5);
    EXPECT_FALSE(s.contents()->shapePartsColors.at("C").isGradient());
    EXPECT_EQ(s.history()->GetPoolSize(), 0);
    EXPECT_FALSE(s.button("UndoButton")->interactable);
    EXPECT_FALSE(s.button("RedoButton")->interactable);
    s.Idle();
    EXPECT_EQ(ChildCount(0), 0);
    EXPECT_EQ(ChildCount(1), 1);
    // Pressing undo on an emptied history must leave the pointer at -1.
    s.button("UndoButton")->Press();
    EXPECT_EQ(s.history()->GetPointer(), -1);
}

// Both rounds use the same picture, so each also depends on the cleaning before it. After a clean
// the next item drawn takes order 1, be it stroke or fill, so a stroke after a fill gets 2.
TEST_F(PicturesTest, AfterCleaningTheDrawingOrderStartsAgain) {
    for (bool fillFirst : {false, true}) {
        SCOPED_TRACE(fillFirst ? "fill first" : "stroke first");
        Stroke();
        Fill("A", "Red");
        s.gm()->CleanCurrentShapeScreen();
        if (fillFirst) {
            Fill("B", "Blue");
            EXPECT_EQ(s.part("B")->spriteRenderer->sortingOrder, 1);
        }
        s.Touch({3, -3, 0}, TouchPhase::Began);
        // The order is read while the finger is still down, because `currentLine` is empty again
        // after the release.
        EXPECT_EQ(s.gm()->currentLine->sortingOrder, fillFirst ? 2 : 1);
        s.Touch({3, -3, 0}, TouchPhase::Ended);
        s.gm()->CleanCurrentShapeScreen();
    }
}

TEST_F(PicturesTest, CleaningAllAlsoSetsUpPicturesNeverShownSoTheirDesignedOrderStays) {
    Stroke();
    s.gm()->CleanShapes();
    // The third picture has not been opened, so its parts have not been set up by showing it.
    // Cleaning must read their designed order before resetting to it, or the 5 of C would be lost.
    ShapePart* unseen = s.part("C", 2);
    EXPECT_TRUE(unseen->initialized());
    EXPECT_EQ(unseen->initialSortingOrder, 5);
    EXPECT_EQ(Area::At(2)->shapePartsSortingOrder.at("C"), 5);
    s.gm()->PreviousShape();  // to the third picture, shown for the first time
    s.Idle();
    EXPECT_EQ(s.part("C")->spriteRenderer->sortingOrder, 5);
    EXPECT_EQ(ChildCount(0), 0);
}

TEST_F(PicturesTest, APartWithoutAColourEntryIsReportedAndKeepsItsOwnColour) {
    // A part added to the second picture after its drawing state was made.
    GameObject* parts =
        ShapesManager::instance->ShapeAt(1)->transform()->Find("Parts")->gameObject();
    // The colour table was filled when the container was made, so this part has no entry in it.
    // Its unusual colour makes a wrong reset to white visible.
    GameObject* late = GameObject::New("Late", parts->transform());
    auto* sprite = late->AddComponent<SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    late->AddComponent<ShapePart>();
    s.gm()->NextShape();
    s.Idle(30);
    EXPECT_TRUE(s.w.LogContains("The part Late has no colour entry"));
    EXPECT_TRUE(sprite->color == Color(0.2f, 0.4f, 0.6f, 1));
    // The missing entry must not stop the loading of the other parts.
    EXPECT_TRUE(s.part("A")->targetColor == Color::white());
}

TEST_F(PicturesTest, AnIndexOutsideTheListShowsNothingAndSaysSo) {
    ShapesManager::instance->lastSelectedShape = 5;
    s.gm()->LoadCurrentShape();
    EXPECT_TRUE(s.w.LogContains("The current picture index 5 is out of range"));
    // The label keeps the text of the picture loaded before, as the bad index is refused before
    // anything is shown.
    EXPECT_EQ(Label(), "1/3");
}

TEST_F(PicturesTest, TheLabelTakesTheSelectedEntrysColour) {
    s.Pick("Blue");
    EXPECT_TRUE(ShapesCanvas::shapeOrder->color == Color(0, 0, 1, 1));
    s.Pick("Yellow");
    EXPECT_TRUE(ShapesCanvas::shapeOrder->color == Color(1, 1, 0, 1));
}

TEST(PicturesEmptyTest, AnEmptyPictureListMakesNoContainersAndShowsNothing) {
    ScreenSpec spec;
    spec.pictures = 0;
    ColouringScreen s(spec);
    EXPECT_TRUE(Area::shapesDrawingContents.empty());
    EXPECT_TRUE(s.w.LogContains("No Shapes Found in the list"));
    // A press has nowhere to go: a plain line, nothing made.
    s.Tap({0, 0, 0});
    EXPECT_TRUE(s.w.LogContains("There is no drawing container for the current picture"));
    // With no pictures there is no index to step to and no container to clean; both calls just
    // have to return without failing.
    s.gm()->NextShape();
    s.gm()->CleanCurrentShapeScreen();
}

}  // namespace
