// What a camera shows: sprites and polylines drawn in sorting order into an RGBA image, the
// colours of gradients and textures, and PNG files of the result.
#include <gtest/gtest.h>

#include <fstream>

#include "scenes/builder.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// An orthographic camera 10 units high over the origin; images of 192 x 108 pixels are
// 10.8 pixels per unit, with the origin at pixel (96, 54).
class Render2DTest : public ::testing::Test {
  protected:
    // The size 5 is half the view's height, so 10 units fill 108 rows. The background is opaque
    // black, which is why checks for "nothing drawn here" compare with {0, 0, 0, 1}.
    void SetUp() override {
        w.LoadFixture([&](Scene&) {
            GameObject* g = GameObject::New("MainCamera");
            g->SetTag("MainCamera");
            g->transform()->SetPosition({0, 0, -10});
            camera = g->AddComponent<Camera>();
            camera->orthographic = true;
            camera->orthographicSize = 5;
            camera->backgroundColor = {0, 0, 0, 1};
        });
    }
    // Makes a square of the given side in world units: a 10 by 10 texture at 10 / size pixels per
    // unit, so size 2 gives 5 pixels per unit and 10 / 5 = 2 units. The texture is white, so the
    // tint is the colour seen. A size of 0 has no meaning here.
    SpriteRenderer* Square(const std::string& name, Vector3 at, float size, Color tint, int order) {
        GameObject* g = GameObject::New(name);
        g->transform()->SetPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = MakeSolidSprite(name, 10, 10, Color::white(), 10 / size);
        r->color = tint;
        r->sortingOrder = order;
        return r;
    }
    // Both ends get the same width and the gradient starts as one constant colour; a test that
    // wants a running gradient sets the keys afterwards. With caps at 0 the ends are flat.
    LineRenderer* Polyline(std::vector<Vector3> points, float width, Color colour, int caps) {
        auto* l = GameObject::New("line")->AddComponent<LineRenderer>();
        l->SetPositions(points);
        l->startWidth = l->endWidth = width;
        l->colorGradient = Gradient(colour);
        l->numCapVertices = caps;
        return l;
    }
    RgbaImage Render() { return RenderCamera(*camera, 192, 108); }
    // Turns a world coordinate into a pixel of the 192 x 108 image, cutting off the fraction:
    // X(-2) is 96 - 21.6 = 74.4, so 74. Y grows with the world's y, so row 0 is the bottom of the
    // picture. Neither fits another image size or a camera with another framing.
    static int X(float world) { return static_cast<int>(96 + world * 10.8f); }
    static int Y(float world) { return static_cast<int>(54 + world * 10.8f); }

    TestWorld w;
    // Set by SetUp for each test. It is declared after the world, so it is destroyed before it.
    Ref<Camera> camera;
};

// Compares the four channels one by one. Images hold 8 bits a channel, so 0.5 can only be stored
// as 127/255 or 128/255; the default tolerance of 0.01 allows for about two such steps.
bool Near(Color a, Color b, float tol = 0.01f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol &&
           std::fabs(a.b - b.b) <= tol && std::fabs(a.a - b.a) <= tol;
}

