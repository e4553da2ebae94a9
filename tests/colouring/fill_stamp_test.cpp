// Stamps (placement, tilt, sound, order) and fills (colour rule, fade, drawing order, records).
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.hpp"

using namespace platform;
using namespace game;
using colouring_test::ColouringScreen;
using colouring_test::PartCentre;
using colouring_test::ScreenSpec;

namespace {

// Looks at direct children only, in child order, so an index in the result stands for the order of
// stamping as long as new stamps are added last.
std::vector<GameObject*> Stamps(DrawingContents* c) {
    std::vector<GameObject*> out;
    for (Transform* t : c->transform()->children())
        if (t->gameObject()->name() == "Stamp") out.push_back(t->gameObject());
    return out;
}

// Euler angles are read in the range 0 to 360, so a tilt of -15 comes back as 345; taking 360 off
// values above 180 gives 345 - 360 = -15 again, and small positive tilts pass through unchanged.
float SignedTilt(const GameObject* g) {
    float z = g->transform()->eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

TEST(StampTest, StampsTakeTheEntrysPictureAndColourUnderThePointerWithAWholeDegreeTilt) {
    ColouringScreen s({}, false, 42);
    s.UseTool("StampTool");
    // Seeded like the screen's world, this source replays the tilts that the stamping draws. The
    // match holds only while nothing else takes a number from the world's source before or between
    // the stamps.
    RandomSource same(42);
    std::vector<Vector3> spots;
    for (int i = 0; i < 10; ++i)
        spots.push_back({-4 + 0.8f * static_cast<float>(i), -3, 0});
    for (const Vector3& p : spots)
        s.Tap(p);
    std::vector<GameObject*> stamps = Stamps(s.contents());
    ASSERT_EQ(stamps.size(), 10u);
    ToolContent* entry = s.gm()->currentToolContent.get();
    for (size_t i = 0; i < stamps.size(); ++i) {
        float tilt = SignedTilt(stamps[i]);
        // One draw per stamp, in the order of placing; an extra call here would shift the later
        // comparisons. The integer range leaves out its upper end, so the largest tilt is 14.
        EXPECT_NEAR(tilt, static_cast<float>(same.Range(-15, 15)), 1e-3f) << "stamp " << i;
        EXPECT_NEAR(tilt, std::round(tilt), 1e-3f);
        EXPECT_GE(tilt, -15.001f);
        EXPECT_LE(tilt, 14.001f);
        EXPECT_NEAR(stamps[i]->transform()->position().x, spots[i].x, 1e-4f);
        auto* sprite = stamps[i]->GetComponent<SpriteRenderer>();
        EXPECT_EQ(sprite->sprite, entry->imageSprite());
        EXPECT_TRUE(sprite->color == entry->color());
        EXPECT_EQ(sprite->sortingOrder, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(s.history()->GetPoolSize(), 10);
    EXPECT_EQ(AudioState().CountPlays("stamp"), 10);
}

TEST(StampTest, AStampWithoutASpriteRendererStaysEmptyAndSilentButIsRecorded) {
    ColouringScreen s;
    s.UseTool("StampTool");
    // The template's own name is "Bare", yet one "Stamp" is expected below: the name is given when
    // the stamp is placed, not taken from the template.
    s.gm()->stampTemplate =
        MakeTemplate([](Transform* p) { return GameObject::New("Bare", p); }, nullptr);
    // Without an inactive holder above it, unlike the fixture's templates, this one is switched
    // off itself so that it does not act as a live object.
    s.gm()->stampTemplate->SetActive(false);
    s.Tap({0, -3, 0});
    EXPECT_EQ(Stamps(s.contents()).size(), 1u);
    EXPECT_EQ(s.history()->GetPoolSize(), 1);
    EXPECT_EQ(AudioState().CountPlays("stamp"), 0);
}

TEST(StampTest, ADesktopPressAndReleaseInOneFrameLeavesTheCursorAtItsClickSize) {
    ColouringScreen s({}, true);
    s.UseTool("StampTool");
    // Touch() normally switches this on; here the mouse is driven directly, so the test has to do
    // it before the frame runs.
    GameManager::interactable = true;
    InputModule& in = InputState();
    in.SetMousePosition(s.ScreenOf({0, -3, 0}));
    in.mouseButtons().Tap("Mouse0");  // down this frame, up the next
    in.mouseButtons().SetHeld("Mouse0", false);
    s.Idle();
    EXPECT_EQ(Stamps(s.contents()).size(), 1u);
    EXPECT_EQ(s.gm()->cursor->transform()->localScale(), s.gm()->cursorClickSize);
}

TEST(FillTest, AFillFadesThePartToTheEntrysColour) {
    ColouringScreen s;
    s.UseTool("FillTool");
    s.Pick("Red");
    SpriteRenderer* sprite = s.part("A")->spriteRenderer.get();
    // Only the press, not a Tap, so a single frame of fading has passed when the colour is
    // checked.
    s.Touch(PartCentre("A"), TouchPhase::Began);
    // The part fades in the frame of the fill, by the smoothed frame time.
    float t = Mathf::Clamp01(ShapePart::colorLerpSpeed * Time::smoothDeltaTime());
    EXPECT_TRUE(sprite->color == Color(1, 1 - t, 1 - t, 1));
    EXPECT_TRUE(s.part("A")->targetColor == Color(1, 0, 0, 1));
    float green = sprite->color.g;
    s.Idle();
    EXPECT_LT(sprite->color.g, green);
    s.Idle(120);
    EXPECT_TRUE(sprite->color == Color(1, 0, 0, 1));
}

struct FillCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> presses;  // part, entry
    int recorded;
};

class FillRuleTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRuleTest, ARepeatedFillOfTheLastPartWithItsColourIsNotRecorded) {
    ScreenSpec spec;
    spec.colours.push_back({"AlmostRed", {1, 3e-6f, 0, 1}});  // within the equality tolerance
    spec.colours.push_back({"NearlyRed", {1, 2e-5f, 0, 1}});  // just beyond it
    ColouringScreen s(spec);
    s.UseTool("FillTool");
    for (auto [partName, entry] : GetParam().presses) {
        s.Pick(entry);
        s.Tap(PartCentre(partName));
    }
    EXPECT_EQ(s.history()->GetPoolSize(), GetParam().recorded);
    // The sound plays for every press on a part, recorded or not.
    EXPECT_EQ(AudioState().CountPlays("fill"), static_cast<int>(GetParam().presses.size()));
}

// A press is recorded unless it repeats both the part and the colour of the fill just before it.
// In the three-press case A is already red at the last press, but B was filled in between, so all
// three count.
INSTANTIATE_TEST_SUITE_P(
    Sequences, FillRuleTest,
    ::testing::Values(
        FillCase{"same part, same colour", {{"A", "Red"}, {"A", "Red"}}, 1},
        FillCase{"another part between", {{"A", "Red"}, {"B", "Red"}, {"A", "Red"}}, 3},
        FillCase{"same part, new colour", {{"A", "Red"}, {"A", "Blue"}}, 2},
        FillCase{"colours equal within tolerance", {{"A", "Red"}, {"A", "AlmostRed"}}, 1},
        FillCase{"colours just apart", {{"A", "Red"}, {"A", "NearlyRed"}}, 2}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Test names may hold only letters, digits and underscores, so "same part, same colour"
        // becomes "same_part__same_colour". Two descriptions that differ only in punctuation would
        // collide.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(FillTest, AFilledPartIsDrawnAboveEarlierStrokesAndTheNextStrokeAboveIt) {
    ColouringScreen s;
    for (int i = 0; i < 3; ++i)
        s.Drag({{-4, -3 + static_cast<float>(i) * 0.5f, 0}, {-3, -3, 0}, {-2, -3, 0}});
    EXPECT_EQ(s.contents()->currentSortingOrder, 3);
    s.UseTool("FillTool");
    s.Pick("Green");
    s.Tap(PartCentre("B"));
    // With three strokes down, the part goes to 3 + 1 = 4. The stroke counter stays at 3 and the
    // part's order is kept separately, so the stroke begun below has to pass the higher of the two
    // and lands on 5.
    EXPECT_EQ(s.part("B")->spriteRenderer->sortingOrder, 4);
    EXPECT_EQ(s.contents()->currentSortingOrder, 3);
    EXPECT_EQ(s.contents()->lastPartSortingOrder, 4);
    EXPECT_EQ(s.contents()->shapePartsSortingOrder.at("B"), 4);
    s.UseTool("LineTool");
    s.Touch({0, -3, 0}, TouchPhase::Began);
    EXPECT_EQ(s.gm()->currentLine->lineRenderer->sortingOrder, 5);
}

TEST(FillTest, TheRecordKeepsTheEntrysGradientAndReadsItsColourWhenAsked) {
    ColouringScreen s;
    s.UseTool("FillTool");
    s.Pick("Blue");
    s.Tap(PartCentre("C"));
    const ColourRecord& record = s.contents()->shapePartsColors.at("C");
    ASSERT_TRUE(record.isGradient());
    EXPECT_EQ(record.gradient, s.gm()->currentToolContent->gradientColor);
    // The entry's own gradient is changed after the fill; the record shares that object and holds
    // no copy, so its colour turns cyan too.
    s.gm()->currentToolContent->gradientColor->SetKeys({{Color(0, 1, 1, 1), 0}}, {});
    EXPECT_TRUE(record.color() == Color(0, 1, 1, 1));
}

TEST(FillTest, PressesOffThePartsDoNothingAndMakeNoSound) {
    ColouringScreen s;
    s.UseTool("FillTool");
    GameObject* plain = GameObject::New("NotAPart");
    plain->AddComponent<BoxCollider2D>()->size = {1, 1};
    plain->transform()->SetPosition({0, -3, 0});
    s.Tap({4.5f, 4, 0});  // nothing there
    s.Tap({0, -3, 0});    // a collider without a part
    EXPECT_EQ(s.history()->GetPoolSize(), 0);
    EXPECT_EQ(AudioState().CountPlays("fill"), 0);
}

TEST(FillTest, TheShapeIsReportedFilledOnlyWhenEveryPartWasFilledWithTheCurrentColour) {
    for (bool skipOne : {false, true}) {
        SCOPED_TRACE(skipOne ? "one part keeps its first colour" : "every part filled");
        // Built anew for each pass, so the second starts with unfilled parts and must not meet the
        // message logged by the first.
        ColouringScreen s;
        s.UseTool("FillTool");
        s.Pick("White");  // even a part that starts white does not count until it is filled
        for (const char* name : {"A", "B", "C"})
            if (!(skipOne && std::string(name) == "C")) s.Tap(PartCentre(name));
        s.gm()->CheckIfShapeFullyFilled();
        EXPECT_EQ(s.w.LogContains("Shape completely filled!"), !skipOne);
    }
}

}  // namespace
