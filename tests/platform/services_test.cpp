// The outside services' common parts and their simulated backends: events, delivery after a
// set number of frames, typed remote values and the configuration file, and what each
// backend answers.
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/services/ad_network.hpp"
#include "platform/services/ad_revenue.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/mediation.hpp"
#include "platform/services/remote_config.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Exercises the event, delayed-delivery and remote-value helpers that the outside services share,
// then the simulated backends for remote configuration, mediation, ads, analytics and ad revenue.
// Most requests are answered some frames later, so a test subscribes first, makes its call, steps
// the world far enough and then compares the strings its handlers noted. Backend state is reached
// through global accessors, and a test that uses one builds its TestWorld beforehand. The settings
// on that state choose between success, an empty answer, a failure and an exception.
TEST(ServiceEvent, HandlersRunInOrderAndADetachedOneIsSkippedAtOnce) {
    TestWorld w;
    ServiceEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference; the real token is
    // assigned only when the second Add returns, still before Invoke.
    int second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Add([&](int) { throw std::runtime_error("handler broke"); });
    event.Add([&](int v) { calls.push_back("last " + std::to_string(v)); });
    w.ExpectErrorContaining("handler broke");
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "last 7"}));
    EXPECT_TRUE(w.LogContains("Exception in a service event handler: handler broke"));
    // Four handlers were added and one was removed during the call. The one that threw stays
    // attached, which leaves 3.
    EXPECT_EQ(event.size(), 3u);
    event.Remove(12345);  // unknown token: nothing
    EXPECT_EQ(event.size(), 3u);
}

TEST(ServiceDelivery, EventsArriveTheSetNumberOfFramesLaterInOrder) {
    TestWorld w;
    std::vector<std::string> got;
    auto note = [&](std::string what) {
        // The name is captured by copy because the callback runs after note has returned, and the
        // frame number is read when the callback runs, not when it is posted.
        return [&got, what] { got.push_back(what + "@" + std::to_string(Time::frameCount())); };
    };
    w.Step();  // frame 1
    PostAfterFrames(3, note("a"));
    PostAfterFrames(1, note("b"));
    PostAfterFrames(0, note("c"));
    w.Step();  // frame 2
    PostAfterFrames(2, note("d"));
    w.Step(4);
    // Posted in frame 1, b is due at 1 + 1 = 2 and a at 1 + 3 = 4. A delay of 0 still waits for
    // the next step, so c also lands in frame 2, behind b. Posted in frame 2, d is due at 2 + 2 =
    // 4 and follows a, which was posted earlier.
    EXPECT_EQ(got, (std::vector<std::string>{"b@2", "c@2", "a@4", "d@4"}));
}

