// The analytics start-up: the dependency check on a worker, its retries, the collection
// switch, the guarded event and the two paid-impression trackers.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/firebase_manager.hpp"
#include "platform/services/analytics.hpp"
#include "scenes/builder.hpp"
#include "support/test_world.hpp"

using namespace platform;
using game::FirebaseManager;
using testing_support::TestWorld;

namespace {

/// One run with a kept analytics manager whose check answers as `settings` say.
struct AnalyticsWorld {
    explicit AnalyticsWorld(SimulatedAnalytics::Settings settings = {}) {
        // The settings are in place before the fixture creates the manager, so even its first
        // check answers by them.
        AnalyticsState().settings = std::move(settings);
        w.LoadFixture([this](Scene&) {
            manager = scenes::NewObject("FirebaseManager")->AddComponent<FirebaseManager>();
        });
    }
    SimulatedAnalytics& analytics() { return AnalyticsState(); }
    // The frame of each dependency check, in call order. The size tells how many checks went out,
    // and the difference of two neighbours how long the manager waited between them.
    std::vector<uint64_t> CheckFrames() {
        std::vector<uint64_t> frames;
        for (const auto& c : analytics().log().calls())
            if (c.operation == "CheckAndFixDependenciesAsync") frames.push_back(c.frame);
        return frames;
    }
    // Declared before manager, so on destruction the reference goes first and the world after it.
    TestWorld w;
    Ref<FirebaseManager> manager;
};

// The first `failures` checks fail and the next one answers with `status`, where 0 is Available.
// Check(3) thus fails three times and succeeds on the fourth call.
SimulatedAnalytics::Settings Check(int failures, int32_t status = 0) {
    SimulatedAnalytics::Settings s;
    s.failures = failures;
    s.status = status;
    return s;
}

TEST(FirebaseStart, AFailingCheckIsRetriedThreeSecondsAfterEachFailureUntilItAnswers) {
    AnalyticsWorld a(Check(3));
    const int latency = a.analytics().settings.latencyFrames;
    // Three waits of 3 s make 9 s, and the latency of four checks comes on top. The rest of the 12
    // s is there to expose a fifth check, which must not happen after the answer.
    a.w.RunFor(12.0f);
    std::vector<uint64_t> checks = a.CheckFrames();
    ASSERT_EQ(checks.size(), 4u);
    // At 60 frames a second the 3 s are 180 frames. The wait starts when the failure arrives and
    // not when the check is sent, so the gap between two calls holds the latency as well.
    for (size_t i = 1; i < checks.size(); ++i)
        EXPECT_EQ(checks[i] - checks[i - 1], static_cast<uint64_t>(latency + 180))
            << "retry " << i << ": the check's latency, then 3 s";
    EXPECT_EQ(a.manager->dependencyStatus.load(), DependencyStatus::Available);
    // Exactly one call in spite of four checks: a failed check must not touch the collection
    // switch.
    EXPECT_EQ(a.analytics().log().Count("SetAnalyticsCollectionEnabled", "true"), 1);
    EXPECT_EQ(a.analytics().log().Count("DefaultApp"), 1);
    EXPECT_TRUE(a.analytics().collectionEnabled());
    EXPECT_TRUE(a.analytics().defaultAppCreated());
}

TEST(FirebaseStart, AStatusCheckIsStoredAndNeverRetried) {
    struct Case {
        int32_t status;
        bool collecting;
        int probesSent;
    };
    const Case cases[] = {{DependencyStatus::Available, true, 1},
                          {DependencyStatus::UnavailableInvalid, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        AnalyticsWorld a(Check(0, c.status));
        EXPECT_EQ(a.manager->dependencyStatus.load(), DependencyStatus::UnavailableOther)
            << "until the check answers";
        // Ten seconds would hold three retry waits. One check at the end shows that an answer,
        // even an unfavourable one, closes the matter; only a check that fails outright is
        // repeated.
        a.w.RunFor(10.0f);
        EXPECT_EQ(a.CheckFrames().size(), 1u);
        EXPECT_EQ(a.manager->dependencyStatus.load(), c.status);
        EXPECT_EQ(a.analytics().collectionEnabled(), c.collecting);
        // LogEvent is guarded by the stored status, so the probe arrives in the Available row and
        // is dropped in the other.
        a.manager->LogEvent("Probe");
        EXPECT_EQ(a.analytics().Count("Probe"), c.probesSent);
    }
}

TEST(FirebaseStart, ASecondManagerDestroysItselfAndTheFirstKeepsItsStatus) {
    AnalyticsWorld a(Check(0));
    a.w.RunFor(1.0f);
    // The first manager must have its answer before the copy appears, or the unchanged status
    // checked at the end would prove nothing.
    ASSERT_EQ(a.manager->dependencyStatus.load(), 0);
    a.w.LoadFixture([](Scene&) { scenes::NewObject("Copy")->AddComponent<FirebaseManager>(); },
                    "Later");
    a.w.RunFor(1.0f);
    EXPECT_EQ(testing_support::FindAny("Copy"), nullptr);
    // The first manager comes from the earlier scene, so this also checks that it survived the
    // load of "Later".
    ASSERT_TRUE(a.manager);
    EXPECT_EQ(FirebaseManager::instance.get(), a.manager.get());
    EXPECT_EQ(a.manager->dependencyStatus.load(), 0);
    EXPECT_EQ(a.CheckFrames().size(), 1u) << "the copy never starts a check";
}

TEST(FirebaseStart, ServiceFailuresNeverReachTheGame) {
    SimulatedAnalytics::Settings s = Check(0);
    s.raising = {"SetAnalyticsCollectionEnabled", "LogEvent"};
    AnalyticsWorld a(s);
    a.w.RunFor(1.0f);
    EXPECT_EQ(a.manager->dependencyStatus.load(), 0) << "stored before the switch failed";
    EXPECT_FALSE(a.analytics().collectionEnabled());
    // The default app is requested after the switch, so the error raised there skips it. The
    // status was written earlier and stays valid.
    EXPECT_EQ(a.analytics().log().Count("DefaultApp"), 0);
    a.manager->LogEvent("Probe");
    MediationAdInfo impression;
    // A network other than the excluded one, so the tracker goes all the way to the raising
    // service call.
    impression.NetworkName = "Demand";
    a.manager->FireBaseTrackMaxAdImpression(impression);
    // The probe and the impression both reached the service and both raised there. The errors stop
    // inside the manager, and no event is recorded.
    EXPECT_EQ(a.analytics().log().Count("LogEvent"), 2);
    EXPECT_TRUE(a.analytics().events().empty());
}

TEST(FirebaseStart, ARunEndingMidCheckLeavesNothingBehind) {
    enum class When { CheckPending, RetryPending, ManagerGoneBeforeTheRetry };
    for (When when : {When::CheckPending, When::RetryPending, When::ManagerGoneBeforeTheRetry}) {
        SCOPED_TRACE(static_cast<int>(when));
        // One failure followed by a good answer, so that there is a retry to interrupt.
        AnalyticsWorld a(Check(1));
        // One step leaves the check unanswered. One second is past its failure but still inside
        // the 3 s wait, so the retry is pending.
        if (when == When::CheckPending) {
            a.w.Step();
        } else {
            a.w.RunFor(1.0f);
            ASSERT_EQ(a.CheckFrames().size(), 1u);
        }
        if (when == When::ManagerGoneBeforeTheRetry) {
            Object::Destroy(a.manager->gameObject());
            // Four seconds carry the run past the end of the 3 s wait, so the retry falls due
            // while the manager is already gone.
            a.w.RunFor(4.0f);
            EXPECT_EQ(a.CheckFrames().size(), 1u) << "the retry finds no manager";
        }
        // Called by hand so that the world closes inside the case under test. Nothing is checked
        // afterwards: the case passes when the shutdown returns.
        a.w.Shutdown();
    }
}

/// Reads the status on the main thread, through the guarded event, while the check's
/// continuation may be writing it on a worker.
class StatusReader : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(StatusReader)
    Ref<FirebaseManager> manager;
    bool sawAvailable = false;
    void Update() override {
        // Spins within one Update so that many reads can overlap the worker's write; one read per
        // frame would rarely meet it. The 200 ms of real time keep a late answer from hanging the
        // frame, and the next Update carries on until Available has been seen.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (manager && !sawAvailable && std::chrono::steady_clock::now() < until) {
            manager->LogEvent("Reader");
            sawAvailable = manager->dependencyStatus.load() == DependencyStatus::Available;
        }
    }
};

