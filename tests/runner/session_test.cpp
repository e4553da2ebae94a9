// Whole sessions under bad input: what they print, where, and the exit code they end with.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "platform/files/files.hpp"
#include "runner.hpp"
#include "support/test_world.hpp"

using testing_support::TempDir;

namespace {

// The exit code and both streams as text. Play copies them while its runner still exists, so
// anything a runner might print while being destroyed would not be in here.
struct Session {
    int code = 0;
    std::string out, err;
};

// Plays `script` on `data` with the session's output and its script errors kept apart.
Session Play(const std::string& script, const std::filesystem::path& data, bool typed = false,
             const std::string& scene = "") {
    runner::Options o;
    o.data = data;
    o.echo = false;
    o.scene = scene;
    std::ostringstream out, err;
    std::istringstream in(script);
    // Passing a second stream sends script errors there, so a test can also check that they are
    // absent from the normal output.
    runner::Runner r(o, out, &err);
    Session s;
    s.code = r.Play(in, "test", typed);
    s.out = out.str();
    s.err = err.str();
    return s;
}

// Plain substring search, case and spaces included. An empty `part` is found in every text, and a
// null pointer must not be passed, because it would be turned into a std::string.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(RunnerSession, ATapArgumentMustSuitTheBoundOperation) {
    struct Case {
        const char* arg;
        int code;
        const char* err;
    };
    const Case cases[] = {
        {"abc", runner::kUsageError,
         "tap OnPress_ModeSelect: OnPress_ModeSelect takes a whole "
         "number, not \"abc\""},
        {"1.5", runner::kUsageError, "takes a whole number, not \"1.5\""},
        {"2", runner::kRan, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        TempDir dir;
        Session s = Play(std::string("tap OnPress_Play\ntap OnPress_ModeSelect ") + c.arg +
                             "\nexpect pref SelectedMode 2\n",
                         dir.path(), false, "MainMenu");
        EXPECT_EQ(s.code, c.code) << s.out << s.err;
        // The good argument has a null message. The guard keeps that null from reaching Has.
        if (c.err) {
            EXPECT_TRUE(Has(s.err, "error at line 2: ")) << s.err;
            EXPECT_TRUE(Has(s.err, c.err)) << s.err;
        }
    }
}

TEST(RunnerSession, QuotesAreOptionalAndATapNameMayHaveSpaces) {
    TempDir dir;
    // The level's save-and-exit button is named with spaces; the line's first word names no
    // button, so the whole line does.
    Session s = Play(
        "tap PauseGame\n"
        "tap Save and Exit\n"
        "expect log \"save.xml\"\n"
        "wait 1\n"
        "expect scene \"MainMenu\"\n"
        "expect pref SceneName \"MainMenu\"\n"
        "expect active \"ModeSelection\"\n"
        "expect event \"On_Press_Home_Escape\"\n"
        "expect text cashText \"0\"\n"
        "tap \"OnPress_ModeSelect\" \"2\"\n"
        "expect pref SelectedMode 2\n",
        dir.path(), false, "School Env");
    EXPECT_EQ(s.code, runner::kRan) << s.out << s.err;
    // A name that no button has is still reported by its first word.
    Session none = Play("tap No such button\n", dir.path(), false, "MainMenu");
    // The unknown button counts as a failed expectation and not as a usage error: the line is well
    // formed, but the scene has no such button. The session can reuse `dir` because Play destroyed
    // the first runner before it returned.
    EXPECT_EQ(none.code, runner::kExpectFailed);
    EXPECT_TRUE(Has(none.out, "expected a pressable button \"No\"")) << none.out;
}

TEST(RunnerSession, AnElementHiddenByDisablingItsImageIsInactiveToAScript) {
    // The level shows its crouch icons and drop button by enabling their images, on objects
    // that stay active.
    struct Case {
        const char* lines;
        int code;
        const char* found;
    };
    // The line break that ends "found: it is active\n" is part of the check. Without it the text
    // would also match the longer answer "it is active, but its image or text is disabled", and
    // the two reasons could not be told apart.
    const Case cases[] = {
        {"expect inactive DropButton\nexpect active imageStand\nexpect inactive imageCrouch\n",
         runner::kRan, nullptr},
        {"press Crouch\nexpect inactive imageStand\nexpect active imageCrouch\n", runner::kRan,
         nullptr},
        {"expect active DropButton\n", runner::kExpectFailed,
         "found: it is active, but its image or text is disabled"},
        {"expect inactive imageStand\n", runner::kExpectFailed, "found: it is active\n"},
        {"expect active NoSuchObject\n", runner::kExpectFailed, "found: no object of that name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TempDir dir;
        // The enemy is switched off and a second passes before the lines under test, so every row
        // starts from the same settled level without her.
        Session s = Play(std::string("deactivate enemy\nwait 1\n") + c.lines, dir.path(), false,
                         "School Env");
        EXPECT_EQ(s.code, c.code) << s.out << s.err;
        if (c.found) {
            EXPECT_TRUE(Has(s.out, c.found)) << s.out;
        }
    }
}

TEST(RunnerSession, AWaitThatReachesADueSceneLoadEndsInTheNewScene) {
    struct Case {
        const char* lines;
        const char* scene;
    };
    // The rows stand on both sides of the due time. A wait of 8 reaches the 8 s load and 7.9 does
    // not, while 4 and 4 add up to it. After the mode tap the load is already due, yet neither the
    // tap nor a wait of 0 carries it out; 0.01 s does.
    const Case cases[] = {
        // The splash loads the menu 8 s after the accept; the shop's select, the cutscenes 2 s
        // after the press.
        {"tap AcceptPrivicy\nwait 8\n", "MainMenu"},
        {"tap AcceptPrivicy\nwait 7.9\n", "Splash"},
        {"tap AcceptPrivicy\nwait 4\nwait 4\n", "MainMenu"},
        {"tap AcceptPrivicy\nwait 8.5\ntap OnPress_Play\ntap OnPress_ModeSelect 1\n", "MainMenu"},
        {"tap AcceptPrivicy\nwait 8.5\ntap OnPress_Play\ntap OnPress_ModeSelect 1\nwait 0\n",
         "MainMenu"},
        {"tap AcceptPrivicy\nwait 8.5\ntap OnPress_Play\ntap OnPress_ModeSelect 1\n"
         "wait 0.01\n",
         "Piano Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TempDir dir;
        // No scene is named here, so the session begins at the splash, whose AcceptPrivicy button
        // each row needs first.
        Session s = Play(std::string(c.lines) + "expect scene " + c.scene + "\n", dir.path());
        EXPECT_EQ(s.code, runner::kRan) << s.out << s.err;
    }
}

TEST(RunnerSession, ASceneExpectedRightAfterTheTapThatLoadsItIsSwitchedTo) {
    // The piano mode shows the overlay and loads its scene at once: the overlay is there right
    // after the tap, and the scene expected next is switched to.
    const std::string toPiano =
        "tap AcceptPrivicy\nwait 8.5\ntap OnPress_Play\ntap OnPress_ModeSelect 1\n";
    TempDir dir;
    // The expect on Loading has to come first: it must see the menu with its overlay before the
    // expect on the scene lets the pending load happen. The scene name holds a space and needs no
    // quotes.
    Session s = Play(toPiano + "expect active Loading\nexpect scene Piano Game\n", dir.path());
    EXPECT_EQ(s.code, runner::kRan) << s.out << s.err;
    // Another scene than the one asked for is not waited for.
    TempDir fresh;
    // The pending load is for the piano scene, so asking for another one must leave the menu in
    // place and report it. A second folder is used because the first session left its preferences
    // in `dir`, and this one has to meet the splash as a fresh install does.
    Session other = Play(toPiano + "expect scene School Env\n", fresh.path());
    EXPECT_EQ(other.code, runner::kExpectFailed);
    EXPECT_TRUE(Has(other.out, "found: scene \"MainMenu\"")) << other.out;
}

TEST(RunnerSession, LinesAfterTheAppQuitAreNamedAsNotPlayed) {
    TempDir dir;
    Session s = Play("tap OnPress_Exit\ntap OnPress_ExitYes\n# gone\nexpect scene Nowhere\n",
                     dir.path(), false, "MainMenu");
    EXPECT_EQ(s.code, runner::kRan) << s.out << s.err;
    EXPECT_TRUE(Has(s.out,
                    "-- the app quit at line 2; line 4 and the lines after it were not "
                    "played"))
        << s.out;
    // The script's own quit, or a quit on its last line, leaves nothing unplayed.
    Session own = Play("quit\nexpect scene Nowhere\n", dir.path(), false, "MainMenu");
    EXPECT_FALSE(Has(own.out, "-- the app quit")) << own.out;
    Session last = Play("tap OnPress_Exit\ntap OnPress_ExitYes\n", dir.path(), false, "MainMenu");
    EXPECT_FALSE(Has(last.out, "-- the app quit")) << last.out;
}

TEST(RunnerSession, LogLinesOfOneFrameAreExpectedInAnyOrder) {
    TempDir dir;
    // The mediation network's banners and medium rectangle load in one frame, banners first.
    Session s =
        Play("wait 1\nexpect log MRec ad loaded\nexpect log Banner ad loaded\n", dir.path());
    // The rectangle's line is matched first although the banner's was logged before it. Within one
    // frame a match does not use up the earlier lines.
    EXPECT_EQ(s.code, runner::kRan) << s.out << s.err;
    // Once time has passed, only what came after the line last matched counts.
    Session later = Play(
        "wait 1\nexpect log MRec ad loaded\nwait 0.1\nexpect log Banner ad loaded\n", dir.path());
    // The same two expects fail once 0.1 s lies between them: the banner's line was logged before
    // the matched rectangle line, so it is now behind the point where the search begins.
    EXPECT_EQ(later.code, runner::kExpectFailed) << later.out;
}

TEST(RunnerSession, TypedPlayReportsEachMistakeGoesOnAndEndsWithTheWorstCode) {
    TempDir dir;
    Session s = Play("wiat 1\nexpect pref Missing 1\nhelp\nwait 0.1\nexpect scene Splash\n",
                     dir.path(), true);
    EXPECT_EQ(s.code, runner::kUsageError) << "a mistyped line outweighs a failed expect";
    EXPECT_TRUE(Has(s.err, "error at line 1: unknown line \"wiat 1\"")) << s.err;
    EXPECT_FALSE(Has(s.out, "error at line")) << "script errors go to the error stream";
    EXPECT_TRUE(Has(s.out, "FAILED at line 2: expected pref Missing = 1")) << s.out;
    // The expected help is taken from the runner itself, so a new kind of line needs no change
    // here.
    EXPECT_TRUE(Has(s.out, runner::ScriptLinesText())) << "help lists the lines";
    EXPECT_TRUE(Has(s.out, "== session end: scene \"Splash\"")) << "the session went on";
    // A script, unlike typed play, ends at its first error.
    Session script = Play("wiat 1\nwait 0.1\n", dir.path());
    EXPECT_EQ(script.code, runner::kUsageError);
    EXPECT_FALSE(Has(script.out, "== session end"));
}

TEST(RunnerSession, ScriptTextIsReadWithinBoundsAndAByteOrderMarkIsSkipped) {
    TempDir dir;
    // The escape \xBF ends at the "w" because that is no hexadecimal digit. A script beginning
    // with a letter from a to f would be swallowed into the escape and would need a split literal.
    Session marked = Play("\xEF\xBB\xBFwait 0.1\nexpect scene Splash\n", dir.path());
    EXPECT_EQ(marked.code, runner::kRan) << marked.err;
    // The second line is 70002 bytes, over the limit of 65536. It is a comment, so the limit has
    // to apply while reading, before the line's meaning is known.
    Session longLine = Play("wait 0.1\n# " + std::string(70000, 'x') + "\n", dir.path());
    EXPECT_EQ(longLine.code, runner::kUsageError);
    EXPECT_TRUE(Has(longLine.err, "error in test: line 2 is longer than 65536 bytes"))
        << longLine.err;
    // A device that never ends is no script.
    runner::Options o;
    o.data = dir.path();
    std::ostringstream out, err;
    std::ifstream zero("/dev/zero", std::ios::binary);
    runner::Runner r(o, out, &err);
    EXPECT_EQ(r.Play(zero, "/dev/zero"), runner::kUsageError);
    EXPECT_TRUE(Has(err.str(), "line 1 is longer than 65536 bytes")) << err.str();
}

TEST(RunnerSession, WhatTheRunLoggedWhileStartingIsPrinted) {
    TempDir dir;
    { std::ofstream(dir.path() / "prefs.xml") << "<prefs"; }
    // The file holds an unfinished tag and was closed by the braces around its stream, so its
    // bytes are on disk before the runner reads them. The session still plays to the end; the
    // problem is reported in the output and does not change the code.
    Session s = Play("wait 0.1\n", dir.path());
    EXPECT_EQ(s.code, runner::kRan);
    EXPECT_TRUE(Has(s.out, "error: The preference file " + (dir.path() / "prefs.xml").string() +
                               " could not be read"))
        << s.out;
}

TEST(RunnerSession, ADataFolderThatCannotServeIsRefusedAtTheStart) {
    TempDir dir;
    const auto file = dir.path() / "a-file";
    { std::ofstream(file) << "x"; }
    const auto held = dir.path() / "held";
    std::string error;
    // The lock must live until the loop is over, since the third case relies on the folder still
    // being held. Holder and session share one process, so the refusal has to work within a
    // process too.
    auto lock = platform::DataFolderLock::Acquire(held, error);
    ASSERT_TRUE(lock) << error;
    struct Case {
        std::filesystem::path data;
        std::string err;
    };
    // The second path lies beneath an ordinary file, so no folder can be created there, and it
    // gets the same wording as the file itself.
    const Case cases[] = {
        {file, "game: the data folder " + file.string() + " is not a folder"},
        {file / "below", "game: the data folder " + (file / "below").string() + " is not a folder"},
        {held, "game: the data folder " + held.string() + " is in use by another run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.string());
        Session s = Play("wait 0.1\n", c.data);
        EXPECT_EQ(s.code, runner::kUsageError);
        EXPECT_TRUE(Has(s.err, c.err)) << s.err;
        // A refused session must end before the point where it would store preferences.
        EXPECT_FALSE(Has(s.out, "preferences stored"));
    }
}

TEST(RunnerSession, AWriteThatFailedDuringTheRunEndsWithItsOwnCode) {
    TempDir dir;
    // The preference file is a link to one kept elsewhere: read, but never replaced.
    const auto elsewhere = dir.path() / "elsewhere.xml";
    const std::string kept = "<prefs><pref key=\"Cash\" type=\"int\">5</pref></prefs>";
    { std::ofstream(elsewhere) << kept; }
    const auto data = dir.path() / "data";
    std::filesystem::create_directory(data);
    std::filesystem::create_symlink(elsewhere, data / "prefs.xml");
    // The tap sets gdprok, and the expect finds 1 although saving failed: the value in memory is
    // kept. With no failed expect in the way, the write failure decides the code.
    Session s = Play("tap AcceptPrivicy\nexpect pref gdprok 1\n", data);
    EXPECT_EQ(s.code, runner::kWriteFailed) << s.err;
    EXPECT_TRUE(Has(s.out, "The preferences could not be saved")) << s.out;
    EXPECT_TRUE(Has(s.out, "== preferences (NOT stored")) << s.out;
    // The heading for a failed save reads "== preferences (NOT stored", which does not contain
    // this text, so the two checks cannot both be met by one line.
    EXPECT_FALSE(Has(s.out, "== preferences stored"));
    EXPECT_TRUE(Has(s.err, "write(s) to the data folder failed")) << s.err;
    // The linked file must keep its exact bytes, which shows that the save did not write through
    // the link either.
    EXPECT_EQ(platform::ReadWholeFile(elsewhere), kept);
    // A failed expect still says so first.
    Session both = Play("tap AcceptPrivicy\nexpect pref gdprok 2\n", data);
    EXPECT_EQ(both.code, runner::kExpectFailed);
}

TEST(RunnerSession, TheSummaryLeavesTheAdUnitOutOfAnalyticsEvents) {
    TempDir dir;
    Session s = Play(
        "tap AcceptPrivicy\nwait 8.5\ntap ShowInters3\nwait 0.5\nexpect event "
        "ad_impression\n",
        dir.path());
    // A script that stopped early would have no event in its summary, and the check for the
    // missing ad unit would then pass without proving anything.
    ASSERT_EQ(s.code, runner::kRan) << s.out;
    EXPECT_TRUE(Has(s.out, "  ad_impression")) << s.out;
    EXPECT_FALSE(Has(s.out, "ad_unit_name")) << s.out;
}

TEST(RunnerSession, ASignalEndsTheSessionAndRemovesItsTemporaryFolder) {
    // This has to come before the raise. With the default handling, SIGTERM would end the whole
    // test program.
    runner::InstallStopSignals();
    std::filesystem::path data;
    int code = 0;
    std::ostringstream out, err;
    {
        runner::Options o;  // no --data: a temporary folder of the session's own
        o.echo = false;
        std::istringstream script("wait 10\nwait 10\n");
        runner::Runner r(o, out, &err);
        data = r.dataPath();
        // The signal arrives before the script starts, so the test does not depend on timing: Play
        // finds the stop already requested.
        std::raise(SIGTERM);
        code = r.Play(script, "test");
        // Play returning is not enough to remove the folder. It goes when the runner is destroyed
        // at the end of this block, which is why `data` is declared outside it.
        EXPECT_TRUE(std::filesystem::exists(data));
    }
    // The usual shell convention for a process ended by a signal: 128 + 15 = 143 for SIGTERM.
    EXPECT_EQ(code, 128 + SIGTERM);
    EXPECT_TRUE(Has(out.str(), "-- stopped by signal 15")) << out.str();
    EXPECT_FALSE(std::filesystem::exists(data));
    // Puts the default back, so that a later SIGTERM ends the test program again.
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
