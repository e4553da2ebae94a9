// The "Game" scene end to end: touches reach the screen through its pointer events, and the
// picture that the main camera shows has the stroke and the fill in it.
#include <gtest/gtest.h>

#include "colouring/area.hpp"
#include "colouring/confirm_dialog.hpp"
#include "colouring/cursor_zoom_camera.hpp"
#include "colouring/draw_canvas.hpp"
#include "colouring/drawing_contents.hpp"
#include "colouring/game_manager.hpp"
#include "colouring/history.hpp"
#include "colouring/shapes_canvas.hpp"
#include "colouring/shapes_manager.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.UseGameBuild();
        w.Open("Game");
    }
    void TouchAt(Vector2 p, TouchPhase phase) { w.TouchAt(p, phase); }
    void Press(const std::string& name) {
        for (Button* b : FindObjectsOfType<Button>())
            if (b->name() == name && b->Pressable()) {
                b->Press();
                w.Step();
                return;
            }
        ADD_FAILURE() << "no pressable button " << name;
    }
    Vector2 ScreenOf(Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Color PixelAt(const RgbaImage& image, Vector3 world) {
        Vector2 s = ScreenOf(world) * 0.5f;  // the image is half the screen's size
        return image.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    TestWorld w;
};

bool Near(Color a, Color b, float tol = 0.03f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol &&
           std::fabs(a.b - b.b) <= tol;
}

TEST_F(GameSceneTest, TheScreenShowsAStrokeAndAFillDrawnByTouch) {
    EXPECT_EQ(GameObject::Find("ShapeOrder")->GetComponent<Text>()->text, "1/5");
    Press("Thickness3");
    // A red line across the house's wall, from left to right.
    Vector3 from(-2.4f, -1.8f, 0), to(1.6f, -1.8f, 0);
    TouchAt(ScreenOf(from), TouchPhase::Began);
    for (int i = 1; i <= 20; ++i)
        TouchAt(ScreenOf(Vector3::Lerp(from, to, static_cast<float>(i) / 20)), TouchPhase::Moved);
    TouchAt(ScreenOf(to), TouchPhase::Ended);
    // The roof, blue.
    Press("Bucket");
    Press("Blue");
    Vector3 roof(0, 1.6f, 0);
    TouchAt(ScreenOf(roof), TouchPhase::Began);
    TouchAt(ScreenOf(roof), TouchPhase::Ended);
    w.RunFor(2);

    auto* history = game::Area::At(0)->GetComponent<game::History>();
    ASSERT_EQ(history->GetPoolSize(), 2);
    RgbaImage image = RenderCamera(*Camera::main(), 960, 540);
    Color red(0.9f, 0.16f, 0.16f), blue(0.15f, 0.35f, 0.9f), white(1, 1, 1);
    EXPECT_TRUE(Near(PixelAt(image, {-0.4f, -1.8f, 0}), red)) << "the stroke";
    EXPECT_TRUE(Near(PixelAt(image, {1.0f, -1.8f, 0}), red));
    EXPECT_TRUE(Near(PixelAt(image, roof), blue)) << "the filled roof";
    EXPECT_TRUE(Near(PixelAt(image, {-1.5f, 1.0f, 0}), blue));
    EXPECT_TRUE(Near(PixelAt(image, {1.0f, -2.8f, 0}), white)) << "the wall, not filled";
    EXPECT_TRUE(Near(PixelAt(image, {6, 3, 0}), Camera::main()->backgroundColor))
        << "beside the picture";

    // Undo the fill: the roof fades back to white; the stroke stays.
    Press("UndoButton");
    w.RunFor(2);
    image = RenderCamera(*Camera::main(), 960, 540);
    EXPECT_TRUE(Near(PixelAt(image, roof), white));
    EXPECT_TRUE(Near(PixelAt(image, {-0.4f, -1.8f, 0}), red));
}

TEST_F(GameSceneTest, TouchesOutsideTheDrawingAreaDrawNothing) {
    // The tools panel on the left and the top bar take the touch.
    for (Vector2 p : {Vector2(100, 500), Vector2(900, 1040)}) {
        TouchAt(p, TouchPhase::Began);
        TouchAt(p + Vector2(30, -30), TouchPhase::Moved);
        TouchAt(p + Vector2(30, -30), TouchPhase::Ended);
    }
    EXPECT_EQ(game::Area::At(0)->GetComponent<game::History>()->GetPoolSize(), 0);
    EXPECT_FALSE(GameObject::Find("Line"));
}

// Sessions name the screen's objects after the fields that hold them, or by the names the
// components look up.
TEST_F(GameSceneTest, TheScreensObjectsAreNamedAfterTheFieldsThatHoldThem) {
    auto* gm = FindObjectOfType<game::GameManager>();
    ASSERT_TRUE(gm);
    auto* zoom = FindObjectOfType<game::CursorZoomCamera>();
    ASSERT_TRUE(zoom);
    auto* history = game::Area::At(0)->GetComponent<game::History>();
    auto* dialog = FindObjectOfType<game::ConfirmDialog>();
    ASSERT_TRUE(dialog);
    w.Step();
    const struct {
        const char* field;
        const Object* object;
        const char* name;
    } cases[] = {
        {"GameManager.cursor", gm->cursor.get(), "Cursor"},
        {"GameManager.drawingArea", gm->drawingArea.get(), "drawingArea"},
        {"GameManager.toolContentsParent", gm->toolContentsParent.get(), "toolContentsParent"},
        {"GameManager.CursorZoomOutput",
         gm->CursorZoomOutput ? gm->CursorZoomOutput->gameObject() : nullptr, "CursorZoomOutput"},
        {"GameManager.drawCamera", gm->drawCamera ? gm->drawCamera->gameObject() : nullptr,
         "MiddleCamera"},
        {"CursorZoomCamera.cursor", zoom->cursor.get(), "Cursor"},
        {"CursorZoomCamera.mainCam", zoom->mainCam ? zoom->mainCam->gameObject() : nullptr,
         "MainCamera"},
        {"History.undoBtn", history->undoBtn ? history->undoBtn->gameObject() : nullptr,
         "UndoButton"},
        {"History.redoBtn", history->redoBtn ? history->redoBtn->gameObject() : nullptr,
         "RedoButton"},
        {"ConfirmDialog.whiteAreaAnimator",
         dialog->whiteAreaAnimator ? dialog->whiteAreaAnimator->gameObject() : nullptr,
         "whiteArea"},
        {"ShapesCanvas.shapesContainer", game::ShapesCanvas::instance->shapesContainer.get(),
         "shapesContainer"},
        {"ShapesCanvas.shapeOrder",
         game::ShapesCanvas::shapeOrder ? game::ShapesCanvas::shapeOrder->gameObject() : nullptr,
         "ShapeOrder"},
        {"DrawCanvas.drawingArea", game::DrawCanvas::instance->drawingArea.get(), "drawingArea"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.object) << c.field;
        EXPECT_EQ(c.object->name(), c.name) << c.field;
    }
    EXPECT_EQ(dialog->gameObject()->name(), "TrashConfirmDialog");
}

TEST_F(GameSceneTest, OnlyTheObjectsMadeWhileDrawingCarryTheirRunTimeNames) {
    // Strokes, drips and stamps are found by these names; nothing else on screen may hold one.
    for (const char* name : {"Line", "PaintLine", "Stamp"})
        EXPECT_FALSE(GameObject::Find(name)) << name;
    Press("Stamps");
    Vector3 sky(3.5f, 3.5f, 0);
    TouchAt(ScreenOf(sky), TouchPhase::Began);
    TouchAt(ScreenOf(sky), TouchPhase::Ended);
    GameObject* stamp = GameObject::Find("Stamp");
    ASSERT_TRUE(stamp);
    EXPECT_TRUE(stamp->transform()->parent()->gameObject()->GetComponent<game::DrawingContents>());
    Press("UndoButton");
    EXPECT_FALSE(GameObject::Find("Stamp"));
}

TEST_F(GameSceneTest, TheNextButtonShowsTheNextPictureAndItsEmptyHistory) {
    Vector3 from(-2.4f, -1.8f, 0);
    TouchAt(ScreenOf(from), TouchPhase::Began);
    TouchAt(ScreenOf(from + Vector3(1, 0, 0)), TouchPhase::Moved);
    TouchAt(ScreenOf(from + Vector3(1, 0, 0)), TouchPhase::Ended);
    ASSERT_TRUE(GameObject::Find("UndoButton")->GetComponent<Button>()->interactable)
        << "the stroke left an undo step";
    Press("NextButton");
    EXPECT_EQ(GameObject::Find("ShapeOrder")->GetComponent<Text>()->text, "2/5");
    EXPECT_EQ(game::ShapesManager::instance->lastSelectedShape, 1);
    EXPECT_FALSE(GameObject::Find("UndoButton")->GetComponent<Button>()->interactable);
    Press("PreviousButton");
    EXPECT_TRUE(GameObject::Find("UndoButton")->GetComponent<Button>()->interactable);
}

}  // namespace
