// Files of the data folder: the atomic write's refusals, bounded reads, and the hold a run takes
// on its folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/files/files.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TempDir;

namespace {

// The refused paths cover the ways a target can fail to be a regular file: a link, a pipe, a link
// to a device and a folder. Each must fail with the same message and leave what is there alone.
TEST(FilesTest, TheAtomicWriteReplacesOnlyRegularFiles) {
    TempDir dir;
    const auto target = dir.path() / "kept.txt";
    { std::ofstream(target) << "mine"; }
    const auto link = dir.path() / "link.txt";
    std::filesystem::create_symlink(target, link);
    const auto pipe = dir.path() / "pipe";
    // No reader ever opens this pipe, so an ordinary open for writing would wait on it forever.
    // The refusal has to come before such an open, or the test hangs instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const auto device = dir.path() / "null";
    std::filesystem::create_symlink("/dev/null", device);
    // The first link leads to a regular file, so it is refused only if the path itself is judged
    // and not what it leads to.
    for (const auto& refused : {link, pipe, device, dir.path()}) {
        SCOPED_TRACE(refused.string());
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(refused, "new", &error));
        EXPECT_NE(error.find("it is not a regular file"), std::string::npos) << error;
    }
    EXPECT_EQ(ReadWholeFile(target), "mine") << "nothing was written through the link";
    // A write that renames a finished file over the path would turn the link into a plain file and
    // leave the target untouched, so the link is checked as well as the text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The existing four bytes give way to three, with no tail of the old text left behind. The
    // error argument can be left out.
    EXPECT_TRUE(WriteFileAtomic(target, "new"));
    EXPECT_EQ(ReadWholeFile(target), "new");
}

TEST(FilesTest, WholeFileReadsTakeOnlyRegularFilesWithinTheirBound) {
    TempDir dir;
    const auto file = dir.path() / "ten";
    { std::ofstream(file) << "0123456789"; }
    const auto pipe = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    struct Case {
        std::filesystem::path path;
        size_t bound;
        const char* error;  // nullptr: read whole
    };
    // The bound is inclusive: the ten-byte file is read at 10 and refused at 9. The device never
    // ends, so it must be refused by its kind and not by reading up to the bound.
    const Case cases[] = {
        {file, 10, nullptr},
        {file, 9, "larger than 9 bytes"},
        {pipe, 100, "not a regular file"},  // a pipe without a writer must not hold the read
        {"/dev/zero", 100, "not a regular file"},
        {dir.path(), 100, "not a regular file"},
        {dir.path() / "missing", 100, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        auto text = ReadWholeFile(c.path, &error, c.bound);
        if (!c.error) {
            EXPECT_EQ(text, "0123456789");
        } else {
            // A file over its bound yields no text at all, not the first bytes that would fit.
            EXPECT_FALSE(text);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(FilesTest, LinesAreReadWithinTheirBoundsAndAByteOrderMarkIsSkipped) {
    struct Case {
        const char* name;
        std::string text;
        // A maxTotal of 0 sets no bound on the whole text.
        size_t maxLine, maxTotal;
        std::vector<std::string> lines;
        const char* error;  // "": a plain end
    };
    // Line ends count towards the total but not towards a line. "12345" fits a line bound of 5
    // although a newline follows. In the last row the first two lines take 6 bytes with their ends
    // and the third brings them to 9, past 7; the letters alone would be 6 and fit.
    const Case cases[] = {
        {"plain and Windows line ends", "a\r\nb\nc", 10, 0, {"a", "b", "c"}, ""},
        {"a byte-order mark before the first line only",
         "\xEF\xBB\xBFwait 1\n\xEF\xBB\xBFx",
         10,
         0,
         {"wait 1", "\xEF\xBB\xBFx"},
         ""},
        {"empty lines count", "\n\nx\n", 10, 0, {"", "", "x"}, ""},
        {"a line at its bound", "12345\n", 5, 0, {"12345"}, ""},
        {"a line past its bound",
         "ok\n123456\nnever",
         5,
         0,
         {"ok"},
         "line 2 is longer than 5 bytes"},
        {"a text past its bound",
         "ab\ncd\nef\n",
         10,
         7,
         {"ab", "cd"},
         "the text is longer than 7 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        LineReader reader(in, c.maxLine, c.maxTotal);
        std::vector<std::string> got;
        std::string line;
        // Next answers false both at a plain end and at a passed bound; error() tells the two
        // apart. Lines read before the failure stay valid.
        while (reader.Next(line))
            got.push_back(line);
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(reader.error(), c.error);
    }
    // A device that never ends stops at the first bound.
    std::ifstream zero("/dev/zero", std::ios::binary);
    LineReader reader(zero, 1024);
    std::string line;
    EXPECT_FALSE(reader.Next(line));
    EXPECT_EQ(reader.error(), "line 1 is longer than 1024 bytes");
}

TEST(FilesTest, OneRunHoldsADataFolderAndClearsWhatKilledWritersLeft) {
    TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directory(data);
    // A leftover is a name ending in ".tmp." and six more characters, so the first two go.
    // "toolong1" has eight characters and "txt" three, so those files must survive.
    for (const char* name : {"prefs.xml.tmp.Ab3dE9", "save.xml.tmp.zzzzzz", "prefs.xml",
                             "notes.tmp.txt", "prefs.xml.tmp.toolong1"})
        std::ofstream(data / name) << "x";
    std::string error;
    auto first = DataFolderLock::Acquire(data, error);
    ASSERT_TRUE(first) << error;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(data))
        left.push_back(e.path().filename().string());
    // A folder is listed in no particular order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".lock", "notes.tmp.txt", "prefs.xml",
                                              "prefs.xml.tmp.toolong1"}));

    // The second attempt comes from the same process, so the hold has to conflict within one
    // process and not just between two.
    EXPECT_FALSE(DataFolderLock::Acquire(data, error));
    EXPECT_EQ(error, "the data folder " + data.string() + " is in use by another run");
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(data, error)) << "released with its holder";

    // Both "new" and "folder" are missing, so the parents are made too.
    const auto made = dir.path() / "new" / "folder";
    EXPECT_TRUE(DataFolderLock::Acquire(made, error)) << "a missing folder is made";
    EXPECT_TRUE(std::filesystem::is_directory(made));

    const auto file = dir.path() / "a-file";
    { std::ofstream(file) << "x"; }
    for (const auto& bad : {file, file / "below"}) {
        SCOPED_TRACE(bad.string());
        // Emptied so that the message of an earlier attempt cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(DataFolderLock::Acquire(bad, error));
        EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
    }
}

}  // namespace
