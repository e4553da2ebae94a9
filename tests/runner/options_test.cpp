// The runner's command line: what it takes, what it refuses and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner.hpp"

namespace {

// Runs the option parser on argument lists written in the tests and checks the options it fills in
// or the exact error text it gives. Parse builds the argument array as main would receive it and
// returns all the parser's outputs together, so each check starts from default options. Good
// values are tested in one long line, bad ones one to a case.
struct Parsed {
    bool ok = false;
    bool help = false;
    std::string error;
    runner::Options options;
};

Parsed Parse(std::vector<std::string> args) {
    // The first argument is the program's name, as in main, so the options start at the second.
    args.insert(args.begin(), "game");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change or grow after this. It
    // is taken by value because argv needs writable characters.
    for (auto& a : args)
        argv.push_back(a.data());
    Parsed p;
    p.ok = runner::ParseOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.error,
                                p.help);
    return p;
}

TEST(RunnerOptions, ValuesAreTakenAndSceneNamesKeepTheirSpaces) {
    // A scene name takes the words up to the next option and joins them with a space: "School" and
    // "Env" become "School Env".
    Parsed p = Parse({"--fps", "30", "--screen", "800x600", "--scene", "School", "Env", "--ads",
                      "empty", "--network", "offline", "--quiet"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.fps, 30);
    EXPECT_EQ(p.options.screenWidth, 800);
    EXPECT_EQ(p.options.screenHeight, 600);
    EXPECT_EQ(p.options.scene, "School Env");
    // Extra options are stored under their name without the dashes.
    EXPECT_EQ(p.options.extra.at("ads"), "empty");
    EXPECT_FALSE(p.options.online);
    EXPECT_FALSE(p.options.echo);
    EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(RunnerOptions, BadValuesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Limits are tried just outside: 0 frames a second, 8193 pixels, a latency of 0. "2.5" is
    // refused rather than cut to 2. The "/tmp" rows rely on that folder existing, and show that a
    // folder gets its own reason where a script or configuration file is wanted.
    const Case cases[] = {
        {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000"},
        {{"--fps", "sixty"}, "--fps needs a whole number from 1 to 1000"},
        {{"--screen", "800"}, "--screen needs WIDTHxHEIGHT, each from 1 to 8192"},
        {{"--screen", "0x600"}, "--screen needs WIDTHxHEIGHT, each from 1 to 8192"},
        // The snapshot renders the whole screen.
        {{"--screen", "100000x100000"}, "--screen needs WIDTHxHEIGHT, each from 1 to 8192"},
        {{"--screen", "8193x600"}, "--screen needs WIDTHxHEIGHT, each from 1 to 8192"},
        {{"--settings", "/no/such/file"}, "--settings: /no/such/file is not a readable file"},
        {{"--settings", "/tmp"}, "--settings: /tmp is not a readable file"},
        {{"--script", "/tmp"}, "--script: /tmp is a folder, not a script"},
        {{"--remote", "/tmp"}, "--remote: /tmp is a folder, not a configuration file"},
        {{"--network", "maybe"}, "--network needs online or offline"},
        {{"--memory", "-1"}, "--memory needs a number of megabytes"},
        {{"--ads", "some"}, "--ads needs fill, empty or fail"},
        {{"--ad-latency", "0"}, "--ad-latency needs a whole number of frames from 1 to 600"},
        {{"--ad-latency", "2.5"}, "--ad-latency needs a whole number of frames from 1 to 600"},
        {{"--ad-revenue", "-0.1"}, "--ad-revenue needs a number of US dollars from 0 to 1000000"},
        // Beyond this the second network's micro-units would not fit their 64 bits.
        {{"--ad-revenue", "1e13"}, "--ad-revenue needs a number of US dollars from 0 to 1000000"},
        {{"--remote", "/no/such/file"}, "--remote: cannot read /no/such/file"},
        {{"--analytics-check", "fail"},
         "--analytics-check needs ok, fail:N (N from 0 to 1000) or status:S"},
        {{"--analytics-check", "fail:-1"},
         "--analytics-check needs ok, fail:N (N from 0 to 1000) or status:S"},
        {{"--analytics-check", "status:two"},
         "--analytics-check needs ok, fail:N (N from 0 to 1000) or status:S"},
        {{"--data"}, "--data needs a value"},
        {{"--frobnicate"}, "unknown argument --frobnicate"},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.args);
        EXPECT_FALSE(p.ok) << c.args[0];
        // The whole text is compared, so a change of wording in the parser must be made here too.
        EXPECT_EQ(p.error, c.error) << c.args[0];
    }
    // The upper limits themselves are accepted: 1000000 dollars, and 8192 pixels each way.
    EXPECT_TRUE(Parse({"--ad-revenue", "1000000"}).ok);
    EXPECT_TRUE(Parse({"--screen", "8192x8192"}).ok);
    // An unknown scene is named, with the scenes the build has.
    Parsed p = Parse({"--scene", "Nowhere", "Land"});
    EXPECT_FALSE(p.ok);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the scene list open.
    EXPECT_EQ(p.error.rfind("--scene: no scene \"Nowhere Land\" in the build; its scenes: "
                            "\"Splash\", \"MainMenu\", ",
                            0),
              0u)
        << p.error;
    EXPECT_NE(p.error.find("\"School Env\""), std::string::npos) << p.error;
    // One valid example of each form that the error text for this option names.
    for (const char* check : {"ok", "fail:3", "status:2"})
        EXPECT_TRUE(Parse({"--analytics-check", check}).ok) << check;
}

}  // namespace