TEST(FirebaseStart, TheStatusWrittenOnAWorkerIsReadSafelyOnTheMainThread) {
    AnalyticsWorld a(Check(0));
    Ref<StatusReader> reader;
    // The reader is added without running the world for any time first, so it can be at work
    // before the check's answer arrives.
    a.w.LoadFixture(
        [&](Scene&) {
            reader = scenes::NewObject("Reader")->AddComponent<StatusReader>();
            reader->manager = a.manager;
        },
        "Reading");
    a.w.RunFor(1.0f);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->sawAvailable);
    EXPECT_EQ(a.manager->dependencyStatus.load(), DependencyStatus::Available);
}

TEST(FirebaseTrackers, TheMediationTrackerSendsSixParametersExceptForTheExcludedNetwork) {
    struct Case {
        const char* network;
        const char* unit;
        bool sent;
        const char* unitSent;
    };
    // The "google admob" and "Google AdMob2" rows pin down the comparison: letter case is ignored,
    // but the whole name has to match. An empty name or unit is sent as "unknown" and does not
    // stop the event.
    const Case cases[] = {
        {"Demand", "unit-1", true, "unit-1"},
        {"Google AdMob", "unit-1", false, nullptr},
        {"google admob", "unit-1", false, nullptr},
        {"Google AdMob2", "unit-1", true, "unit-1"},
        {"", "", true, "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        // Nothing is run after the construction, when the status still reads UnavailableOther in
        // the status test above. The impression goes out regardless, so this tracker does not
        // share the guard of LogEvent.
        AnalyticsWorld a;
        MediationAdInfo impression;
        impression.NetworkName = c.network;
        impression.AdUnitIdentifier = c.unit;
        impression.AdFormat = "INTER";
        impression.Revenue = 0.02;
        a.manager->FireBaseTrackMaxAdImpression(impression);
        ASSERT_EQ(a.analytics().Count("ad_impression"), c.sent ? 1 : 0);
        if (!c.sent) continue;
        const AnalyticsEvent& e = a.analytics().events().back();
        std::vector<std::string> names;
        for (const auto& p : e.parameters)
            names.push_back(p.name);
        // The order is checked along with the names, because the value checks below pick
        // parameters by position.
        EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                                   "ad_format", "currency", "value"}));
        EXPECT_EQ(std::get<std::string>(e.parameters[0].value), "AppLovin");
        EXPECT_EQ(std::get<std::string>(e.parameters[1].value), *c.network ? c.network : "unknown");
        EXPECT_EQ(std::get<std::string>(e.parameters[2].value), c.unitSent);
        EXPECT_EQ(std::get<std::string>(e.parameters[4].value), "USD");
        EXPECT_DOUBLE_EQ(std::get<double>(e.parameters[5].value), 0.02);
    }
}

