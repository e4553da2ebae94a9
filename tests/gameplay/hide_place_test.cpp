// Hiding places: entering with the interaction, leaving with "Unhide", the bounds of the view
// inside, the furniture's clips and sounds.
#include "gameplay/hide_place.hpp"
#include "gameplay/interact_call_event.hpp"
#include "level_fixture.hpp"

using namespace platform;

namespace gameplay_tests {
namespace {

// Checks the level's hiding places from the child's side: each test finds a place by name, puts
// him in through Interact, directly or by way of the place's event list, and ends the hiding with
// the button, a direct call or a respawn. What is expected comes from the place's own fields, such
// as enterPlace, clampCameraX and the clip names, so other level data needs no new numbers here.
class HidePlaceTest : public LevelTest {
  protected:
    void SetUp() override {
        OpenLevel();
        w.RunFor(4);
        enemy->gameObject()->SetActive(false);  // these tests are about the child alone
    }
    game::HidePlace* Place(const std::string& name) {
        return Find(name)->GetComponent<game::HidePlace>();
    }
    // Poses are compared with a margin, 1 mm and a tenth of a degree, since both come out of float
    // arithmetic.
    static bool SamePose(Transform* a, Transform* b) {
        return Vector3::Distance(a->position(), b->position()) < 1e-3f &&
               Quaternion::Angle(a->rotation(), b->rotation()) < 0.1f;
    }
};

TEST_F(HidePlaceTest, TheChildGoesInAtTheEnterPlaceAndComesOutAtTheOutPlace) {
    for (const char* name : {"MomBed", "WingBed", "ToyChest"}) {
        SCOPED_TRACE(name);
        game::HidePlace* place = Place(name);
        PlaceFeetAt({-4, 0, 0});
        // All three places run in one level and the play log keeps growing, so the counts before
        // entering are kept and one more is expected of each.
        int hides = AudioState().CountPlays(place->hideSound->name());
        int unhides = AudioState().CountPlays(place->unhideSound->name());

        // Aimed at and "Interact" pressed: the place's event list calls Interact.
        Find(name)->GetComponentInChildren<game::InteractCallEvent>()->InteractCall();
        // No frame is stepped after the call, so everything up to the clip check has to be in
        // effect when InteractCall returns.
        EXPECT_EQ(pc->hidePlace.get(), place);
        EXPECT_TRUE(SamePose(pc->transform(), place->enterPlace.get()));
        EXPECT_TRUE(pc->lockedMovement);
        EXPECT_TRUE(pc->crouch);
        EXPECT_TRUE(pc->imageExitHidePlace->enabled());
        float e = place->enterPlace->eulerAngles().y;
        EXPECT_TRUE(pc->clampByY);
        // The turning bounds are relative to the heading of the enter place: with e = 90 and
        // clampCameraX = (-40, 40) the range is (50, 130). The bounds for looking up and down are
        // taken over unshifted.
        EXPECT_EQ(pc->clampYaxis, Vector2(e + place->clampCameraX.x, e + place->clampCameraX.y));
        EXPECT_EQ(pc->clampXaxis, place->clampCameraY);
        EXPECT_EQ(AudioState().CountPlays(place->hideSound->name()), hides + 1);
        if (Animation* clips = place->hidePlaceAnimation.get()) {
            EXPECT_TRUE(clips->IsPlaying(place->hidePlaceHideAnimationName));
        }

        // Walking does nothing inside (looking may turn him, within the place's bounds);
        // "Unhide" leaves.
        Walk(0, 1, 0.5f);
        EXPECT_LT(Vector3::Distance(pc->transform()->position(), place->enterPlace->position()),
                  1e-3f);
        Press("Unhide");
        EXPECT_FALSE(pc->hidePlace);
        EXPECT_FALSE(pc->lockedMovement);
        EXPECT_FALSE(pc->crouch);
        EXPECT_FALSE(pc->clampByY);
        // Both turning limits end at the enter heading, (90, 90) for e = 90, while clampByY goes
        // off.
        EXPECT_EQ(pc->clampYaxis, Vector2(e, e));
        EXPECT_EQ(pc->clampXaxis, Vector2(-90, 90));
        EXPECT_FALSE(pc->imageExitHidePlace->enabled());
        EXPECT_LT(Vector3::Distance(pc->transform()->position(), place->outPlace->position()),
                  0.05f);
        EXPECT_EQ(AudioState().CountPlays(place->unhideSound->name()), unhides + 1);
        if (Animation* clips = place->hidePlaceAnimation.get()) {
            EXPECT_TRUE(clips->IsPlaying(place->hidePlaceUnhideAnimationName));
        }
        w.Step(20);  // stood up again
    }
}

TEST_F(HidePlaceTest, APlaceWithoutClipsOrSoundsWorksTheSameSilently) {
    game::HidePlace* place = Place("MomBed");
    place->hideSound = nullptr;
    place->unhideSound = nullptr;
    place->hidePlaceAnimation = nullptr;
    size_t plays = AudioState().plays.size();
    place->Interact();
    w.Step();
    EXPECT_EQ(pc->hidePlace.get(), place);
    place->ExitHidePlace();
    w.Step();
    EXPECT_FALSE(pc->hidePlace);
    // Only plays logged since the place was entered are looked at. Other sources may sound in
    // these frames; an entry played "(at point)" fails the test and prints its clip.
    for (size_t i = plays; i < AudioState().plays.size(); ++i)
        EXPECT_NE(AudioState().plays[i].source, "(at point)") << AudioState().plays[i].clip;
}

TEST_F(HidePlaceTest, TheRespawnEndsAHidingWithoutTheLeaveClipAndHidesTheLeaveButton) {
    game::HidePlace* chest = Place("ToyChest");
    chest->Interact();
    w.RunFor(1.5f);  // the hide clip is over
    gc->Respawn();
    // The checks follow the call without a step, so Respawn itself must end the hiding.
    EXPECT_FALSE(pc->hidePlace);
    EXPECT_FALSE(pc->clampByY);
    EXPECT_FALSE(pc->imageExitHidePlace->enabled());
    EXPECT_FALSE(chest->hidePlaceAnimation->IsPlaying(chest->hidePlaceUnhideAnimationName));
}

}  // namespace
}  // namespace gameplay_tests
