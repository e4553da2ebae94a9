// The preference helpers shared by the missions and the game.
#include <gtest/gtest.h>

#include "shell/constants.hpp"
#include "support/test_world.hpp"

using game::Constants;
using namespace platform;
using testing_support::TestWorld;

namespace {

TEST(ConstantsTest, ReadsGiveZeroOrEmptyOnAFreshInstall) {
    TestWorld w;
    EXPECT_EQ(Constants::Getprefs(Constants::Cash), 0);
    EXPECT_EQ(Constants::Getprefstring("NeverWritten"), "");
    // Compares the characters, since the key is a C string and comparing pointers would say
    // nothing about its text.
    EXPECT_STREQ(Constants::CurrentTutorialNum, "CurrentTutorialNum");
}

TEST(ConstantsTest, BoolPrefIsTrueOnlyForExactlyOne) {
    TestWorld w;
    struct Case {
        int stored;
        bool expected;
    };
    // The rows share one world, and each write replaces the value before it. A stored 2 or -1
    // reads as false, so the test is for equality with 1 and not for "not zero".
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        Constants::SetPref("flag", c.stored);
        EXPECT_EQ(Constants::GetBoolpref("flag"), c.expected) << c.stored;
    }
    Constants::DeletePref("flag");
    EXPECT_FALSE(Constants::GetBoolpref("flag"));
    EXPECT_TRUE(Constants::SetBoolpref("flag", true));
    EXPECT_EQ(Constants::Getprefs("flag"), 1);
    // The result tells whether the write worked, not which value was stored, so storing false also
    // returns true.
    EXPECT_TRUE(Constants::SetBoolpref("flag", false));
    EXPECT_EQ(Constants::Getprefs("flag"), 0);
}

TEST(ConstantsTest, NoClampingAndDeleteRestoresTheDefault) {
    TestWorld w;
    Constants::SetPref(Constants::Cash, -5);
    EXPECT_EQ(Constants::Getprefs(Constants::Cash), -5);
    Constants::DeletePref(Constants::Cash);
    EXPECT_EQ(Constants::Getprefs(Constants::Cash), 0);
    Constants::SetPrefstring("SceneName", "School Env");
    EXPECT_EQ(Constants::Getprefstring("SceneName"), "School Env");
}

TEST(ConstantsTest, FailingStoreMakesSetBoolprefReturnFalseAndOthersRaise) {
    TestWorld w;
    Constants::SetPref("flag", 1);
    // The 1 has to be stored before writes begin to fail, or there would be no earlier value to
    // keep.
    w.app().prefs().SetFailWrites(true);
    EXPECT_FALSE(Constants::SetBoolpref("flag", false));
    EXPECT_EQ(Constants::Getprefs("flag"), 1) << "the previous value stays";
    // SetPref lets the store's exception through, while SetBoolpref turns the same failure into
    // false.
    EXPECT_THROW(Constants::SetPref("flag", 3), PlayerPrefsException);
}

}  // namespace
