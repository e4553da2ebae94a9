// The preference store on disk: persistence, damaged files and failed writes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "platform/files/files.hpp"
#include "platform/math/math.hpp"
#include "support/test_world.hpp"
#include "support/torn_write.hpp"

using namespace platform;
using testing_support::TempDir;
using testing_support::TestWorld;
using testing_support::TornWriteFile;

namespace {

// Runs PlayerPrefs, and the PreferenceStore under it, against real files in a temporary folder.
// Most tests plant or save a prefs.xml, start a TestWorld on the folder, and compare what the game
// reads with what is left on disk. Setting a value changes memory first; the file follows at the
// end of a frame, on Save, on focus loss or at shutdown. Where a folder is used by two worlds in
// turn, a scope ends the first before the second starts. Read gives a marker text for a file it
// cannot read, so a comparison fails with a clear message.
std::string Read(const std::filesystem::path& p) {
    return ReadWholeFile(p).value_or("<missing>");
}

// Binary mode keeps the bytes as given, since a test compares a kept copy with this text. The
// stream is a temporary, so the file is flushed and closed when the statement ends, before a world
// opens it.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A directory iterator gives entries in no fixed order, so the names are sorted to make two
// listings comparable.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PrefsTest, ValuesPersistAcrossTwoRunsOnOneDataFolder) {
    TempDir dir;
    {
        // The first run ends with this scope, so the second world can get the values from the file
        // only.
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

// The store writes its file itself: it must be the text pugixml writes for the same entries,
// so that files read alike whichever wrote them; only a carriage return in a text is written
// as a reference, since read raw it would come back as a line feed.
TEST(PrefsTest, TheFileIsTheTextPugixmlWritesAndReadsBackAsStored) {
    // Holds the 255 byte values from 1 up. Zero is left out because the expected document is built
    // through c_str(), which would cut the text there; the last case covers a NUL by itself.
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    struct Case {
        const char* what;
        std::function<void(PreferenceStore&)> fill;
    };
    // The float 1e-38 lies below the smallest normal float, about 1.18e-38, and 3.4e38 just under
    // the largest, so both ends of the number formatting are tried. The NUL case passes the length
    // 5 explicitly; without it the string would already end after "ab".
    const std::vector<Case> cases = {
        {"an empty store", [](PreferenceStore&) {}},
        {"numbers at their limits",
         [](PreferenceStore& s) {
             s.SetInt("min", std::numeric_limits<int>::min());
             s.SetInt("max", std::numeric_limits<int>::max());
             s.SetFloat("tiny", 1e-38f);
             s.SetFloat("negative", -0.1f);
             s.SetFloat("huge", 3.4e38f);
         }},
        {"an empty text and an empty key",
         [](PreferenceStore& s) {
             s.SetString("empty", "");
             s.SetString("", "no key");
         }},
        {"every byte in a key and a text",
         [&](PreferenceStore& s) { s.SetString(everyByte, everyByte); }},
        {"markup in a text",
         [](PreferenceStore& s) { s.SetString("x", "]]><a b=\"c\">&amp;</a>"); }},
        {"a text ends at a NUL",
         [](PreferenceStore& s) { s.SetString("nul", std::string("ab\0cd", 5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceStore store({});
        c.fill(store);
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("prefs");
        // The expected document takes its entries in the store's own order, because the two texts
        // are compared byte for byte and a different order would fail.
        for (const auto& [key, value] : store.entries()) {
            pugi::xml_node n = root.append_child("pref");
            n.append_attribute("key") = key.c_str();
            if (auto* i = std::get_if<int>(&value)) {
                n.append_attribute("type") = "int";
                n.text() = std::to_string(*i).c_str();
            } else if (auto* f = std::get_if<float>(&value)) {
                n.append_attribute("type") = "float";
                // The same FloatToString the platform offers is used here, as another way of
                // printing the number could give other digits for the same float.
                n.text() = FloatToString(*f).c_str();
            } else {
                n.append_attribute("type") = "string";
                n.text() = std::get<std::string>(value).c_str();
            }
        }
        std::ostringstream saved;
        doc.save(saved, "  ");
        std::string expected;
        for (char ch : saved.str())
            expected += ch == '\r' ? std::string("&#13;") : std::string(1, ch);
        EXPECT_EQ(store.Serialise(), expected);
        // And what is written reads back as what was stored (up to a NUL).
        auto read = PreferenceStore::ParseFile(store.Serialise());
        EXPECT_TRUE(read.unreadable.empty());
        for (const auto& [key, value] : store.entries()) {
            if (key.empty()) continue;  // an entry without a key is damage, as it always was
            auto it = read.values.find(key);
            ASSERT_NE(it, read.values.end()) << key;
            // For a text without a NUL, find gives npos and substr returns the whole of it;
            // "ab\0cd" is expected back as "ab". The other values are compared as variants, so an
            // int that came back as a float would fail too.
            if (auto* text = std::get_if<std::string>(&value))
                EXPECT_EQ(std::get<std::string>(it->second), text->substr(0, text->find('\0')));
            else
                EXPECT_EQ(it->second, value);
        }
    }
}

// The text breaks off inside an element, so nothing in it can be parsed. The file is then moved,
// not copied: prefs.xml is gone afterwards and prefs.xml.bad stands in its place.
TEST(PrefsTest, UnreadableFileIsMovedAsideAndDefaultsApply) {
    TempDir dir;
    { std::ofstream(dir.path() / "prefs.xml") << "<prefs><pref key='Cash' type='int'>12"; }
    TestWorld w(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
    EXPECT_TRUE(w.LogContains("could not be read"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.xml.bad")) << "nothing stored is lost";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.xml"));
}

// Here the document parses and only one value is wrong, so the loss is limited to that entry:
// Sound is still read, and Cash is absent and not merely 0. The kept copy holds the text as it
// was, with "twelve" in it.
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

// The name for a set-aside file is the first free one: .bad is taken from the start, so the
// damaged file is kept as .bad.1 and the unreadable one after it becomes .bad.2. The checks at the
// end read the three of them, to show that none was written over.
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
    // Taken after a good save, so the comparison below shows that the failed one changed not a
    // single byte.
    std::string before = Read(dir.path() / "prefs.xml");
    // The fault stays on until it is cleared further down, so it is the save in the next Step that
    // fails.
    fileFaults().failBeforeRename = true;
    PlayerPrefs::SetInt("Cash", 99);
    w.Step();
    EXPECT_EQ(Read(dir.path() / "prefs.xml"), before);
    // The whole folder is listed, so a leftover temporary shows up whatever its name.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"prefs.xml"})
        << "the temporary is gone";
    EXPECT_TRUE(w.LogContains("could not be saved"));
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 99) << "the value stays in memory";
    fileFaults().failBeforeRename = false;
    // Nothing is set again before this call: Save by itself has to write the 99 still held in
    // memory after the failure.
    PlayerPrefs::Save();
    EXPECT_NE(Read(dir.path() / "prefs.xml").find("99"), std::string::npos);
}

// No frame is run between setting a value and reading the file, so the write can come only from
// the focus loss, and later from the shutdown, not from the end of a frame.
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
    // With this switch the setter itself throws and the key is not stored even in memory. That
    // differs from a save that fails on disk, after which the new value stays readable.
    w.app().prefs().SetFailWrites(true);
    EXPECT_THROW(PlayerPrefs::SetInt("Cash", 1), PlayerPrefsException);
    EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
}

// What the store writes, and what it never writes, read back from a file: anything the next write
// would drop is damage, and a copy of the file is kept before the cleaned one replaces it.
TEST(PrefsTest, DamagedContentIsCopiedAsideOnceAndTheCleanedFileWrittenAtOnce) {
    struct Case {
        const char* name;
        const char* text;
        int cash;      // read back (0: absent)
        bool damaged;  // a copy is kept and the file rewritten
    };
    // Stray text between entries is tolerated, while an unknown element counts as damage even
    // though Cash beside it is still read as 4. A bad value is dropped and not clamped:
    // 99999999999 is beyond the int maximum of 2147483647 and reads as the default 0.
    const Case cases[] = {
        {"an empty root, as the store writes when it holds nothing", "<prefs />", 0, false},
        {"text between the entries", "<prefs>\n  x <pref key='Cash' type='int'>4</pref>\n</prefs>",
         4, false},
        {"an element other than pref in the root",
         "<prefs><pref key='Cash' type='int'>4</pref><note>mine</note></prefs>", 4, true},
        {"an element beside the root", "<prefs><pref key='Cash' type='int'>4</pref></prefs><x/>", 4,
         true},
        {"an entry without a key", "<prefs><pref type='int'>4</pref></prefs>", 0, true},
        {"an unknown type", "<prefs><pref key='Cash' type='bool'>1</pref></prefs>", 0, true},
        {"a float that is no number", "<prefs><pref key='Volume' type='float'>nan</pref></prefs>",
         0, true},
        {"an endless float", "<prefs><pref key='Volume' type='float'>-inf</pref></prefs>", 0, true},
        {"an int out of range", "<prefs><pref key='Cash' type='int'>99999999999</pref></prefs>", 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteText(dir.path() / "prefs.xml", c.text);
        {
            // No value is set and no frame is run in this world, so the cleaned file is written
            // without the game doing anything.
            TestWorld w(dir.path());
            EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.cash);
            EXPECT_FALSE(PlayerPrefs::HasKey("Volume")) << "no damaged float reaches the game";
            EXPECT_EQ(w.LogContains("A copy of the damaged preference file was kept"), c.damaged);
        }
        EXPECT_EQ(std::filesystem::exists(dir.path() / "prefs.xml.bad"), c.damaged);
        if (c.damaged) {
            // The copy must match the planted text exactly, including the parts that the cleaned
            // file leaves out.
            EXPECT_EQ(Read(dir.path() / "prefs.xml.bad"), c.text);
        }
        // The next start finds the cleaned file: no second copy of the same damage.
        TestWorld again(dir.path());
        EXPECT_FALSE(again.LogContains("damaged"));
        // The second start must read the same value as the first: cleaning keeps the good entries
        // and does not bring a dropped one back.
        EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.cash);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.xml.bad.1"));
    }
}

TEST(PrefsTest, AFileThatIsNoRegularFileIsLeftAloneAndNeverReplaced) {
    struct Case {
        const char* name;
        // Puts something other than a plain file at the first path; the second is the folder, for
        // a case that needs another file beside it.
        std::function<void(const std::filesystem::path& prefs, const std::filesystem::path& dir)>
            make;
        bool readable;  // its values are read
    };
    // The kind has to be found out before the path is opened for reading: /dev/zero never comes to
    // an end, and opening a pipe that has no writer would block. The link to a real preference
    // file is the one case whose values are read, yet even that is not written to.
    const Case cases[] = {
        {"a link to a preference file elsewhere",
         [](auto& prefs, auto& dir) {
             WriteText(dir / "elsewhere.xml",
                       "<prefs><pref key='Cash' type='int'>7</pref></prefs>");
             std::filesystem::create_symlink(dir / "elsewhere.xml", prefs);
         },
         true},
        {"a link to a device",
         [](auto& prefs, auto&) { std::filesystem::create_symlink("/dev/zero", prefs); }, false},
        {"a pipe", [](auto& prefs, auto&) { ASSERT_EQ(::mkfifo(prefs.c_str(), 0644), 0); }, false},
        {"a folder", [](auto& prefs, auto&) { std::filesystem::create_directory(prefs); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto prefs = dir.path() / "prefs.xml";
        c.make(prefs, dir.path());
        std::vector<std::string> before = FolderEntries(dir.path());
        // symlink_status looks at the link itself. A status call that follows links would report a
        // regular file both before and after, and so hide a link that had been replaced.
        auto kind = std::filesystem::symlink_status(prefs).type();
        {
            TestWorld w(dir.path());
            w.LoadFixture([](Scene&) {});
            EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.readable ? 7 : 0);
            // This must be checked before the write below. The message of the refused write
            // contains the same words, so afterwards the readable link would match as well.
            EXPECT_EQ(w.LogContains("is not a regular file"), !c.readable);
            PlayerPrefs::SetInt("Cash", 8);
            w.Step();
            EXPECT_TRUE(w.LogContains("it is not a regular file"));
            // One value set and one frame run give exactly one failed write.
            EXPECT_EQ(w.app().failedWrites(), 1);
        }
        EXPECT_EQ(std::filesystem::symlink_status(prefs).type(), kind);
        EXPECT_EQ(FolderEntries(dir.path()), before) << "nothing moved, replaced or left behind";
        // The target of the link still holds 7, so the 8 was not written through the link either.
        if (c.readable) {
            EXPECT_NE(Read(dir.path() / "elsewhere.xml").find(">7<"), std::string::npos);
        }
    }
}

// Writers in several processes, killed at random: the file is always one whole version, never
// torn, and a fresh run reads every key of it.
TornWriteFile PrefsFile() {
    // A static constant can be used in both lambdas without a capture, which matters because they
    // outlive this call. The last test repeats the number 12 in its own loop, so the two must
    // change together.
    static constexpr int kKeys = 12;
    TornWriteFile f;
    f.name = "prefs.xml";
    // Does not return; the process running it ends by being killed. Each round gives all the keys
    // the same number before a single Save: with first at 100, Key0 to Key11 hold "100" in one
    // version of the file and "101" in the next.
    f.writeForever = [](const std::filesystem::path& data, long first) {
        PreferenceStore store(data / "prefs.xml");
        for (long v = first;; ++v) {
            for (int k = 0; k < kKeys; ++k)
                store.SetString("Key" + std::to_string(k), std::to_string(v));
            store.Save();
        }
    };
    // Gives the number that all the keys agree on, or nothing when the text is not one whole
    // version. Eleven keys at "41" and one at "42" give nothing, and so do eleven keys that agree
    // with the twelfth missing.
    f.versionOf = [](const std::string& text) -> std::optional<long> {
        PreferenceFileContents c = PreferenceStore::ParseFile(text);
        if (!c.unreadable.empty() || !c.damaged.empty() || c.values.size() != kKeys) return {};
        std::optional<long> version;
        for (const auto& [key, value] : c.values) {
            auto* s = std::get_if<std::string>(&value);
            // On the first entry version is still empty, so any text is accepted; later ones must
            // equal it. std::stol throws on text that does not start with a number, but the
            // writers above store nothing but numbers.
            if (!s || (version && std::to_string(*version) != *s)) return {};
            version = std::stol(*s);
        }
        return version;
    };
    return f;
}

TEST(PrefsTest, WritersInSeveralProcessesKilledAtRandomNeverLeaveATornFile) {
    TempDir dir;
    TornWriteFile file = PrefsFile();
    testing_support::TornWriteResult r = testing_support::RunTornWriteTrial(dir.path(), file);
    // Without this, a trial that read nothing would pass the next check as 0 equal to 0. The check
    // on kills guards in the same way against a trial in which no writer was interrupted.
    EXPECT_GT(r.whole, 0);
    EXPECT_EQ(r.whole, r.reads) << "first torn text: " << r.firstBad;
    EXPECT_GT(r.kills, 0);
    // An assertion and not an expectation, because the loop at the end dereferences r.last.
    ASSERT_TRUE(r.last) << "the file after the last kill is whole";
    // A run that takes the folder clears what the killed writers left, and reads every key.
    std::string error;
    auto lock = DataFolderLock::Acquire(dir.path(), error);
    ASSERT_TRUE(lock) << error;
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{".lock", "prefs.xml"}));
    // The lock is given up before the world below opens the same folder.
    lock.reset();
    TestWorld w(dir.path());
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(PlayerPrefs::GetString("Key" + std::to_string(k)), std::to_string(*r.last));
}

}  // namespace