TEST(RemoteValues, GettersReturnTheValueOrTheCallersDefault) {
    RemoteConfiguration c;
    c.Set("b", true);
    c.Set("i", int64_t{42});
    // Too large for an int, so GetInt gives the caller's default instead of a truncated number,
    // while GetFloat converts it.
    c.Set("big", int64_t{1} << 40);
    c.Set("f", 2.5);
    // A float without a fraction can be read as an int, so this gives 3, whereas 2.5 above gives
    // the default. Beyond such numeric conversions a value of another type counts as absent: the
    // text is not parsed and the bool is not turned into 1.
    c.Set("whole", 3.0);
    c.Set("s", std::string("text"));
    struct Case {
        const char* key;
        bool asBool;
        float asFloat;
        int asInt;
        std::string asString;
    };
    // Defaults passed below: bool true, float -1, int -1, string "d".
    const Case cases[] = {
        {"b", true, -1, -1, "d"},
        {"i", true, 42, 42, "d"},
        {"big", true, static_cast<float>(int64_t{1} << 40), -1, "d"},
        {"f", true, 2.5f, -1, "d"},
        {"whole", true, 3, 3, "d"},
        {"s", true, -1, -1, "text"},
        {"missing", true, -1, -1, "d"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(c.GetBool(k.key, true), k.asBool);
        EXPECT_EQ(c.GetFloat(k.key, -1), k.asFloat);
        EXPECT_EQ(c.GetInt(k.key, -1), k.asInt);
        EXPECT_EQ(c.GetString(k.key, "d"), k.asString);
    }
    EXPECT_FALSE(c.GetBool("b2", false));
    // Each row of the table expects true for the bool, whether stored or defaulted, so it cannot
    // tell the two apart. A stored false read with a default of true can.
    c.Set("b2", false);
    EXPECT_FALSE(c.GetBool("b2", true));
    EXPECT_EQ(c.TypeOf("f"), RemoteValueType::Float);
    EXPECT_EQ(c.TypeOf("missing"), RemoteValueType::Missing);
}

TEST(RemoteValues, TheConfigurationFileReadsTypedLines) {
    // Covers what the reader tolerates: a byte order mark at the very start, comment and blank
    // lines, and spaces around a line. The value begins after the first equals sign, so a later
    // one belongs to the text, as in "two words = fine".
    std::istringstream good(
        "\xEF\xBB\xBF# served settings, saved by an editor that marks the byte order\n"
        "bool IsGamePlayAds = true\n"
        "  float GamePlayAdTime = 45.5  \n"
        "int AppOnenAdCounter = -3\n"
        "string someKey = two words = fine\n"
        "\n"
        "string GamePlayAdTimeText =\n");
    RemoteConfiguration c;
    std::string error;
    ASSERT_TRUE(RemoteConfiguration::Parse(good, c, error)) << error;
    EXPECT_TRUE(c.GetBool("IsGamePlayAds"));
    EXPECT_EQ(c.GetFloat("GamePlayAdTime"), 45.5f);
    EXPECT_EQ(c.GetInt("AppOnenAdCounter"), -3);
    EXPECT_EQ(c.GetString("someKey"), "two words = fine");
    // A key with nothing after its equals sign still counts as set, so the caller's default is not
    // used.
    EXPECT_EQ(c.GetString("GamePlayAdTimeText", "x"), "");

    const std::pair<const char*, const char*> bad[] = {
        {"bool A = yes\n", "line 1: bool needs true or false"},
        {"# c\nint A = 1.5\n", "line 2: int needs a whole number"},
        {"float A = fast\n", "line 1: float needs a number"},
        {"float A = nan\n", "line 1: float needs a number"},
        {"double A = 1\n", "line 1: unknown type \"double\""},
        {"bool A true\n", "line 1: expected TYPE KEY = VALUE"},
        {"A = 1\n", "line 1: expected TYPE KEY = VALUE"},
        {"int two keys = 1\n", "line 1: a key is one word"},
        {"bool A = true\r\n\xEF\xBB\xBF"
         "bool B = true\n",
         "line 2: unknown type"},
    };
    for (auto [text, why] : bad) {
        std::istringstream in(text);
        RemoteConfiguration ignored;
        std::string e;
        EXPECT_FALSE(RemoteConfiguration::Parse(in, ignored, e)) << text;
        // Searching backwards from position 0 can match only at the start, so a row may give just
        // the beginning of the message, as the last one does.
        EXPECT_EQ(e.rfind(why, 0), 0u) << e;
    }
    // A file without line ends, or a device that never ends, stops at a bound.
    std::istringstream endless(std::string(RemoteConfiguration::kMaxLineBytes + 1, 'x'));
    // The input is a single line of 65537 characters, one over the limit, with no line end to stop
    // at.
    RemoteConfiguration ignored;
    EXPECT_FALSE(RemoteConfiguration::Parse(endless, ignored, error));
    EXPECT_EQ(error, "line 1 is longer than 65536 bytes");
}

TEST(SimulatedRemote, FetchServesTheSetKeysOrFailsKeepingTheLastConfiguration) {
    TestWorld w;
    SimulatedRemoteConfig& remote = RemoteConfigState();
    std::vector<ConfigRequestStatus> seen;
    remote.FetchCompleted.Add([&](const ConfigResponse& r) { seen.push_back(r.status); });
    RemoteConfiguration served;
    served.Set("GamePlayAdTime", 12.0);
    remote.settings.served = served;
    remote.FetchConfigs({}, {});
    w.Step(remote.settings.latencyFrames);
    EXPECT_EQ(remote.appConfig().GetFloat("GamePlayAdTime"), 12);
    // Offline and failed fetches complete as failed and keep what was fetched before.
    w.app().device().reachability = NetworkReachability::NotReachable;
    // This request and the next are pending together, so a single wait of latencyFrames delivers
    // both failures.
    remote.FetchConfigs({}, {});
    w.app().device().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    remote.settings.fetchFails = true;
    remote.FetchConfigs({}, {});
    w.Step(remote.settings.latencyFrames);
    EXPECT_EQ(seen, (std::vector<ConfigRequestStatus>{ConfigRequestStatus::Success,
                                                      ConfigRequestStatus::Failed,
                                                      ConfigRequestStatus::Failed}));
    EXPECT_EQ(remote.appConfig().GetFloat("GamePlayAdTime"), 12);
    remote.settings.fetchRaises = true;
    // This failure leaves the call itself as an exception instead of arriving later through
    // FetchCompleted, so a caller needs to handle both routes.
    EXPECT_THROW(remote.FetchConfigs({}, {}), std::runtime_error);
}

TEST(SimulatedRemote, CoreStartCompletesOrFaultsLater) {
    TestWorld w;
    SimulatedRemoteConfig& remote = RemoteConfigState();
    auto ok = GameServices::Core().InitializeAsync();
    // Set while the first start is still pending, yet that start completes without a fault: the
    // outcome is settled when InitializeAsync is called, not when the answer is delivered.
    remote.settings.coreInitError = "down";
    auto bad = GameServices::Core().InitializeAsync();
    EXPECT_FALSE(ok->IsCompleted());
    w.Step(remote.settings.latencyFrames);
    EXPECT_TRUE(ok->IsCompleted());
    EXPECT_FALSE(ok->IsFaulted());
    // A failed start is reported through the task, with the configured text as its error, and
    // nothing is thrown at the call.
    EXPECT_TRUE(bad->IsFaulted());
    EXPECT_EQ(bad->error(), "down");
}

class SimulatedMediationTest : public ::testing::Test {
  protected:
    // A failed ASSERT returns from this helper only, so the calling test would carry on after it.
    void Start() {
        m.InitializeSdk();
        w.Step(m.settings.latencyFrames);
        ASSERT_TRUE(m.IsInitialized());
    }
    // Twelve frames leave room for the whole chain of events that one load or show sets off in
    // these tests, not just for a single latency.
    void Settle() { w.Step(12); }
    // Members are initialised in the order they are declared, so the world exists before the
    // mediation state is fetched.
    TestWorld w;
    SimulatedMediation& m = MediationState();
};

TEST_F(SimulatedMediationTest, LoadsAnswerByFillAndNothingLoadsBeforeTheStart) {
    std::vector<std::string> seen;
    m.Interstitial.OnAdLoadedEvent.Add(
        [&](const std::string& id, const MediationAdInfo&) { seen.push_back("loaded " + id); });
    m.Interstitial.OnAdLoadFailedEvent.Add([&](const std::string& id, const MediationErrorInfo& e) {
        seen.push_back("failed " + id + " " + std::to_string(e.Code));
    });
    // Before the SDK has started, a load gets neither a loaded nor a failed event, so a caller
    // waiting for one would wait in vain.
    m.LoadInterstitial("early");
    Settle();
    EXPECT_TRUE(seen.empty());
    Start();
    const std::pair<AdFill, const char*> cases[] = {{AdFill::Fill, "loaded u0"},
                                                    {AdFill::Empty, "failed u1 204"},
                                                    {AdFill::Fail, "failed u2 -1"}};
    int i = 0;
    for (auto [fill, line] : cases) {
        m.settings.fill = fill;
        m.LoadInterstitial("u" + std::to_string(i++));
        Settle();
        ASSERT_FALSE(seen.empty());
        // The list is not cleared between rounds, so only the newest line belongs to this case.
        EXPECT_EQ(seen.back(), line);
    }
    // Readiness is kept for each ad unit id, so u0 stays ready although the two later loads, for
    // other ids, brought nothing.
    EXPECT_TRUE(m.IsInterstitialReady("u0"));
    EXPECT_FALSE(m.IsInterstitialReady("u1"));
}

TEST_F(SimulatedMediationTest, RewardedShowEndsAsThePlayerChose) {
    Start();
    struct Case {
        AdEnding ending;
        bool displayFails;
        std::vector<std::string> events;
    };
    // Closing early drops the reward but not the payment. A failed display reports that one event
    // alone, with no hidden event after it, so code that resumes on hidden must also resume on a
    // display failure.
    const Case cases[] = {
        {AdEnding::Watched, false, {"displayed", "paid", "reward", "hidden"}},
        {AdEnding::ClosedEarly, false, {"displayed", "paid", "hidden"}},
        {AdEnding::Watched, true, {"display failed -23"}},
    };
    std::vector<std::string> seen;
    auto& r = m.Rewarded;
    r.OnAdDisplayedEvent.Add([&](const auto&, const auto&) { seen.push_back("displayed"); });
    r.OnAdRevenuePaidEvent.Add([&](const auto&, const auto&) { seen.push_back("paid"); });
    r.OnAdReceivedRewardEvent.Add(
        [&](const auto&, const auto&, const auto&) { seen.push_back("reward"); });
    r.OnAdHiddenEvent.Add([&](const auto&, const auto&) { seen.push_back("hidden"); });
    r.OnAdDisplayFailedEvent.Add([&](const auto&, const MediationErrorInfo& e, const auto&) {
        seen.push_back("display failed " + std::to_string(e.Code));
    });
    for (const Case& c : cases) {
        seen.clear();
        m.settings.ending = c.ending;
        m.settings.displayFails = c.displayFails;
        m.LoadRewardedAd("r");
        Settle();
        ASSERT_TRUE(m.IsRewardedAdReady("r"));
        m.ShowRewardedAd("r", {}, {});
        // Checked before any step: the ad is used up by the show call itself, even when the
        // display is going to fail.
        EXPECT_FALSE(m.IsRewardedAdReady("r")) << "a shown ad is spent";
        Settle();
        EXPECT_EQ(seen, c.events);
    }
    // A show with nothing ready fails to display.
    seen.clear();
    // The last case left this set. It is cleared so that the failure comes from having no ad
    // ready, reported as -24, and not from the forced display failure, reported as -23.
    m.settings.displayFails = false;
    m.ShowRewardedAd("r", {}, {});
    Settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"display failed -24"}));
}

