// Script lines with odd numbers: refused with the line's reason, never turned into a number of
// frames that cannot be.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "runner.hpp"
#include "support/test_world.hpp"

namespace {

runner::Options Quiet(const std::filesystem::path& data) {
    runner::Options o;
    o.data = data;
    o.echo = false;
    return o;
}

TEST(RunnerScript, SecondsBecomeFramesWithinRange) {
    testing_support::TempDir dir;
    std::ostringstream out;
    runner::Runner r(Quiet(dir.path()), out);
    const std::pair<float, int> cases[] = {
        {1, 60}, {0.5f, 30}, {0, 0}, {-1, 0}, {NAN, 0}, {1e30f, INT_MAX}, {INFINITY, INT_MAX},
    };
    for (auto [seconds, frames] : cases)
        EXPECT_EQ(r.FramesFor(seconds), frames) << seconds;
}

TEST(RunnerScript, ASecondSessionStartsANewRunOnTheSameData) {
    testing_support::TempDir dir;
    std::ostringstream out;
    runner::Runner r(Quiet(dir.path()), out);
    std::istringstream first("wait 0.1"), second("expect pref NoSuchKey 1");
    EXPECT_EQ(r.Play(first, "first"), runner::kRan);
    EXPECT_EQ(r.Play(second, "second"), runner::kExpectFailed);
    EXPECT_NE(out.str().find("the key is not stored"), std::string::npos) << out.str();
}

// Plays a one-line session in a fresh data folder; the exit code and what was printed.
std::pair<int, std::string> PlayLine(const std::string& line) {
    testing_support::TempDir dir;
    std::ostringstream out;
    std::istringstream script(line);
    runner::Runner r(Quiet(dir.path()), out);
    int code = r.Play(script, "test");
    return {code, out.str()};
}

TEST(RunnerScript, MalformedLinesAreUsageErrorsWithTheReason) {
    const std::pair<const char*, const char*> cases[] = {
        // Numbers that are no numbers never become frames.
        {"wait nan", "wait needs a number of seconds"},
        {"wait inf", "wait needs a number of seconds"},
        {"wait -1", "wait needs a number of seconds"},
        {"move nan 0 1", "move needs X Y [Z] SECONDS"},
        {"move 0 1 inf", "move needs X Y [Z] SECONDS"},
        {"move 0 1 0 0 2", "move needs X Y [Z] SECONDS"},
        {"move 0 1 1 -2", "move needs X Y [Z] SECONDS"},
        {"load", "load needs a scene name"},
        {"load Nowhere", "load: no scene \"Nowhere\" in the build"},
        {"expect transform Drone", "expect transform needs NAME position|scale|rotation X Y Z"},
        {"expect transform Drone size 1 1 1",
         "expect transform needs NAME position|scale|rotation X Y Z"},
        {"expect transform Drone scale 1 nan 1",
         "expect transform needs NAME position|scale|rotation X Y Z"},
        {"drag 0 0 10 10 nan", "drag needs X1 Y1 X2 Y2 SECONDS"},
        {"expect timescale inf", "expect timescale needs a number"},
        // Numbers beyond what a line may ask: hours of stepping, points no screen has, axes
        // no joystick or swipe gives.
        {"wait 1e38", "wait needs a number of seconds from 0 to 86400 (a day)"},
        {"wait 86400.5", "wait needs a number of seconds from 0 to 86400 (a day)"},
        {"move 0 1 100000", "move needs X Y [Z] SECONDS (axes from -1 to 1, at most 86400 s)"},
        {"move 2 0 1", "move needs X Y [Z] SECONDS (axes from -1 to 1, at most 86400 s)"},
        {"move 0 0 -3 1", "move needs X Y [Z] SECONDS (axes from -1 to 1, at most 86400 s)"},
        {"look 1e6 0", "look needs DX DY (each from -1000 to 1000)"},
        {"click 1e38 1e38", "click needs X Y (screen pixels, within 100 screens of the screen)"},
        {"click 0 -108001", "click needs X Y (screen pixels, within 100 screens of the screen)"},
        {"drag 700 400 1e38 1e38 0.1", "drag needs X1 Y1 X2 Y2 SECONDS (screen pixels within"},
        {"drag 700 400 1100 600 1e9", "drag needs X1 Y1 X2 Y2 SECONDS (screen pixels within"},
        // An expectation missing its arguments, or one that does not exist.
        {"expect text", "expect text needs an object name and a text"},
        {"expect pref", "expect pref needs a key and a value"},
        {"expect pref Cash", "expect pref needs a key and a value"},
        {"expect no log", "expect no log needs a text"},
        {"expect no sound", "expect no sound needs a clip name"},
        {"expect colour Red",
         "unknown expectation \"colour\"; known: scene, active, inactive, shown, hidden, text, "
         "pref, timescale, log, no log, event, sound, no sound, transform, calls"},
        {"expect calls radio Load 1",
         "expect calls knows mediation, adnetwork and analytics, not \"radio\""},
        {"expect calls mediation Load -1", "expect calls needs mediation, adnetwork or analytics"},
        {"expect calls mediation Load 1 more",
         "expect calls needs mediation, adnetwork or analytics"},
        {"expect no text", "unknown expectation \"no\""},
        {"expect", "unknown expectation \"\""},
        {"jump 3", "unknown line \"jump 3\" in test (\"help\" lists the lines)"},
    };
    for (auto [line, why] : cases) {
        auto [code, out] = PlayLine(line);
        EXPECT_EQ(code, runner::kUsageError) << line;
        EXPECT_NE(out.find("error at line 1: " + std::string(why)), std::string::npos)
            << line << "\n"
            << out;
    }
}

TEST(RunnerScript, ASoundIsExpectedOncePerPlaySinceTheLastMatchedOne) {
    testing_support::TempDir dir;
    std::ostringstream out;
    runner::Options o = Quiet(dir.path());
    o.scene = "School Env";  // its danger music starts with the level, and only then
    runner::Runner r(o, out);
    // The mother is set aside, so her footsteps are not the sounds heard since.
    std::istringstream once(
        "deactivate enemy\nexpect sound DangerMusic\nwait 1\nexpect sound DangerMusic");
    EXPECT_EQ(r.Play(once, "test"), runner::kExpectFailed);
    EXPECT_NE(out.str().find("line 4"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("no sounds since the last matched one"), std::string::npos)
        << out.str();
    // A sound that never played names what did.
    std::istringstream other("expect sound NoSuchClip");
    out.str("");
    EXPECT_EQ(r.Play(other, "test"), runner::kExpectFailed);
    EXPECT_NE(out.str().find("the sound \"NoSuchClip\""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("DangerMusic"), std::string::npos) << out.str();
}

TEST(RunnerScript, NoSoundLooksOnlyPastTheLastMatchedOne) {
    testing_support::TempDir dir;
    std::ostringstream out;
    runner::Options o = Quiet(dir.path());
    o.scene = "School Env";
    runner::Runner r(o, out);
    // The danger music played at the start: once matched, it is behind the mark.
    std::istringstream past(
        "deactivate enemy\nexpect no sound NoSuchClip\nexpect sound DangerMusic\n"
        "expect no sound DangerMusic");
    EXPECT_EQ(r.Play(past, "test"), runner::kRan) << out.str();
    // In a new run, unmatched, it is not.
    std::istringstream unmatched("expect no sound DangerMusic");
    out.str("");
    EXPECT_EQ(r.Play(unmatched, "test"), runner::kExpectFailed);
    EXPECT_NE(out.str().find("no sound \"DangerMusic\" since the last matched one"),
              std::string::npos)
        << out.str();
}

TEST(RunnerScript, RecordsOfOneFrameAreExpectedInAnyOrderEachOnce) {
    // Log lines A B A C, all made before the first expectation looks.
    const std::vector<std::string> records = {"A", "B", "A", "C"};
    runner::SinceMark mark;
    struct Step {
        int64_t frame;
        const char* name;
        size_t found;  // records.size(): none to take
        const char* why;
    };
    const size_t none = records.size();
    const Step steps[] = {
        {1, "C", 3, "the last record, skipping those before it"},
        {1, "A", 0, "in the same frame, one of the records skipped"},
        {1, "B", 1, "and another"},
        {1, "A", 2, "the second A, not the first again"},
        {1, "A", none, "every A is taken"},
        {2, "B", none, "a later frame looks only after the last record taken"},
    };
    for (const Step& s : steps) {
        size_t got =
            mark.Take(records.size(), s.frame, [&](size_t i) { return records[i] == s.name; });
        EXPECT_EQ(got, s.found) << s.name << " in frame " << s.frame << ": " << s.why;
    }
    // In a new frame, what was skipped over before the last record taken stays skipped.
    runner::SinceMark late;
    EXPECT_EQ(late.Take(records.size(), 1, [&](size_t i) { return records[i] == "C"; }), 3u);
    EXPECT_EQ(late.Take(records.size(), 2, [&](size_t i) { return records[i] == "B"; }), none);
}

TEST(RunnerScript, ExpectCallsCountsEveryCallOfTheOperationSoFar) {
    // The ad system starts once the remote settings have been fetched, and analytics collection
    // is on, within the first second.
    auto [code, out] = PlayLine(
        "expect calls mediation InitializeSdk 0\n"
        "wait 1\n"
        "expect calls mediation InitializeSdk 1\n"
        "expect calls adnetwork Initialize 1\n"
        "expect calls analytics SetAnalyticsCollectionEnabled 1\n"
        "expect calls mediation InitializeSdk 2\n");
    EXPECT_EQ(code, runner::kExpectFailed) << out;
    EXPECT_NE(out.find("FAILED at line 6: expected 2 calls of mediation InitializeSdk\n  found: "
                       "1; calls made: SetHasUserConsent x1"),
              std::string::npos)
        << out;
}

TEST(RunnerScript, EveryExpectationInTheTableIsReachedByItsNameAndListedInTheHelp) {
    const std::string help = runner::UsageText();
    for (const runner::Expectation& e : runner::Expectations()) {
        SCOPED_TRACE(e.name);
        // Given no arguments, each one's own check answers: its name reached it, words and all.
        auto [code, out] = PlayLine("expect " + e.name);
        EXPECT_EQ(code, runner::kUsageError);
        EXPECT_NE(out.find("error at line 1: expect " + e.name + " needs"), std::string::npos)
            << out;
        EXPECT_NE(help.find("  expect " + e.name + " " + e.usage), std::string::npos);
    }
}

}  // namespace
