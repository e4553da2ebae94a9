// The preference store on disk: persistence, damaged files and failed writes.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/files.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

std::string Read(const std::filesystem::path& p) {
    return ReadWholeFile(p).value_or("<missing>");
}

TEST(PrefsTest, ValuesPersistAcrossTwoRunsOnOneDataFolder) {
    TempDir dir;
    {
        TestWorld w(dir.path());
        w.LoadFixture([](Scene&) {});
        PlayerPrefs::SetInt("Cash", -5);
        PlayerPrefs::SetFloat("Volume", 0.3f);
        PlayerPrefs::SetString("SceneName", "School Env <&>");
        w.Step();  // written at the end of the frame
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.xml"));
    }
    TestWorld w(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), -5);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.3f);
    EXPECT_EQ(PlayerPrefs::GetString("SceneName"), "School Env <&>");
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", 7), 7)
        << "a key read as another type gives the default";
    EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
}

TEST(PrefsTest, UnreadableFileIsMovedAsideAndDefaultsApply) {
    TempDir dir;
    { std::ofstream(dir.path() / "prefs.xml") << "<prefs><pref key='Cash' type='int'>12"; }
    TestWorld w(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
    EXPECT_TRUE(w.LogContains("could not be read"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.xml.bad")) << "nothing stored is lost";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.xml"));
}

TEST(PrefsTest, DamagedEntryIsSkippedAndTheOriginalKept) {
    TempDir dir;
    {
        std::ofstream(dir.path() / "prefs.xml")
            << "<prefs><pref key='Cash' type='int'>twelve</pref><pref key='Sound' "
               "type='int'>1</pref></prefs>";
    }
    TestWorld w(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
    EXPECT_NE(Read(dir.path() / "prefs.xml.bad").find("twelve"), std::string::npos);
}

TEST(PrefsTest, FilesSetAsideEarlierAreNeverOverwritten) {
    TempDir dir;
    const auto bad = dir.path() / "prefs.xml.bad";
    { std::ofstream(bad) << "set aside by an earlier run"; }
    // Damaged entries: the copy of the original goes beside the earlier one.
    {
        std::ofstream(dir.path() / "prefs.xml")
            << "<prefs><pref key='Cash' type='int'>x</pref></prefs>";
    }
    {
        TestWorld w(dir.path());
        EXPECT_TRUE(w.LogContains("was kept as " + (dir.path() / "prefs.xml.bad.1").string()));
    }
    // An unreadable file: moved aside beside both.
    { std::ofstream(dir.path() / "prefs.xml") << "<prefs"; }
    { TestWorld w(dir.path()); }
    EXPECT_EQ(Read(bad), "set aside by an earlier run");
    EXPECT_NE(Read(dir.path() / "prefs.xml.bad.1").find("'Cash'"), std::string::npos);
    EXPECT_EQ(Read(dir.path() / "prefs.xml.bad.2"), "<prefs");
}

TEST(PrefsTest, WriteFailingBeforeTheRenameLeavesTheOldFileWhole) {
    TempDir dir;
    TestWorld w(dir.path());
    w.LoadFixture([](Scene&) {});
    PlayerPrefs::SetInt("Cash", 10);
    w.Step();
    std::string before = Read(dir.path() / "prefs.xml");
    fileFaults().failBeforeRename = true;
    PlayerPrefs::SetInt("Cash", 99);
    w.Step();
    EXPECT_EQ(Read(dir.path() / "prefs.xml"), before);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.xml.tmp"));
    EXPECT_TRUE(w.LogContains("could not be saved"));
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 99) << "the value stays in memory";
    fileFaults().failBeforeRename = false;
    PlayerPrefs::Save();
    EXPECT_NE(Read(dir.path() / "prefs.xml").find("99"), std::string::npos);
}

TEST(PrefsTest, FocusLossAndShutdownWriteTheFile) {
    TempDir dir;
    TestWorld w(dir.path());
    w.LoadFixture([](Scene&) {});
    PlayerPrefs::SetInt("gdprok", 1);
    w.app().SetFocus(false);
    EXPECT_NE(Read(dir.path() / "prefs.xml").find("gdprok"), std::string::npos);
    PlayerPrefs::SetInt("Cash", 3);
    w.Shutdown();
    EXPECT_NE(Read(dir.path() / "prefs.xml").find("Cash"), std::string::npos);
}

TEST(PrefsTest, FailingStoreRaisesOnWrite) {
    TestWorld w;
    w.app().prefs().SetFailWrites(true);
    EXPECT_THROW(PlayerPrefs::SetInt("Cash", 1), PlayerPrefsException);
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
}

}  // namespace
