// Script lines about the world of a level: `state` with its objects and agents, `state NAME`,
// `expect near`, `expect position`, `walk` and `deactivate`.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "runner.hpp"
#include "support/test_world.hpp"

namespace {

// One text is enough here: the runner gets no separate error stream, so usage errors are found in
// `out` beside failed expects.
struct Session {
    int code;
    std::string out;
};

// Plays `script` in a scene ("School Env" unless named) in a fresh data folder, or `data`.
Session PlayInLevel(const std::string& script, const std::string& scene = "School Env",
                    const std::filesystem::path& data = {}) {
    // Declared before the runner and so destroyed after it: the folder outlives the session that
    // writes into it. It is also made, but left unused, when the caller names a folder.
    testing_support::TempDir dir;
    runner::Options o;
    o.data = data.empty() ? dir.path() : data;
    o.echo = false;
    o.scene = scene;
    std::ostringstream out;
    std::istringstream in(script);
    runner::Runner r(o, out);
    int code = r.Play(in, "test");
    return {code, out.str()};
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(RunnerWorld, StateListsTheWorldsObjectsAndOneObjectsFields) {
    Session s = PlayInLevel("state\nstate enemy\n");
    ASSERT_EQ(s.code, runner::kRan) << s.out;
    // Indentation and line breaks belong to each fragment, so the check covers the nesting of the
    // listing as well as its values.
    for (const char* line : {"world:\n", "    Floor (0, -0.5, 0) facing 0\n",
                             "    enemySpawnPoint (0, 0, 8) facing 0\n",
                             // on her first leg, to waypoint 1
                             "  enemy (0, 0, 8) facing 358 [agent to (-4, 0, 0), remaining ",
                             "object \"enemy\" in \"School Env\", active, tag Enemy",
                             "  NavMeshAgent\n    speed 1.8\n", "    stoppingDistance 0.5\n",
                             "  Animator\n    state Idle\n", "  Enemy\n    seeDistance 15\n"})
        EXPECT_TRUE(Has(s.out, line)) << line << "\nin:\n" << s.out;
    // The interface is listed as before, and not again among the world's objects.
    EXPECT_TRUE(Has(s.out, "    popupTextBg\n"));
    // An object of the world is printed with its position in brackets after the name. The name
    // followed by a bracket would therefore mean a second listing.
    EXPECT_FALSE(Has(s.out, "popupTextBg ("));
}

// The particle hangs at height 0.1 and the agent stops on the floor below it, 0.1 m away, which
// fits the 0.15 allowed. Without a tolerance a position must match within 0.01 m; the line with
// -2.8 is off by 0.2 and passes through its own 0.25.
TEST(RunnerWorld, AnAgentSentSomewhereWalksThereAndTheExpectationsSeeIt) {
    // From the yard, through the main door's doorway, to the dart corner of the classroom, and
    // back; the mother is set aside so she neither blocks nor follows it.
    Session s = PlayInLevel(
        "deactivate enemy\n"
        "expect inactive enemy\n"
        "walk navTestAgent dartParticle\n"
        "wait 0.5\n"
        "state\n"
        "wait 6\n"
        "expect near navTestAgent dartParticle 0.15\n"
        "expect position navTestAgent -2 0 -3\n"
        "expect position navTestAgent -2 0 -2.8 0.25\n"
        "walk navTestAgent 0 0 -16\n"
        "wait 6\n"
        "expect position navTestAgent 0 0 -16\n");
    EXPECT_EQ(s.code, runner::kRan) << s.out;
    // Comes from the `state` line half a second into the walk, when the agent is still on its way.
    // The target shown is the floor point, with height 0.
    EXPECT_TRUE(Has(s.out, "[agent to (-2, 0, -3), remaining ")) << s.out;
}

TEST(RunnerWorld, SnapshotsAreTheLevelMapInALevelAndTheScreenElsewhere) {
    // Kept by the test itself, because the images are read back after PlayInLevel has returned and
    // its own folder is gone.
    testing_support::TempDir dir;
    Session level =
        PlayInLevel("snapshot nav.png\nsnapshot screen view.png\n", "School Env", dir.path());
    EXPECT_EQ(level.code, runner::kRan) << level.out;
    EXPECT_TRUE(Has(level.out, "nav.png (level map, ")) << level.out;
    EXPECT_TRUE(Has(level.out, "view.png (screen, ")) << level.out;
    std::optional<platform::RgbaImage> map = platform::ReadPng(dir.path() / "nav.png");
    // Stops the test if the image could not be read, since the next line looks inside it.
    ASSERT_TRUE(map);
    EXPECT_GT(map->width(), 400);
    // Here the defaults are the other way round: a bare snapshot gives the screen in the menu, and
    // the word `map` asks for the level map in spite of the scene.
    Session menu =
        PlayInLevel("snapshot menu.png\nsnapshot map plan.png\n", "MainMenu", dir.path());
    EXPECT_EQ(menu.code, runner::kRan) << menu.out;
    EXPECT_TRUE(Has(menu.out, "menu.png (screen, ")) << menu.out;
    EXPECT_TRUE(Has(menu.out, "plan.png (level map, ")) << menu.out;
}

// A line that cannot be understood gives the usage code; one that is well formed but does not hold
// gives the failed-expect code. The first distance can be checked by hand: from (0, 0, -16) to
// (-2, 0.1, -3) the squares are 4 + 0.01 + 169 = 173.01, whose root is 13.153.
TEST(RunnerWorld, WorldLinesThatDoNotHoldOrMakeNoSenseSayWhy) {
    struct Case {
        const char* line;
        int code;
        const char* says;
    } cases[] = {
        {"expect near navTestAgent dartParticle 1", runner::kExpectFailed,
         "expected navTestAgent within 1 m of dartParticle\n  found: 13.153 m: navTestAgent at "
         "(0, 0, -16), dartParticle at (-2, 0.1, -3)"},
        {"expect near navTestAgent nobody 1", runner::kExpectFailed, "no object named \"nobody\""},
        {"expect near navTestAgent dartParticle", runner::kUsageError,
         "expect near needs NAME NAME METRES"},
        {"expect near navTestAgent dartParticle -1", runner::kUsageError,
         "expect near needs NAME NAME METRES"},
        {"expect position navTestAgent 0 0 -15", runner::kExpectFailed,
         "expected navTestAgent at (0, 0, -15) within 0.01 m\n  found: at (0, 0, -16)"},
        {"expect position navTestAgent 6 0", runner::kUsageError,
         "expect position needs NAME X Y Z [TOLERANCE]"},
        {"expect position nobody 6 0 -3", runner::kExpectFailed, "no object of that name"},
        {"walk player 0 0 0", runner::kExpectFailed,
         "a navigation agent on \"player\"\n  found: the object has none"},
        {"walk navTestAgent somewhere", runner::kExpectFailed, "no object of that name"},
        {"walk navTestAgent", runner::kUsageError, "walk needs an object name and a place"},
        {"walk navTestAgent 100 0 100", runner::kExpectFailed,
         "no navigation mesh near either end"},
        {"deactivate", runner::kUsageError, "deactivate needs an object name"},
        {"deactivate nobody", runner::kExpectFailed, "an object \"nobody\""},
        {"state nobody", runner::kExpectFailed, "an object \"nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each row plays in a newly loaded level and a new folder, so the agent always begins at
        // (0, 0, -16), whatever an earlier row did.
        Session s = PlayInLevel(std::string(c.line) + "\n");
        EXPECT_EQ(s.code, c.code);
        EXPECT_TRUE(Has(s.out, c.says)) << s.out;
    }
}

}  // namespace