TEST_F(SimulatedMediationTest, ABannerPaysOncePerShowWhileLoaded) {
    Start();
    int paid = 0;
    m.Banner.OnAdRevenuePaidEvent.Add([&](const auto&, const auto&) { ++paid; });
    m.CreateBanner("b", MediationAdViewPosition::BottomCenter);
    m.ShowBanner("b");  // before it loads: it pays once loaded
    Settle();
    EXPECT_EQ(paid, 1);
    m.ShowBanner("b");  // already on screen
    Settle();
    EXPECT_EQ(paid, 1);
    // Hiding ends the current show, so the next ShowBanner counts as a new one and raises the
    // total from 1 to 2. Repeating ShowBanner without hiding first added nothing.
    m.HideBanner("b");
    m.ShowBanner("b");
    Settle();
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(m.FindBanner("b")->position, MediationAdViewPosition::BottomCenter);
}

TEST(SimulatedAdNetwork, DestroyedAdsRaiseNothingAndAnAdShowsOnce) {
    TestWorld w;
    SimulatedAdNetwork& n = AdNetworkState();
    AdapterStatusMap reported;
    n.Initialize([&](const AdapterStatusMap& s) { reported = s; });
    // The adapter statuses arrive through the callback, so the map stays empty until the latency
    // has passed.
    w.Step(n.settings.latencyFrames);
    EXPECT_EQ(reported.size(), n.settings.adapters.size());

    auto view = n.CreateBannerView("b", AdNetworkSize::Banner(), AdNetworkPosition::Top);
    int loaded = 0;
    view->OnBannerAdLoaded.Add([&] { ++loaded; });
    view->LoadAd({});
    // The load is still pending here. The steps that follow run past its delivery, to show that a
    // destroyed view raises no loaded event.
    view->Destroy();
    w.Step(10);
    EXPECT_EQ(loaded, 0);

    std::shared_ptr<AdNetworkFullScreenAd> ad;
    // The ad object arrives only through this callback, and storing the shared pointer keeps it
    // alive for the handlers added below.
    n.LoadInterstitial("i", {}, [&](auto a, auto) { ad = a; });
    w.Step(10);
    ASSERT_TRUE(ad);
    std::vector<std::string> seen;
    ad->OnAdFullScreenContentOpened.Add([&] { seen.push_back("opened"); });
    ad->OnAdPaid.Add(
        [&](const AdNetworkValue& v) { seen.push_back("paid " + std::to_string(v.Value)); });
    ad->OnAdFullScreenContentClosed.Add([&] { seen.push_back("closed"); });
    ad->OnAdFullScreenContentFailed.Add([&](const AdNetworkError&) { seen.push_back("failed"); });
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    // The ad is already spent, so this second show only raises the failed event. That lands after
    // the first show has opened and paid but before it closes, which gives the order expected
    // below, and the impression count stays at 1.
    ad->Show();
    w.Step(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid 2500", "failed", "closed"}));
    EXPECT_EQ(n.impressions(), 1);
}

/// Notes each focus change the app gets, with its frame.
class FocusProbe : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(FocusProbe)
    void OnApplicationFocus(bool hasFocus) override {
        Debug::Log(std::string(hasFocus ? "focus gained" : "focus lost") + " at frame " +
                   std::to_string(Time::frameCount()));
    }
};

