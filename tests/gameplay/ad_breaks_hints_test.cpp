// The level's ad breaks (panel, freeze, the interstitial on close, the next break) and the quest
// hints bought with a rewarded video.
#include <limits>
#include <string>

#include "ads/remote_configuration_setting.hpp"
#include "gameplay/interact.hpp"
#include "level_fixture.hpp"
#include "platform/services/mediation.hpp"

using namespace platform;
using game::GameControll;
using game::RemoteConfigurationSetting;

namespace gameplay_tests {
namespace {

class AdBreaksTest : public LevelTest {
  protected:
    // The log keeps growing through a test, so the tests note this count before an action and
    // compare it with the count afterwards.
    int Interstitials() { return MediationState().log().Count("ShowInterstitial"); }
    std::string Popup() { return gc->playerInteract->popupText->text; }
};

TEST_F(AdBreaksTest, TheFirstBreakComesFromTheZonePastTheSpawnAndFreezesTheGame) {
    OpenLevelWithAds();
    w.RunFor(4);
    // Four seconds of play alone bring no panel; the walk that follows is what sets off the first
    // break.
    EXPECT_FALSE(Active("adPanel"));
    Walk(0, 1, 1);  // forward over the zone
    EXPECT_TRUE(Active("adPanel"));
    // A time scale of 0 stops game time, which is why the panel is closed by pressing its button
    // directly rather than by letting time run on.
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(AnalyticsState().Count("Escape_Time_Session_0"), 1);
    int shown = Interstitials();
    ASSERT_TRUE(Find("CloseAdPanel")->GetComponent<Button>()->Press());
    EXPECT_FALSE(Active("adPanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    // The interstitial is checked only after a short run, since closing the panel need not show it
    // in the same frame.
    w.RunFor(0.5f);
    EXPECT_EQ(Interstitials(), shown + 1);
}

TEST_F(AdBreaksTest, ClosingSchedulesTheNextBreakAfterTheIntervalOrItsDefault) {
    // The last column is the delay expected before the next break. A positive interval is used as
    // it is, even one as short as 5 s, while 0 and NaN both fall back to 70 s.
    struct Case {
        const char* what;
        bool won;
        float interval;
        bool interstitial;
        float next;
    } cases[] = {
        {"escape mode", false, 70, true, 70},
        {"after the win: no interstitial, still scheduled", true, 70, false, 70},
        {"a short fetched interval", false, 5, true, 5},
        {"an interval of 0 (the key missing)", false, 0, true, 70},
        {"an interval that is no number", false, std::numeric_limits<float>::quiet_NaN(), true, 70},
    };
    OpenLevelWithAds();
    w.RunFor(4);
    // Minutes of game time: the level's bodies and colliders put away, as nothing here
    // touches them.
    Find("Level")->SetActive(false);
    Find("player")->SetActive(false);
    // Long frames keep the waits cheap: the 69.5 s run of a 70 s case takes 278 steps.
    w.dt = 0.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteConfigurationSetting::GamePlayAdTime = c.interval;
        GameControll::isWin = c.won;
        // The break is opened directly, because the player who would walk into the zone has been
        // put away.
        gc->AdPanelActivator();
        ASSERT_TRUE(Active("adPanel"));
        int shown = Interstitials();
        ASSERT_TRUE(Find("CloseAdPanel")->GetComponent<Button>()->Press());
        // The run stops half a second short of the next break, and the later run of 1 s goes past
        // it. For an interval of 5 that means no panel at 4.5 s and a panel at 5.5 s.
        w.RunFor(c.next - 0.5f);
        EXPECT_EQ(Interstitials() > shown, c.interstitial);
        EXPECT_FALSE(Active("adPanel"));
        EXPECT_EQ(Time::timeScale(), 1);
        w.RunFor(1);
        EXPECT_TRUE(Active("adPanel")) << "the next break";
        EXPECT_EQ(Time::timeScale(), 0);
        // Put the break away without scheduling another.
        Find("adPanel")->SetActive(false);
        // The panel was hidden without its button, so the freeze has to be undone by hand or the
        // next case would start with game time standing still.
        Time::SetTimeScale(1);
    }
    // Two of the cases, 0 and NaN, fall back to the default, yet only one warning may appear, as
    // they share one level.
    EXPECT_EQ(w.LogCount("cannot space breaks"), 1) << "one warning per level";
}

TEST_F(AdBreaksTest, OfflineABreakOnlySendsItsEventAndTheTeaseLevelHasItsOwnInterval) {
    OpenLevelWithAds(true);
    w.RunFor(4);
    w.app().device().reachability = NetworkReachability::NotReachable;
    gc->AdPanelActivator();
    EXPECT_FALSE(Active("adPanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(AnalyticsState().Count("Tease_Time_Session_0"), 1);
    w.app().device().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // The two intervals are set far apart, so a panel after 10.1 s can come only from the tease
    // level's own setting; with the other one it would still be about a minute away.
    RemoteConfigurationSetting::TeaseInGameAdInterval = 10;
    RemoteConfigurationSetting::GamePlayAdTime = 70;
    // No panel is open at this point. Closing is called directly because it is what schedules the
    // next break, and the connection is already back so that the break can show.
    gc->ClosePanel();
    w.RunFor(10.1f);
    EXPECT_TRUE(Active("adPanel"));
}

TEST_F(AdBreaksTest, AHintShowsTheLineOfTheStepAtTheRewardAndMarksItsObject) {
    OpenLevelWithAds();
    w.RunFor(4);
    // Step 5 lies past the last hint: the reward still arrives, but it gives an empty line and
    // marks nothing.
    struct Case {
        int step;
        const char* text;
        const char* marked;
    } cases[] = {
        {0, "The Key is in the drawer of your Study Table!", "questKey"},
        {1, "Open the Door of Store Room with key!", "questDoor"},
        {2, "The key of Locker is Placed in the cupboard drawer of Mom's room!", "questKey2"},
        {3, "Unlock the Locker with the key", "questDoor2"},
        {4, "Get the Main Door Unlocked", "questDoor3"},
        {5, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        // The popup is emptied first, so the text read later must come from this reward and not
        // from the case before.
        gc->SpecificText("");
        // The step is read when the reward arrives, not at the press.
        GameControll::questCount = 0;
        ASSERT_TRUE(Find("allBtnsForDisable2")->GetComponent<Button>()->Press());
        GameControll::questCount = c.step;
        w.RunFor(1);
        EXPECT_EQ(Popup(), c.text);
        if (!c.marked) continue;
        EXPECT_TRUE(Find(c.marked)->GetComponent<OffScreenMarker>()->enabled());
        // Each marked object has an indicator named after it with " Indicator" added, so renaming
        // one without the other breaks this lookup.
        EXPECT_TRUE(Active(std::string(c.marked) + " Indicator"));
    }
    // A repeat shows the text again; the marker stays on.
    GameControll::questCount = 0;
    gc->SpecificText("");
    // The hint is granted directly, without a video, which tests the repeat apart from the ad.
    gc->GrantHint();
    EXPECT_EQ(Popup(), "The Key is in the drawer of your Study Table!");
    EXPECT_TRUE(Active("questKey Indicator"));
    // Offline the button does nothing.
    w.app().device().reachability = NetworkReachability::NotReachable;
    gc->SpecificText("");
    // The press itself still succeeds offline; what must be missing is its effect, so the popup
    // stays empty after the wait.
    ASSERT_TRUE(Find("allBtnsForDisable2")->GetComponent<Button>()->Press());
    w.RunFor(1);
    EXPECT_EQ(Popup(), "");
}

}  // namespace
}  // namespace gameplay_tests