TEST(FirebaseTrackers, TheSecondNetworkTrackerPreparesMicroUnitsAsAValueAndSendsNothing) {
    AnalyticsWorld a;
    AdapterResponseInfo adapter{"Partner"};
    struct Case {
        AdNetworkValue value;
        const AdapterResponseInfo* adapter;
        const char* unit;
        const char* source;
        const char* currency;
        double amount;
    };
    // Amounts come in millionths of the currency: 1500000 becomes 1.5 and 2500 becomes 0.0025. The
    // first row also covers the fallbacks, USD for an empty currency and "unknown" for a null
    // adapter.
    const Case cases[] = {
        {{"", 1500000}, nullptr, "", "unknown", "USD", 1.5},
        {{"EUR", 2500}, &adapter, "unit-2", "Partner", "EUR", 0.0025},
    };
    for (const Case& c : cases) {
        auto p = FirebaseManager::AdmobImpressionParameters(c.value, c.adapter, c.unit, "");
        ASSERT_EQ(p.size(), 6u);
        EXPECT_EQ(std::get<std::string>(p[0].value), "AdMob");
        EXPECT_EQ(std::get<std::string>(p[1].value), c.source);
        EXPECT_EQ(std::get<std::string>(p[2].value), *c.unit ? c.unit : "unknown");
        EXPECT_EQ(std::get<std::string>(p[3].value), "unknown");
        EXPECT_EQ(p[4].name, "currency");
        EXPECT_EQ(std::get<std::string>(p[4].value), c.currency);
        EXPECT_EQ(p[5].name, "value");
        EXPECT_DOUBLE_EQ(std::get<double>(p[5].value), c.amount);
        a.manager->FireBaseTrackAdmobAdImpression(c.value, c.adapter, c.unit, "");
    }
    // One world serves both rows, so this zero covers each tracker call made in the loop.
    EXPECT_EQ(a.analytics().log().Count("LogEvent"), 0);
}

}  // namespace