/// The lines about focus and the events noted beside them, in order.
std::vector<std::string> FocusLines(const TestWorld& w, const std::string& also) {
    // Both tests match the start of a line, so a line that merely mentions focus further on is
    // left out. An empty prefix in also would let every line through.
    std::vector<std::string> out;
    for (const auto& l : w.LogLines())
        if (l.rfind("focus", 0) == 0 || l.rfind(also, 0) == 0) out.push_back(l);
    return out;
}

TEST(SimulatedMediation, AFullScreenAdTakesTheFocusUntilTheFrameAfterItIsHidden) {
    for (bool takesFocus : {true, false}) {
        SCOPED_TRACE(takesFocus ? "takes the focus" : "leaves the focus");
        // Built inside the loop so that each round has its own log and the first round's lines
        // cannot mix into the second's.
        TestWorld w;
        w.LoadFixture([](Scene&) { GameObject::New("probe")->AddComponent<FocusProbe>(); });
        SimulatedMediation& m = MediationState();
        m.settings.fullScreenTakesFocus = takesFocus;
        m.InitializeSdk();
        m.Interstitial.OnAdDisplayedEvent.Add([](const auto&, const auto&) {
            Debug::Log("displayed at frame " + std::to_string(Time::frameCount()));
        });
        m.Interstitial.OnAdHiddenEvent.Add([](const auto&, const auto&) {
            Debug::Log("hidden at frame " + std::to_string(Time::frameCount()));
        });
        w.Step(10);
        m.LoadInterstitial("i");
        w.Step(10);
        m.ShowInterstitial("i", {}, {});
        // No step has run since the show, so this is the frame the latency is counted from.
        int shown = Time::frameCount();
        w.Step(12);
        std::vector<std::string> seen;
        // The probe and the two event handlers all write " at frame ", so this one filter keeps
        // their lines in the order they happened.
        for (const auto& l : w.LogLines())
            if (l.find(" at frame ") != std::string::npos) seen.push_back(l);
        // Displayed one latency after the show; hidden whenever the player ends it.
        int L = m.settings.latencyFrames;
        // Stays -1 if no hidden line was logged, which then fails the assertion below.
        int hidden = -1;
        // The prefix is 16 characters long, so the rest of the line is the number: "hidden at
        // frame 25" gives 25.
        for (const auto& l : seen)
            if (l.rfind("hidden at frame ", 0) == 0) hidden = std::stoi(l.substr(16));
        ASSERT_GT(hidden, shown + L);
        auto at = [](int frame) { return " at frame " + std::to_string(frame); };
        std::vector<std::string> expected;
        // The focus goes in the same frame as the displayed event but ahead of it, and returns one
        // frame after hidden. Code that handles the displayed event therefore already runs without
        // focus.
        if (takesFocus) expected.push_back("focus lost" + at(shown + L));
        expected.push_back("displayed" + at(shown + L));
        expected.push_back("hidden" + at(hidden));
        if (takesFocus) expected.push_back("focus gained" + at(hidden + 1));
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(Application::isFocused());
    }
}

