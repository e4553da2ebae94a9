// The "Game" scene end to end: touches reach the screen through its pointer events, and the
// picture that the main camera shows has the stroke and the fill in it.
#include <gtest/gtest.h>

#include "colouring/area.hpp"
#include "colouring/camera_drag.hpp"
#include "colouring/camera_zoom.hpp"
#include "colouring/confirm_dialog.hpp"
#include "colouring/cursor_zoom_camera.hpp"
#include "colouring/draw_canvas.hpp"
#include "colouring/drawing_contents.hpp"
#include "colouring/game_manager.hpp"
#include "colouring/history.hpp"
#include "colouring/shapes_canvas.hpp"
#include "colouring/shapes_manager.hpp"
#include "scenes/game_art.hpp"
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

// The mean row of the dark pixels of column `x` between rows y0 and y1; -1 for none.
float InkRow(const RgbaImage& image, int x, int y0, int y1) {
    float sum = 0;
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
        Color c = image.GetPixel(x, y);
        if (c.r + c.g + c.b < 0.9f) {
            sum += static_cast<float>(y);
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : -1;
}

class GameSceneViewTest : public GameSceneTest {
  protected:
    Camera* Drawing() { return GameObject::Find("MiddleCamera")->GetComponent<Camera>(); }
    // Two fingers about the screen's centre, from one distance to another, then lifted.
    void Pinch(float from, float to) {
        for (int i = 0; i <= 11; ++i) {
            float d = from + (to - from) * std::min(1.0f, static_cast<float>(i) / 10);
            TouchPhase phase = i == 0    ? TouchPhase::Began
                               : i == 11 ? TouchPhase::Ended
                                         : TouchPhase::Moved;
            platform::Touch a, b;
            a.position = {960 - d / 2, 540};
            b.fingerId = 1;
            b.position = {960 + d / 2, 540};
            a.phase = b.phase = phase;
            InputState().SetTouches({a, b});
            w.Step();
        }
    }
};

// The drawing is on its own layer, drawn by the drawing camera: zoomed to 3 from 5, a point of
// the picture lies 5/3 as far from the view's centre on screen. The roof's base line, 0.25 units
// above the centre, is 27 screen pixels above it unzoomed and 45 zoomed (images of half the
// screen's size here).
TEST_F(GameSceneViewTest, APinchZoomsTheDrawingAboutTheViewsCentreAndTheResetEasesBack) {
    RgbaImage before = RenderScreen(960, 540);
    EXPECT_NEAR(InkRow(before, 480, 270, 320), 283.5f, 1);
    Pinch(200, 400);
    w.RunFor(3);
    EXPECT_NEAR(Drawing()->orthographicSize, 3, 0.01f);
    RgbaImage zoomed = RenderScreen(960, 540);
    EXPECT_NEAR(InkRow(zoomed, 480, 270, 320), 292.5f, 1);
    EXPECT_TRUE(Near(zoomed.GetPixel(65, 300), Color::white())) << "the tools panel stays";

    Press("ResetZoomButton");
    w.RunFor(3);
    RgbaImage after = RenderScreen(960, 540);
    EXPECT_NEAR(InkRow(after, 480, 270, 320), 283.5f, 1);
    int differing = 0;
    for (int y = 0; y < after.height(); y += 2)
        for (int x = 0; x < after.width(); x += 2)
            if (!Near(after.GetPixel(x, y), before.GetPixel(x, y), 0.1f)) ++differing;
    EXPECT_LT(differing, 20) << "the start view again, within the eased remainder";
}

TEST_F(GameSceneViewTest, TheHandPansTheZoomedViewWithTheFingerWithinThePicturesArea) {
    Pinch(200, 400);
    w.RunFor(3);
    Press("Hand");
    EXPECT_TRUE(game::CameraDrag::isRunning);
    TouchAt({1100, 500}, TouchPhase::Began);
    for (int i = 1; i <= 30; ++i)
        TouchAt({1100.0f - 10.0f * static_cast<float>(i), 500}, TouchPhase::Moved);
    TouchAt({800, 500}, TouchPhase::Ended);
    w.RunFor(3);
    // The first move after the pinch re-anchors the drag; the other 290 pixels of the screen's
    // 108 a unit, in the zoomed view's units (3/5), and the fling of five times the last
    // frame's 10 pixels.
    EXPECT_NEAR(Drawing()->transform()->position().x, (290 + 50) / 108.0f * 0.6f, 0.01f);
    EXPECT_NEAR(Drawing()->transform()->position().y, 0, 1e-3f);
    EXPECT_FALSE(GameObject::Find("Line")) << "the hand draws nothing";
    for (int k = 0; k < 3; ++k) {
        TouchAt({1700, 500}, TouchPhase::Began);
        for (int i = 1; i <= 20; ++i)
            TouchAt({1700.0f - 70.0f * static_cast<float>(i), 500}, TouchPhase::Moved);
        TouchAt({300, 500}, TouchPhase::Ended);
    }
    w.RunFor(3);
    EXPECT_NEAR(Drawing()->transform()->position().x, 2 * 16.0f / 9, 1e-3f) << "at the bound";
}

// The zoom buttons under the tools act while a finger holds them: the press and the release
// of the button itself, not a click.
TEST_F(GameSceneViewTest, HoldingAZoomButtonZoomsUntilItIsLetGoAndSuspendsTheHand) {
    Press("Hand");
    const struct {
        const char* button;
        Vector2 at;
        float sign;
    } cases[] = {{"ZoomInButton", {50, 220}, -1}, {"ZoomOutButton", {130, 220}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Pinch(200, 300);  // to 4, so both ways have room
        w.RunFor(2);
        const float before = game::CameraZoom::currentOrthographicSize;
        TouchAt(c.at, TouchPhase::Began);
        EXPECT_FALSE(game::CameraDrag::isRunning) << "no panning while a zoom button is held";
        for (int i = 0; i < 12; ++i)
            TouchAt(c.at, TouchPhase::Stationary);
        const float held = game::CameraZoom::currentOrthographicSize;
        EXPECT_NEAR(held - before, c.sign * 5 * 13 / 60.0f, 0.1f) << "5 units a second";
        TouchAt(c.at, TouchPhase::Ended);
        w.RunFor(0.5f);
        EXPECT_NEAR(game::CameraZoom::currentOrthographicSize, held, 0.1f) << "let go, it stops";
        EXPECT_TRUE(game::CameraDrag::isRunning) << "the hand pans again";
    }
}

TEST_F(GameSceneViewTest, TheMagnifierShowsTheStrokeAroundTheCursorWhileItIsDrawn) {
    Vector3 from(-2.4f, -1.8f, 0);
    TouchAt(ScreenOf(from), TouchPhase::Began);
    for (int i = 1; i <= 20; ++i)
        TouchAt(ScreenOf(from + Vector3(0.1f * static_cast<float>(i), 0, 0)), TouchPhase::Moved);
    // The magnifier's image, 220 pixels square at the lower right of the drawing area.
    // (Images of half the screen's size.)
    RgbaImage image = RenderScreen(960, 540);
    int red = 0;
    for (int y = 10; y < 120; ++y)
        for (int x = 710; x < 820; ++x)
            if (Near(image.GetPixel(x, y), {0.9f, 0.16f, 0.16f}, 0.1f)) ++red;
    EXPECT_GT(red, 50) << "the stroke, enlarged";
    TouchAt(ScreenOf(from + Vector3(2, 0, 0)), TouchPhase::Ended);
    image = RenderScreen(960, 540);
    EXPECT_TRUE(Near(image.GetPixel(765, 65), Camera::main()->backgroundColor))
        << "hidden after the release";
}

TEST_F(GameSceneViewTest, TheScreenShowsItsInterfaceOverTheDrawing) {
    Press("Blue");
    // (Images of half the screen's size.)
    RgbaImage image = RenderScreen(960, 540);
    // The thickness buttons take the entry's colour; the selected one at half alpha.
    EXPECT_TRUE(Near(image.GetPixel(25, 45), {0.15f, 0.35f, 0.9f}, 0.05f));
    EXPECT_TRUE(Near(image.GetPixel(105, 45), {0.15f, 0.35f, 0.9f}, 0.05f));
    EXPECT_FALSE(Near(image.GetPixel(65, 45), {0.15f, 0.35f, 0.9f}, 0.05f));
    EXPECT_TRUE(Near(image.GetPixel(600, 520), Color::white())) << "the top bar";
    Press("TrashButton");
    w.Step();
    image = RenderScreen(960, 540);
    EXPECT_TRUE(Near(image.GetPixel(480, 310), {1, 1, 1}, 0.02f)) << "the dialog's box";
}

TEST(StampArtTest, AShapeOfPiecesIsFilledAndOutlinedAsOneShape) {
    using scenes::art::Region;
    scenes::art::Painter p({-1, -1}, {1, 1}, 50);
    Region moon{{scenes::art::Circle({0, 0}, 0.8f)}, {scenes::art::Circle({0.5f, 0}, 0.6f)}};
    p.Fill(moon, Color::white());
    p.Outline(moon, 0.06f, Color::black());
    auto sprite = p.ToSprite("moon");
    const Texture& t = *sprite->texture();
    auto at = [&](float x, float y) {
        return t.GetPixel(static_cast<int>((x + 1) * 50), static_cast<int>((y + 1) * 50));
    };
    EXPECT_TRUE(Near(at(-0.5f, 0), Color::white())) << "the moon";
    EXPECT_LT(at(0.4f, 0).a, 0.05f) << "the bite";
    EXPECT_LT(at(0.95f, 0).a, 0.05f) << "the bite's edge outside the moon";
    EXPECT_LT(at(0.92f, 0.42f).a, 0.05f) << "no outline of the bite beyond the moon";
    EXPECT_GT(at(-0.8f, 0).a, 0.5f) << "the moon's own edge";

    scenes::art::Painter q({-1, -1}, {1, 1}, 50);
    Region cloud{{scenes::art::Circle({-0.3f, 0}, 0.5f), scenes::art::Circle({0.3f, 0}, 0.5f)}, {}};
    q.Outline(cloud, 0.06f, Color::black());
    auto outline = q.ToSprite("cloud");
    const Texture& o = *outline->texture();
    EXPECT_LT(o.GetPixel(static_cast<int>((0.2f + 1) * 50), 50).a, 0.05f)
        << "no seam where the pieces overlap";
    EXPECT_GT(o.GetPixel(static_cast<int>((-0.8f + 1) * 50), 50).a, 0.5f) << "the outer edge";
}

}  // namespace