TEST_F(Render2DTest, SpritesShowTheirTintedTextureWhereTheyAre) {
    Square("red", {-2, 0, 0}, 2, {1, 0, 0, 1}, 0);
    SpriteRenderer* turned = Square("blue", {3, 2, 0}, 2, {0, 0, 1, 1}, 0);
    turned->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
    RgbaImage image = Render();
    // The red square covers x from -3 to -1 and y from -1 to 1. The three samples are its centre,
    // a point near its upper left corner, and a point half a unit outside.
    EXPECT_TRUE(Near(image.GetPixel(X(-2), Y(0)), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(image.GetPixel(X(-2.7f), Y(0.7f)), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(image.GetPixel(X(-3.5f), Y(0)), {0, 0, 0, 1}));
    // A square turned by 45 degrees reaches further along the axes than its half side.
    EXPECT_TRUE(Near(image.GetPixel(X(3), Y(2)), {0, 0, 1, 1}));
    // With a half side of 1 the turned square reaches 1.41 along the axes, so 1.25 above its
    // centre is inside.
    EXPECT_TRUE(Near(image.GetPixel(X(3), Y(3.25f)), {0, 0, 1, 1}));
    // This point is 0.85 away on both axes, which an unturned square would cover. Turned, its edge
    // runs where the two distances add up to 1.41, and 1.7 is beyond that.
    EXPECT_TRUE(Near(image.GetPixel(X(3.85f), Y(2.85f)), {0, 0, 0, 1}));
}

TEST_F(Render2DTest, HigherSortingOrdersDrawOverLowerOnesWhateverTheSceneOrder) {
    Square("top", {0, 0, 0}, 2, {0, 1, 0, 1}, 5);
    Square("bottom", {0.5f, 0, 0}, 2, {1, 0, 0, 1}, 1);
    Square("same order, later", {-0.5f, 0, 0}, 2, {0, 0, 1, 1}, 5);
    RgbaImage image = Render();
    // The squares span -1 to 1 (top), -0.5 to 1.5 (bottom) and -1.5 to 0.5 (the later one). At 1.3
    // only the bottom one lies. At 0.4 all three overlap, and of the two with order 5 the later
    // one wins. At 0.7 the top one covers the bottom one, although it was made first.
    EXPECT_TRUE(Near(image.GetPixel(X(1.3f), Y(0)), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(image.GetPixel(X(0.4f), Y(0)), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(image.GetPixel(X(0.7f), Y(0)), {0, 1, 0, 1}));
}

TEST_F(Render2DTest, TranslucentColoursBlendAndHiddenRenderersDrawNothing) {
    Square("half", {0, 0, 0}, 2, {1, 1, 1, 0.5f}, 0);
    Square("off", {3, 0, 0}, 2, {1, 1, 1, 1}, 0)->SetEnabled(false);
    Square("inactive", {-3, 0, 0}, 2, {1, 1, 1, 1}, 0)->gameObject()->SetActive(false);
    RgbaImage image = Render();
    // White at half opacity over black gives 1 * 0.5 + 0 * 0.5 = 0.5, while the picture itself
    // stays opaque. The other two squares are hidden in different ways, one by its component and
    // one by its object.
    EXPECT_TRUE(Near(image.GetPixel(X(0), Y(0)), {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(image.GetPixel(X(3), Y(0)), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(image.GetPixel(X(-3), Y(0)), {0, 0, 0, 1}));
}

TEST_F(Render2DTest, PolylinesCoverTheirWidthAndRoundTheirEndsOnlyWithCapVertices) {
    for (int caps : {0, 5}) {
        SCOPED_TRACE(caps);
        // The line is 1 wide and so reaches 0.5 to each side: 0.35 above the first segment is
        // covered and 0.8 is not. The point (1.5, 1) is the middle of the second, slanted segment.
        // A round end reaches x = -3.5, a flat one stops at -3, and -3.3 lies between them.
        LineRenderer* l = Polyline({{-3, 0, 0}, {0, 0, 0}, {3, 2, 0}}, 1.0f, {1, 1, 0, 1}, caps);
        RgbaImage image = Render();
        EXPECT_TRUE(Near(image.GetPixel(X(-1.5f), Y(0)), {1, 1, 0, 1}));
        EXPECT_TRUE(Near(image.GetPixel(X(-1.5f), Y(0.35f)), {1, 1, 0, 1}));
        EXPECT_TRUE(Near(image.GetPixel(X(-1.5f), Y(0.8f)), {0, 0, 0, 1}));
        EXPECT_TRUE(Near(image.GetPixel(X(1.5f), Y(1)), {1, 1, 0, 1}));
        // Just beyond the first point: covered by a round end only.
        Color beyond = image.GetPixel(X(-3.3f), Y(0));
        EXPECT_TRUE(Near(beyond, caps > 0 ? Color(1, 1, 0, 1) : Color(0, 0, 0, 1))) << beyond.r;
        Object::Destroy(l->gameObject());
        // A frame is run after the destruction so that the next pass draws its own line only.
        w.Step();
    }
}

// Smoothing leaves strokes with end segments shorter than their half-width, or of no length;
// a flat end still stops at the end point.
TEST_F(Render2DTest, FlatEndsStopAtTheEndPointsHoweverShortTheEndSegments) {
    // The first case has end segments of 0.05 units against a half-width of 0.5. Rounding the
    // corner at x = 2.95 in full would reach 3.45, well past the end of the line at 3.
    const struct {
        const char* what;
        std::vector<Vector3> points;
    } cases[] = {
        {"short end segments", {{-3, 0, 0}, {-2.95f, 0, 0}, {0, 0, 0}, {2.95f, 0, 0}, {3, 0, 0}}},
        {"end segments of no length", {{-3, 0, 0}, {-3, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LineRenderer* l = Polyline(c.points, 1.0f, {1, 1, 0, 1}, 0);
        RgbaImage image = Render();
        // These two samples lie just inside the ends and away from the middle of the line, so it
        // must keep its full width up to there and not taper off.
        EXPECT_TRUE(Near(image.GetPixel(X(-2.8f), Y(0.3f)), {1, 1, 0, 1}));
        EXPECT_TRUE(Near(image.GetPixel(X(2.8f), Y(-0.3f)), {1, 1, 0, 1}));
        for (float x : {-3.25f, 3.25f})
            EXPECT_TRUE(Near(image.GetPixel(X(x), Y(0)), {0, 0, 0, 1})) << "beyond the end " << x;
        Object::Destroy(l->gameObject());
        w.Step();
    }
    // A press held still has no length: a flat-ended line of it shows nothing.
    Polyline({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 1.0f, {1, 1, 0, 1}, 0);
    // The earlier lines were destroyed, so anything seen at this point would come from the line
    // without length.
    EXPECT_TRUE(Near(Render().GetPixel(X(1), Y(1)), {0, 0, 0, 1}));
}

// A line is covered a band of rows at a time; one that doubles back over itself, through many
// bands, still blends once wherever it lies over itself.
TEST_F(Render2DTest, ALineOverItselfBlendsOnceAlongItsWholeLength) {
    Polyline({{0, -4, 0}, {0, 4, 0}, {0.05f, -4, 0}, {-0.05f, 3, 0}}, 1.0f, {1, 1, 0, 0.5f}, 5);
    RgbaImage image = RenderCamera(*camera, 960, 540);  // 54 pixels a unit: 432 rows of line
    for (float y = -3.5f; y <= 2.5f; y += 0.25f) {
        // X and Y do not fit this larger image, so the pixel is worked out here with the origin at
        // (480, 270): y = -3.5 is row 270 - 189 = 81. The sampled range ends at 2.5 because the
        // last pass goes up to y = 3 only. The pixel 54 columns to the right is a full unit away,
        // outside all three passes.
        int py = static_cast<int>(270 + y * 54);
        EXPECT_TRUE(Near(image.GetPixel(480, py), {0.5f, 0.5f, 0, 1})) << "at " << y;
        EXPECT_TRUE(Near(image.GetPixel(480 + 54, py), {0, 0, 0, 1})) << "beside, at " << y;
    }
}

TEST_F(Render2DTest, APolylinesGradientRunsFromItsFirstPointToItsLast) {
    LineRenderer* l = Polyline({{-4, 0, 0}, {4, 0, 0}}, 1.0f, {1, 1, 1, 1}, 0);
    l->colorGradient.SetKeys({{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}}, {{1, 0}});
    RgbaImage image = Render();
    // The sample at -3.9 is 0.1 of 8 units along the line, a share of 0.0125, so it is already
    // slightly blue. That is why these checks use the wider tolerance of 0.05.
    EXPECT_TRUE(Near(image.GetPixel(X(-3.9f), Y(0)), {1, 0, 0, 1}, 0.05f));
    EXPECT_TRUE(Near(image.GetPixel(X(0), Y(0)), {0.5f, 0, 0.5f, 1}, 0.05f));
    EXPECT_TRUE(Near(image.GetPixel(X(3.9f), Y(0)), {0, 0, 1, 1}, 0.05f));
}

TEST_F(Render2DTest, ATexturedPolylineRepeatsItsTextureWhenTiled) {
    LineRenderer* l = Polyline({{-4, 0, 0}, {4, 0, 0}}, 1.0f, {1, 1, 1, 1}, 0);
    // Stripes: the left half of the texture is dark.
    auto tex = std::make_shared<Texture>("stripes", 2, 1, Color::white());
    // Texel 0 is the left one, so the dark stripe comes first in each repeat.
    tex->SetPixel(0, 0, Color::black());
    l->material = std::make_shared<Material>("Sprites/Default");
    l->material->SetMainTexture(tex);
    l->textureMode = LineTextureMode::Tile;
    RgbaImage image = Render();
    // One repeat per width (1 unit): dark in the first quarter of each unit, light at three.
    EXPECT_LT(image.GetPixel(X(-3.8f), Y(0)).r, 0.3f);
    // The line starts at x = -4. The sample at -3.8 is 0.2 into the first repeat and the one at
    // -3.2 is 0.8 into it; 0.2 is 4.2 units along, which is 0.2 into the fifth repeat and so dark
    // again. The loose limits of 0.3 and 0.7 leave room for blending between the stripes.
    EXPECT_GT(image.GetPixel(X(-3.2f), Y(0)).r, 0.7f);
    EXPECT_LT(image.GetPixel(X(0.2f), Y(0)).r, 0.3f);
}

TEST_F(Render2DTest, TheImageIsWrittenAsAPngFileThatReadsBackTheSame) {
    Square("red", {0, 0, 0}, 3, {1, 0, 0, 1}, 0);
    RgbaImage image = Render();
    TempDir dir;
    std::string error;
    ASSERT_TRUE(WritePng(dir.path() / "shot.png", image, &error)) << error;
    std::optional<RgbaImage> back = ReadPng(dir.path() / "shot.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 192);
    EXPECT_EQ(back->height(), 108);
    // PNG compression loses nothing, so the bytes must match exactly and not just nearly.
    EXPECT_EQ(back->bytes(), image.bytes());

    std::ofstream(dir.path() / "broken.png") << "not a picture";
    EXPECT_FALSE(ReadPng(dir.path() / "broken.png"));
    EXPECT_FALSE(ReadPng(dir.path() / "missing.png"));
    // broken.png is an ordinary file, so no path can lie beneath it and the write has to fail with
    // a message.
    EXPECT_FALSE(WritePng(dir.path() / "broken.png" / "shot.png", image, &error));
    EXPECT_FALSE(error.empty());
    // An image made without a size has no pixels and is refused. The message is checked before
    // this call, so that it is known to come from the bad path.
    EXPECT_FALSE(WritePng(dir.path() / "empty.png", RgbaImage(), &error));
}

// A PNG chunk: its length, type and data, and the CRC of type and data.
std::string Chunk(const std::string& type, const std::string& data) {
    // PNG stores its numbers with the highest byte first: a length of 13 becomes the bytes 0, 0,
    // 0, 13.
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    uint32_t crc = 0xFFFFFFFFu;
    // The bytes are taken as unsigned, since a negative char would be sign-extended and disturb
    // the upper bits of the sum.
    for (unsigned char c : type + data) {
        crc ^= c;
        // Subtracting the lowest bit from 0 gives all ones when it is set and 0 when it is not, so
        // the polynomial is applied without a branch. The sum starts as all ones and is inverted
        // at the end, as PNG's CRC-32 requires. The length in front counts the data only, not the
        // type.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(~crc);
}

TEST(PngTest, AFileClaimingAHugeSizeIsRefusedUnread) {
    TempDir dir;
    // One side is a plainly huge number, the other the first value above the limit, which pins
    // down where the refusal begins. At four bytes a pixel, 100000 by 100000 would claim 40 GB.
    for (uint32_t side : {100000u, static_cast<uint32_t>(kMaxPngSide) + 1}) {
        // The 13 bytes of a header: width and height with four each, then 8 bits a channel, colour
        // type 6 for RGBA, and three zeros for compression, filter and no interlacing.
        std::string header = Chunk("IHDR", std::string{0, 0, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0, 0});
        for (int i = 0; i < 4; ++i) {
            // The data starts at offset 8, after the length and the type. For 100000, which is
            // 0x000186A0, the loop writes the bytes 00, 01, 86 and A0.
            header[8 + i] = static_cast<char>(side >> (24 - 8 * i));   // width
            header[12 + i] = static_cast<char>(side >> (24 - 8 * i));  // height
        }
        // Recompute the CRC over the filled-in header.
        header = Chunk("IHDR", header.substr(8, 13));
        // The signature and the checksums are right, so the refusal cannot be blamed on a damaged
        // header. The IDAT chunk is empty: the whole file is 57 bytes long.
        std::string file =
            std::string("\x89PNG\r\n\x1a\n", 8) + header + Chunk("IDAT", "") + Chunk("IEND", "");
        std::ofstream(dir.path() / "huge.png", std::ios::binary) << file;
        EXPECT_FALSE(ReadPng(dir.path() / "huge.png")) << side;
    }
}

TEST(TextureTest, SamplingBlendsNeighboursAndWrapsWhenAskedTo) {
    Texture t("t", 2, 1, Color::black());
    t.SetPixel(1, 0, Color::white());
    // With two texels the centres lie at 0.25 and 0.75, so 0.5 is halfway between black and white,
    // and 0.25 gives pure black.
    EXPECT_TRUE(Near(t.Sample(0.5f, 0.5f), {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(t.Sample(0.25f, 0.5f), Color::black()));
    EXPECT_TRUE(Near(t.Sample(1.5f, 0.5f), Color::white())) << "clamped";
    t.wrapMode = TextureWrapMode::Repeat;
    // When repeating, only the fraction counts: 1.25 falls on 0.25, the black centre, and -0.25 on
    // 0.75, the white one.
    EXPECT_TRUE(Near(t.Sample(1.25f, 0.5f), Color::black()));
    EXPECT_TRUE(Near(t.Sample(-0.25f, 0.5f), Color::white()));
}

TEST(TextureTest, SamplingNextToAClearPixelFadesTheColourWithoutDarkeningIt) {
    Texture t("t", 2, 1, Color::clear());
    t.SetPixel(0, 0, Color::red());
    // Colours are weighted by their alpha. A plain average with the clear texel, whose colour is
    // black, would give a red of 0.5 and so a dark fringe around the shape.
    EXPECT_TRUE(Near(t.Sample(0.5f, 0.5f), {1, 0, 0, 0.5f}));
    EXPECT_TRUE(Near(t.Sample(0.25f, 0.5f), Color::red()));
    EXPECT_TRUE(Near(t.Sample(0.75f, 0.5f), Color::clear()));
}

// The screen: the cameras by depth with their layers and clears, then the interface.
class ScreenRenderTest : public Render2DTest {
  protected:
    // A layer for objects that one camera shows and another leaves out; masks take it as
    // LayerBit(kLayer).
    static constexpr int kLayer = 8;
    // Size is half the height of the view, as for the main camera, so a smaller one shows things
    // larger. Cameras with a lower depth are drawn first.
    Camera* AddCamera(const std::string& name, float depth, float size) {
        GameObject* g = GameObject::New(name);
        g->transform()->SetPosition({0, 0, -10});
        auto* c = g->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = size;
        c->depth = depth;
        return c;
    }
    // Interface objects are placed in screen pixels (1920 x 1080), ten times the image's.
    Image* AddImage(const std::string& name, Transform* parent, Vector2 centre, Vector2 size,
                    Color colour) {
        GameObject* g = GameObject::New(name, parent);
        // Both anchors are at the parent's lower left corner and the pivot is in the middle, so
        // centre is measured from that corner: {100, 100} in a parent of 200 by 200 is its middle.
        scenes::Place(g, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
        auto* image = g->AddComponent<Image>();
        image->color = colour;
        return image;
    }
    Color At(const RgbaImage& image, Vector2 screen) {
        return image.GetPixel(static_cast<int>(screen.x / 10), static_cast<int>(screen.y / 10));
    }
};

TEST_F(ScreenRenderTest, CamerasDrawByDepthEachItsOwnLayersAfterItsClear) {
    Square("world", {-2, 0, 0}, 2, {1, 0, 0, 1}, 0);
    // The square is small enough that its two possible places do not overlap: the main camera
    // would show it in columns 104 to 110, the overlay shows it in 111 to 124.
    Square("drawing", {1, 0, 0}, 0.6f, {0, 1, 0, 1}, 0)->gameObject()->SetLayer(kLayer);
    camera->cullingMask = ~LayerBit(kLayer);
    // Drawn after the main camera, at twice its zoom, over what it drew.
    Camera* overlay = AddCamera("Overlay", 1, 2.5f);
    overlay->cullingMask = LayerBit(kLayer);
    overlay->clearFlags = CameraClearFlags::Depth;
    RgbaImage image = RenderScreen(192, 108);
    EXPECT_TRUE(Near(image.GetPixel(X(-2), Y(0)), {1, 0, 0, 1})) << "the main camera's layer";
    // The overlay shows 5 units over 108 rows, or 21.6 pixels a unit, so the square at x = 1
    // appears 21 columns to the right of the middle.
    EXPECT_TRUE(Near(image.GetPixel(96 + 21, 54), {0, 1, 0, 1})) << "through the overlay's zoom";
    EXPECT_TRUE(Near(image.GetPixel(X(1), Y(0)), {0, 0, 0, 1})) << "not through the main camera";
    // A camera drawn with its whole framing, as before, whatever its mask.
    EXPECT_TRUE(Near(RenderCamera(*camera, 192, 108).GetPixel(X(1), Y(0)), {0, 1, 0, 1}));

    overlay->clearFlags = CameraClearFlags::SolidColor;
    overlay->backgroundColor = {0, 0, 1, 1};
    image = RenderScreen(192, 108);
    EXPECT_TRUE(Near(image.GetPixel(X(-2), Y(0)), {0, 0, 1, 1})) << "cleared by the overlay";
    // With the lower depth the overlay is drawn first. The main camera's own clear then wipes its
    // blue and its green square, as the two checks below show.
    overlay->depth = -1;
    image = RenderScreen(192, 108);
    EXPECT_TRUE(Near(image.GetPixel(X(-2), Y(0)), {1, 0, 0, 1})) << "cleared by the main camera";
    EXPECT_TRUE(Near(image.GetPixel(96 + 21, 54), {0, 0, 0, 1}));
}

TEST_F(ScreenRenderTest, TheInterfaceLiesOverTheWorldCanvasByCanvasInSortingOrder) {
    // The square spans x from -8 to 8 while the screen reaches to about 8.9, so a black strip is
    // left at the sides. The last check samples it at column 189, about x = 8.6, where a text
    // filling the whole canvas would show if it painted a box.
    Square("world", {0, 0, 0}, 16, {1, 1, 1, 1}, 0);
    GameObject* front = GameObject::New("Front");
    // Made first but with the higher order, so that order and not creation decides. Red covers 600
    // to 1000 and blue 900 to 1300; at 960 both lie, and blue must show.
    front->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* back = GameObject::New("Back");
    back->AddComponent<Canvas>();
    AddImage("red", back->transform(), {800, 540}, {400, 400}, {1, 0, 0, 1});
    AddImage("blue", front->transform(), {1100, 540}, {400, 400}, {0, 0, 1, 1});
    Image* green = AddImage("green", back->transform(), {1500, 540}, {200, 200}, {1, 1, 1, 1});
    green->sprite = MakeSolidSprite("green", 4, 4, {0, 1, 0, 1});
    AddImage("later child", green->transform(), {100, 100}, {100, 100}, {1, 1, 0, 1});
    AddImage("disabled", back->transform(), {400, 540}, {200, 200}, {1, 0, 1, 1})
        ->SetEnabled(false);
    AddImage("clear", back->transform(), {400, 540}, {200, 200}, Color::clear());
    Text* text = GameObject::New("text", back->transform())->AddComponent<Text>();
    scenes::Place(text->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    text->text = "not drawn";
    w.Step();
    RgbaImage image = RenderScreen(192, 108);
    EXPECT_TRUE(Near(At(image, {700, 540}), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(At(image, {960, 540}), {0, 0, 1, 1})) << "the later canvas on top";
    // The green image covers 1400 to 1600 across and its child 1450 to 1550, so 1440 is on the
    // parent beside the child.
    EXPECT_TRUE(Near(At(image, {1440, 600}), {0, 1, 0, 1})) << "the sprite, tinted white";
    EXPECT_TRUE(Near(At(image, {1500, 540}), {1, 1, 0, 1})) << "a child over its parent";
    EXPECT_TRUE(Near(At(image, {400, 540}), {1, 1, 1, 1})) << "the world under hidden images";
    EXPECT_TRUE(Near(At(image, {1890, 1050}), {0, 0, 0, 1})) << "no text box";
}

TEST_F(ScreenRenderTest, ARawImageShowsWhatItsCameraSeesOnlyWhileItIsShown) {
    Square("seen", {3, 2, 0}, 1, {0, 1, 0, 1}, 0);
    // The view is 2 units high and its texture is square, so the 1 unit square fills the middle
    // half of it. On the raw image, which covers 200 to 400, that is 250 to 350, and 215 shows the
    // background.
    Camera* zoom = AddCamera("Zoom", 0, 1);
    zoom->transform()->SetPosition({3, 2, -10});
    zoom->backgroundColor = {0, 0, 1, 1};
    zoom->targetTexture = std::make_shared<Texture>("zoom", 20, 20, Color::white());
    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* output = GameObject::New("output", canvas->transform());
    scenes::Place(output, {0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {200, 200});
    auto* raw = output->AddComponent<RawImage>();
    raw->texture = zoom->targetTexture;
    w.Step();
    RgbaImage image = RenderScreen(192, 108);
    EXPECT_TRUE(Near(At(image, {300, 300}), {0, 1, 0, 1})) << "the square at the view's centre";
    EXPECT_TRUE(Near(At(image, {215, 215}), {0, 0, 1, 1})) << "the camera's background";
    // Drawn to the screen, the zoomed view would have its blue background at this pixel, so green
    // shows that only the main camera drew here.
    EXPECT_TRUE(Near(image.GetPixel(X(3), Y(2)), {0, 1, 0, 1})) << "not on the screen itself";

    raw->SetEnabled(false);
    // The texture is painted white first, all 20 x 20 = 400 pixels, so that any drawing by the
    // camera would leave a trace.
    zoom->targetTexture->SetPixels(std::vector<Color>(400, Color::white()));
    RenderScreen(192, 108);
    EXPECT_TRUE(Near(zoom->targetTexture->GetPixel(10, 10), Color::white())) << "not drawn";
}

// A picture of upright textures (stretched, tiled, tinted, translucent, with clear texels)
// over a world sprite, cut by the image's edges. Drawing it faster must not move a byte: the
// number is the FNV-1a hash of the pixels as they were first drawn.
TEST_F(ScreenRenderTest, UprightTexturesDrawTheSamePixelsAsEver) {
    // Leaves a texel clear where (7x + 3y) is a multiple of 5. The others get an alpha of 0.25,
    // 0.5, 0.75 or 1 by (x + y) % 4: texel (1, 0) of a side of 5 has a red of 0.2 and an alpha of
    // 0.5.
    auto texture = [](const std::string& name, int side) {
        auto t = std::make_shared<Texture>(name, side, side, Color::clear());
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if ((x * 7 + y * 3) % 5 != 0)
                    t->SetPixel(x, y,
                                {static_cast<float>(x) / static_cast<float>(side), 0.3f,
                                 static_cast<float>(y) / static_cast<float>(side),
                                 0.25f + 0.75f * static_cast<float>((x + y) % 4) / 3});
        return t;
    };
    // The sprite made by Square is replaced on the next line, so only its place, tint and order
    // remain, and the size 7.3 has no effect on the picture.
    SpriteRenderer* world = Square("world", {0.3f, -0.2f, 0}, 7.3f, {1, 0.9f, 0.8f, 0.9f}, 0);
    world->sprite = std::make_shared<Sprite>("tiles", texture("tiles", 5), 0.9f);
    world->sprite->texture()->wrapMode = TextureWrapMode::Repeat;
    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<Canvas>();
    Image* stretched =
        AddImage("stretched", canvas->transform(), {700, 500}, {1100, 730}, {1, 1, 1, 0.8f});
    stretched->sprite = std::make_shared<Sprite>("stretched", texture("stretched", 7));
    // Reaches from 1683.5 to 2016.5 across and from -35.5 upwards, so the right and the bottom
    // edge of the screen cut it.
    Image* edge = AddImage("edge", canvas->transform(), {1850, 90}, {333, 251}, {0.5f, 1, 1, 1});
    edge->sprite = std::make_shared<Sprite>("edge", texture("edge", 3));
    AddImage("flat", canvas->transform(), {1300, 700}, {217, 163}, {0.2f, 0.6f, 1, 0.55f});
    w.Step();
    RgbaImage image = RenderScreen(383, 217);
    // Each byte is mixed in before the multiplication, and the product wraps at 64 bits, as is
    // defined for unsigned numbers. The order of the bytes counts as well as their values, so any
    // change in the drawing, the texture formula or the image size calls for another number.
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : image.bytes())
        hash = (hash ^ b) * 1099511628211ull;
    EXPECT_EQ(hash, 17905686665991231880ull);
}

TEST(GradientTest, ColourAndAlphaKeysBlendSeparatelyAndClampAtTheEnds) {
    Gradient g;
    // The colour keys are given in the wrong order on purpose. Alpha runs from 1 down to 0 by its
    // own keys, so halfway both the colour and the alpha are at half.
    g.SetKeys({{Color(0, 0, 1, 1), 1}, {Color(1, 0, 0, 1), 0}}, {{1, 0}, {0, 1}});
    EXPECT_TRUE(g.colorKeys().front().color == Color(1, 0, 0, 1)) << "keys are sorted by time";
    EXPECT_TRUE(Near(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(g.Evaluate(-1), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(g.Evaluate(2), {0, 0, 1, 0}));
    g.mode = GradientMode::Fixed;
    // In fixed mode nothing is blended: a time between two keys takes the later one, here blue
    // with an alpha of 0.
    EXPECT_TRUE(Near(g.Evaluate(0.5f), {0, 0, 1, 0}));
    EXPECT_TRUE(
        Near(Gradient(Color(0.2f, 0.4f, 0.6f, 0.8f)).Evaluate(0.3f), {0.2f, 0.4f, 0.6f, 0.8f}));
}

}  // namespace