TEST(SimulatedAdNetwork, AdsShownTogetherCloseOneAfterAnotherTopFirstEachGivingTheFocusBack) {
    TestWorld w;
    w.LoadFixture([](Scene&) { GameObject::New("probe")->AddComponent<FocusProbe>(); });
    SimulatedAdNetwork& n = AdNetworkState();
    std::vector<std::shared_ptr<AdNetworkFullScreenAd>> ads;
    for (int i = 0; i < 3; ++i)
        n.LoadAppOpenAd("a", {}, [&](auto a, auto) { ads.push_back(a); });
    w.Step(10);
    ASSERT_EQ(ads.size(), 3u);
    for (int i = 0; i < 3; ++i)
        ads[static_cast<size_t>(i)]->OnAdFullScreenContentClosed.Add([i] {
            Debug::Log("closed " + std::to_string(i) + " at frame " +
                       std::to_string(Time::frameCount()));
        });
    int shown = Time::frameCount();
    // Shown in the order 2, 1, 0, which puts ad 0 on top, so it is the first to close.
    for (int i = 2; i >= 0; --i)
        ads[static_cast<size_t>(i)]->Show();
    ads.clear();  // the SDK holds shown ads until they close
    w.Step(20);
    int L = n.settings.latencyFrames;
    auto at = [&](int frame) { return " at frame " + std::to_string(shown + frame); };
    // All three shows fall in one frame, so the three losses come together at L. The closings
    // follow one latency apart, each giving the focus back a frame later. With L = 4 the losses
    // are at 4, the closings at 8, 12 and 16, and the last gain at 17. The 20 steps above must
    // reach 4L + 1, so a latency of 5 would need more.
    std::vector<std::string> expected = {
        "focus lost" + at(L),           "focus lost" + at(L),
        "focus lost" + at(L),           "closed 0" + at(2 * L),
        "focus gained" + at(2 * L + 1), "closed 1" + at(3 * L),
        "focus gained" + at(3 * L + 1), "closed 2" + at(4 * L),
        "focus gained" + at(4 * L + 1),
    };
    EXPECT_EQ(FocusLines(w, "closed"), expected);
}

TEST(SimulatedAnalytics, TheCheckFailsAsSetThenAnswersItsStatusOnAWorker) {
    TestWorld w;
    SimulatedAnalytics& a = AnalyticsState();
    // The first two checks fault and the third gives the status set below, which prints as 2.
    a.settings.failures = 2;
    a.settings.status = DependencyStatus::UnavailableInvalid;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> answers;
    // The continuations run on a worker thread, so adding to the shared list is guarded.
    std::mutex lock;
    auto note = [&](const DependencyTask& t) {
        std::lock_guard<std::mutex> guard(lock);
        // A continuation that ran on the main thread would add this suffix, and the comparison
        // with the plain strings would fail.
        std::string where = std::this_thread::get_id() == mainThread ? " on main" : "";
        answers.push_back((t.IsFaulted() ? "error" : std::to_string(t.Result())) + where);
    };
    // Kept outside the loop so that another continuation can be attached to the third task once it
    // has completed.
    std::shared_ptr<DependencyTask> last;
    for (int i = 0; i < 3; ++i) {
        last = a.CheckAndFixDependenciesAsync();
        last->ContinueWith(note);
        EXPECT_FALSE(last->IsCompleted());
        w.Step(a.settings.latencyFrames + 1);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"error", "error", "2"}));
    // A continuation attached after the completion still runs on a worker.
    last->ContinueWith(note);
    w.Step();
    EXPECT_EQ(answers.back(), "2");
    // Attaching a continuation to a finished task starts no new check, so the count stays at the
    // three calls made in the loop.
    EXPECT_EQ(a.log().Count("CheckAndFixDependenciesAsync"), 3);
}

TEST(SimulatedAnalytics, OperationsSetToRaiseAreRecordedAndRaise) {
    TestWorld w;
    SimulatedAnalytics& a = AnalyticsState();
    a.SetAnalyticsCollectionEnabled(true);
    EXPECT_EQ(a.DefaultApp().Name, "[DEFAULT]");
    EXPECT_TRUE(a.collectionEnabled());
    EXPECT_TRUE(a.defaultAppCreated());
    // Operations are chosen by name, and the same SetAnalyticsCollectionEnabled call that
    // succeeded above raises from here on.
    a.settings.raising = {"LogEvent", "SetAnalyticsCollectionEnabled"};
    EXPECT_THROW(a.LogEvent("Lost"), AnalyticsException);
    EXPECT_THROW(a.SetAnalyticsCollectionEnabled(false), AnalyticsException);
    EXPECT_TRUE(a.collectionEnabled()) << "a raising call changes nothing";
    // The event itself was not recorded, but the call log has the attempt, so a call is logged
    // before it raises. The 2 below is made up of the earlier successful call and the one that
    // raised.
    EXPECT_EQ(a.Count("Lost"), 0);
    EXPECT_EQ(a.log().Count("LogEvent", "Lost"), 1);
    EXPECT_EQ(a.log().Count("SetAnalyticsCollectionEnabled"), 2);
}

TEST(SimulatedAdRevenue, RecordsEachReport) {
    TestWorld w;
    AdRevenue::Service().ReportAdRevenue("Net", AdRevenueMediationType::MediationNetwork, 0.5,
                                         "USD", {{"ad_unit", "u"}});
    // Stops the test if the report is not there, since the next line indexes the first element.
    // The report goes in through the service interface and is read back from the simulated state.
    ASSERT_EQ(AdRevenueState().reports().size(), 1u);
    EXPECT_EQ(AdRevenueState().reports()[0].extra.at("ad_unit"), "u");
}

}  // namespace
