// Tests of the buffered file, the named loggers and the string arena.
#include "util/AVCharAllocate.h"
#include "util/AVFile.h"
#include "util/AVLog.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <utime.h>
#include <vector>

#include "support/TestSupport.h"

namespace {

// Builds n bytes that repeat poorly, so data read from the wrong offset shows up. The factor 7
// alone would repeat after 256 bytes; i / 251 shifts the sequence as it goes. Byte 0 is 0, while
// byte 256 is (1792 + 1) % 256 = 1. Zero and 255 both occur, so callers must compare by length and
// not as C strings.
std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return s;
}

// Returns the entry names without "." and "..", in whatever order readdir yields them, so a caller
// that compares the list has to sort it first. A folder that cannot be opened gives an empty list,
// not an error.
std::vector<std::string> listFolder(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* e = readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(dir);
    }
    return names;
}

class AVFileTest : public ::testing::Test {
protected:
    // Returns the path so that a call can be nested inside open(). Cases that share the default
    // name replace one another's contents, so a test that needs two files at once must pass a
    // second name. EXPECT_TRUE is used because gtest's ASSERT macros cannot return from a function
    // that has a result.
    std::string fixture(const std::string& bytes, const std::string& name = "f.txt") {
        const std::string path = dir.file(name);
        EXPECT_TRUE(ZeltoTest::writeFile(path, bytes));
        return path;
    }
    // Collects what readLine delivers until it returns false. The size counts the terminating NUL:
    // with 4, a piece holds at most three characters. A blank line must therefore return true with
    // an empty string, or the loop would end there and lose the rest.
    std::vector<std::string> lines(const std::string& bytes, unsigned long size = 64) {
        AVFile file;
        EXPECT_TRUE(file.open(fixture(bytes).c_str(), false));
        std::vector<std::string> out;
        std::vector<char> line(size);
        while (file.readLine(line.data(), size)) out.push_back(line.data());
        return out;
    }
    ZeltoTest::TempDir dir;
};

// Pins how lines are cut. LF ends a line and a CR is dropped, even one without an LF after it. A
// UTF-8 mark is skipped at the start of the file but kept as text further on. A line too long for
// the buffer continues in the next call, and a final line needs no line end.
TEST_F(AVFileTest, ReadsLines) {
    using Lines = std::vector<std::string>;
    // With size 4, "abcdef\n" gives "abc", "def" and then "": the second piece fills the buffer
    // before the LF is seen, so the third call finds just the line end. Without that LF there is
    // no third piece.
    struct Case {
        const char* name;
        std::string bytes;
        unsigned long size;
        Lines expected;
    } cases[] = {
        {"mark and CR LF", "\xEF\xBB\xBF" "ab\r\ncd", 64, {"ab", "cd"}},
        {"no mark", "xy\nz", 64, {"xy", "z"}},
        {"cut", "abcdef", 4, {"abc", "def"}},
        {"cut before the line end", "abcdef\n", 4, {"abc", "def", ""}},
        {"empty line", "\n", 64, {""}},
        {"empty lines", "a\n\nb\n", 64, {"a", "", "b"}},
        {"lone CR keeps the next byte", "a\rb\r\nc\r", 64, {"a", "b", "c"}},
        {"empty file", "", 64, {}},
        {"not a mark", "\xEF" "ab\n", 64, {"\xEF" "ab"}},
        {"mark only first", "ab\n\xEF\xBB\xBF" "cd", 64, {"ab", "\xEF\xBB\xBF" "cd"}},
        {"mark alone", "\xEF\xBB\xBF", 64, {}},
        {"cut mark", "\xEF\xBB", 64, {}},
        {"UTF-8 text", "\xE4\xB8\xAD\r\n", 64, {"\xE4\xB8\xAD"}},
        {"smallest buffer", "ab", 2, {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.bytes, c.size), c.expected) << c.name;

    AVFile closed;
    char line[8];
    EXPECT_FALSE(closed.readLine(line, sizeof line));
    AVFile file;
    ASSERT_TRUE(file.open(fixture("abc").c_str(), false));
    // A size of 1 has room for the NUL alone. Returning true here would make a reading loop spin
    // without progress; 2 is the smallest size that moves forward.
    EXPECT_FALSE(file.readLine(line, 1));
    EXPECT_FALSE(file.readLine(nullptr, 8));
}

TEST_F(AVFileTest, ReadsEveryByteAcrossTheSlidingWindow) {
    // Three full windows and 123 bytes more, so the last refill is a partial one.
    const std::string bytes = pattern(3 * AVFile::kBufferSize + 123);
    AVFile file;
    ASSERT_TRUE(file.open(fixture(bytes).c_str(), false));
    std::string got;
    // The result must stay an int. Byte 73 of the pattern is 511 % 256 = 255, and if it came back
    // as a signed char it would look like the -1 that marks the end, stopping the loop early.
    for (int c; (c = file.getChar()) >= 0;) got.push_back(static_cast<char>(c));
    EXPECT_EQ(got.size(), bytes.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print both long strings.
    EXPECT_TRUE(got == bytes);
    // Asking again after the end still gives -1.
    EXPECT_EQ(file.getChar(), -1);

    // Lines that straddle the window's edges arrive whole.
    std::string text;
    std::vector<std::string> expected;
    // Line lengths run from 0 to 996 and line ends alternate between one and two bytes, which
    // moves the line starts to ever different offsets within the window.
    for (int i = 0; text.size() < 2 * AVFile::kBufferSize + 5000; ++i) {
        expected.push_back(std::string(static_cast<std::size_t>(i % 997), static_cast<char>('a' + i % 26)));
        text += expected.back() + (i % 2 ? "\r\n" : "\n");
    }
    // The longest line has 996 characters, so a buffer of 1024 cuts none of them.
    EXPECT_EQ(lines(text, 1024), expected);
}

TEST_F(AVFileTest, ReadTakesBufferedBytesThenTheStream) {
    const std::string bytes = pattern(40000);
    AVFile file;
    ASSERT_TRUE(file.open(fixture(bytes).c_str(), false));
    // getChar gives 0 to 255, hence the cast: a plain char above 127 could compare as negative.
    ASSERT_EQ(file.getChar(), static_cast<unsigned char>(bytes[0]));  // fills the buffer
    std::vector<char> out(AVFile::kBufferSize);
    // One byte is already consumed, so this ends at offset 1 + kBufferSize - 11 = kBufferSize -
    // 10.
    ASSERT_EQ(file.read(out.data(), AVFile::kBufferSize - 11), AVFile::kBufferSize - 11);
    EXPECT_EQ(std::string(out.data(), 5), bytes.substr(1, 5));
    // 10 unread bytes are left in the buffer.
    ASSERT_EQ(file.read(out.data(), 100), 100u);
    // Ten of these bytes come from the buffer and 90 from the stream. A gap or a repeat at the
    // joint would show in this comparison.
    EXPECT_EQ(std::string(out.data(), 100), bytes.substr(AVFile::kBufferSize - 10, 100));
    // The mixed read ended before offset kBufferSize + 90, so getChar must refill from there and
    // not serve stale buffer contents. It leaves the position at kBufferSize + 91.
    EXPECT_EQ(file.getChar(), static_cast<unsigned char>(bytes[AVFile::kBufferSize + 90]));
    // Past the end: what is left, then nothing.
    const unsigned long left = static_cast<unsigned long>(bytes.size()) - (AVFile::kBufferSize + 91);
    // A short count is how read reports the end; the count asked for is larger than what remains.
    ASSERT_EQ(file.read(out.data(), 20000), left);
    EXPECT_EQ(std::string(out.data(), left), bytes.substr(AVFile::kBufferSize + 91));
    EXPECT_EQ(file.read(out.data(), 10), 0u);

    AVFile fresh;
    ASSERT_TRUE(fresh.open(fixture(bytes, "g.txt").c_str(), false));
    ASSERT_EQ(fresh.read(out.data(), 50), 50u);  // straight from the stream
    EXPECT_EQ(std::string(out.data(), 50), bytes.substr(0, 50));
    // A read that bypassed the buffer must still advance the position that getChar refills from.
    EXPECT_EQ(fresh.getChar(), static_cast<unsigned char>(bytes[50]));
}

TEST_F(AVFileTest, SeekAndSize) {
    const std::string bytes = pattern(1000);
    AVFile file;
    ASSERT_TRUE(file.open(fixture(bytes).c_str(), false));
    EXPECT_EQ(file.size(), 1000u);
    for (int i = 0; i < 5; ++i) file.getChar();
    // Five bytes are consumed, so the target is 5 + 2 = 7. The second argument picks the origin: 0
    // is the start, 1 the current position, 2 the end.
    EXPECT_TRUE(file.seek(2, 1));  // from the next unread byte, not from the stream's position
    EXPECT_EQ(file.getChar(), static_cast<unsigned char>(bytes[7]));
    EXPECT_EQ(file.size(), 1000u);  // and the position is kept
    EXPECT_EQ(file.getChar(), static_cast<unsigned char>(bytes[8]));
    EXPECT_TRUE(file.seek(0, 0));
    EXPECT_EQ(file.getChar(), static_cast<unsigned char>(bytes[0]));
    // One byte before the end is the last byte, 999; the read after it reports the end.
    EXPECT_TRUE(file.seek(-1, 2));
    EXPECT_EQ(file.getChar(), static_cast<unsigned char>(bytes[999]));
    EXPECT_EQ(file.getChar(), -1);
    // An unknown origin and a target before the start are both refused.
    EXPECT_FALSE(file.seek(0, 7));
    EXPECT_FALSE(file.seek(-5000, 0));
}

TEST_F(AVFileTest, WritingAndOpening) {
    const std::string path = dir.file("w.txt");
    {
        AVFile file;
        ASSERT_TRUE(file.open(path.c_str(), true));
        // writeLine appends CR LF, whereas write adds nothing, so "ab" stays open until the empty
        // writeLine ends it. The inner scope destroys the AVFile before the contents are read
        // back.
        EXPECT_TRUE(file.writeLine("x"));
        EXPECT_EQ(file.write("ab", 2), 2u);
        EXPECT_TRUE(file.writeLine(""));
    }
    EXPECT_EQ(ZeltoTest::readFile(path), "x\r\nab\r\n");
    {
        AVFile file;
        ASSERT_TRUE(file.open(path.c_str(), true));  // emptied
    }
    EXPECT_EQ(ZeltoTest::readFile(path), "");

    // Reading never needs write access, and cannot write.
    const std::string locked = fixture("keep", "ro.txt");
    // With mode 0444 an ordinary user can open the file for reading alone, so an open that also
    // asked for write access would fail.
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    {
        AVFile file;
        ASSERT_TRUE(file.open(locked.c_str(), false));
        EXPECT_EQ(file.getChar(), 'k');
        EXPECT_EQ(file.write("zz", 2), 0u);
        EXPECT_FALSE(file.writeLine("zz"));
    }
    EXPECT_EQ(ZeltoTest::readFile(locked), "keep");

    AVFile missing;
    EXPECT_FALSE(missing.open(dir.file("none.txt").c_str(), false));
    EXPECT_FALSE(missing.open(nullptr, false));
    // An unopened file gives 0 here, not the -1 of the end of a file. A loop that waits for a
    // negative value would not stop, so check the result of open first.
    EXPECT_EQ(missing.getChar(), 0);
    char buffer[4];
    EXPECT_EQ(missing.read(buffer, 4), 0u);
    EXPECT_EQ(missing.write("a", 1), 0u);
    EXPECT_FALSE(missing.writeLine("a"));
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_FALSE(missing.seek(0, 0));
    // Closing a file that was never opened has to be harmless.
    missing.close();

    EXPECT_TRUE(AVFile::isExist(locked.c_str()));
    EXPECT_FALSE(AVFile::isExist(dir.file("none.txt").c_str()));
    EXPECT_FALSE(AVFile::isExist(nullptr));
}

TEST_F(AVFileTest, CopyFileReportsFailuresAndNeverHarmsTheDestination) {
    const std::string bytes = pattern(50000);
    const std::string source = fixture(bytes, "src.bin");
    const std::string target = fixture("old contents", "dst.bin");
    // The destination comes first, the source second. Existing contents are replaced.
    EXPECT_TRUE(AVFile::copyFile(target.c_str(), source.c_str()));
    EXPECT_TRUE(ZeltoTest::readFile(target) == bytes);

    const std::string kept = fixture("precious", "kept.bin");
    // The source has to prove readable before the destination is touched; opening the destination
    // for writing first would empty it.
    EXPECT_FALSE(AVFile::copyFile(kept.c_str(), dir.file("missing.bin").c_str()));
    EXPECT_EQ(ZeltoTest::readFile(kept), "precious");
    EXPECT_FALSE(AVFile::isExist(dir.file("never.bin").c_str()));
    EXPECT_FALSE(AVFile::copyFile(dir.file("never.bin").c_str(), dir.file("missing.bin").c_str()));
    EXPECT_FALSE(AVFile::isExist(dir.file("never.bin").c_str()));
    // Missing parent folders of the destination are not created; the copy fails.
    EXPECT_FALSE(AVFile::copyFile(dir.file("no/folder/x.bin").c_str(), source.c_str()));
    EXPECT_FALSE(AVFile::copyFile(kept.c_str(), dir.path().c_str()));  // a folder is no source
    EXPECT_EQ(ZeltoTest::readFile(kept), "precious");

    // A source of zero bytes is a success and yields an empty file, not an error.
    EXPECT_TRUE(AVFile::copyFile(dir.file("empty.bin").c_str(), fixture("", "zero.bin").c_str()));
    EXPECT_TRUE(AVFile::isExist(dir.file("empty.bin").c_str()));
    auto names = listFolder(dir.path());
    std::sort(names.begin(), names.end());
    // The exact list also shows that neither the failed nor the successful copies left a partial
    // or temporary file behind.
    EXPECT_EQ(names, (std::vector<std::string>{"dst.bin", "empty.bin", "kept.bin", "src.bin", "zero.bin"}));
}

TEST_F(AVFileTest, ModificationTime) {
    const std::string path = fixture("t");
    // The first field is the access time and the second the modification time. They differ so that
    // returning the wrong one is noticed.
    utimbuf times{1000000000, 1234567890};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
    EXPECT_EQ(AVFile::getFileModifiedTime(path.c_str()), 1234567890);
    EXPECT_EQ(AVFile::getFileModifiedTime(dir.file("none").c_str()), -1);
    EXPECT_EQ(AVFile::getFileModifiedTime(nullptr), -1);
}

// Loggers are shared by name across the process, so this test changes state that later tests can
// see. The order matters: the switches and the default name set in one step decide what the next
// step records.
TEST(AVLog, NamedLoggersFormatAndKeepNothingElse) {
    AVLog* byDefault = AVLog::getLogger();
    EXPECT_EQ(byDefault->name(), "default");
    EXPECT_EQ(AVLog::getLogger("default"), byDefault);
    AVLog* swipe = AVLog::getLogger("swipe");
    EXPECT_EQ(AVLog::getLogger("swipe"), swipe);
    EXPECT_NE(swipe, byDefault);
    EXPECT_TRUE(swipe->messagesOn());
    EXPECT_TRUE(swipe->secondSwitch());

    swipe->d("newLen: %d size: %d", 3, 4);
    EXPECT_EQ(swipe->lastMessage(), "newLen: 3 size: 4");
    swipe->e("%s!", "bad");
    EXPECT_EQ(swipe->lastMessage(), "bad!");
    swipe->d("%s", std::string(3000, 'y').c_str());
    EXPECT_EQ(swipe->lastMessage(), std::string(1023, 'y'));  // cut, since it is dropped anyway
    swipe->end("pass");
    // rfind with position 0 tests for a prefix. The text between the brackets is left unchecked.
    EXPECT_EQ(swipe->lastMessage().rfind("pass[", 0), 0u);
    EXPECT_EQ(swipe->lastMessage().back(), ']');

    swipe->config(false, false, "ignored");
    EXPECT_FALSE(swipe->messagesOn());
    EXPECT_FALSE(swipe->secondSwitch());
    swipe->d("silent");
    swipe->e("silent");
    // The message of end() is still the last one, so the two calls made while switched off
    // recorded nothing.
    EXPECT_EQ(swipe->lastMessage().rfind("pass[", 0), 0u);

    AVLog::setDefaultName("swipe");
    EXPECT_EQ(AVLog::getLogger(), swipe);
    AVLog::error("off %d", 1);  // the default logger's switch decides
    EXPECT_EQ(swipe->lastMessage().rfind("pass[", 0), 0u);
    swipe->config(true, true, "");
    // The text is formatted once into "100% sure". If that result were used as a format again, its
    // "% s" would be read as a conversion with no argument.
    AVLog::error("100%% %s", "sure");
    EXPECT_EQ(swipe->lastMessage(), "100% sure");  // passed on as text, not as a format
    AVLog::debug("%d%%d", 5);
    EXPECT_EQ(swipe->lastMessage(), "5%d");
    // Puts the shared default name back for whatever runs next in this process.
    AVLog::setDefaultName("default");
    EXPECT_EQ(AVLog::getLogger(), byDefault);
}

TEST(AVCharAllocate, PiecesComeFromWholeBlocks) {
    AVCharAllocate arena;
    EXPECT_EQ(arena.blockCount(), 0u);
    char* first = arena.newString("a");
    EXPECT_STREQ(first, "a");
    // Each word takes two bytes, the letter and its NUL, with no padding, so word i starts at
    // first + 2 * i.
    for (unsigned long i = 1; i < AVCharAllocate::kBlockSize / 2; ++i) EXPECT_EQ(arena.newString("b"), first + 2 * i);
    EXPECT_EQ(arena.blockCount(), 1u);  // 2048 two-byte words fill it exactly
    char* next = arena.newString("c");
    EXPECT_EQ(arena.blockCount(), 2u);
    EXPECT_STREQ(next, "c");
    EXPECT_STREQ(first, "a");

    // The second block holds just "c" and its NUL, which leaves kBlockSize - 2 bytes. One byte
    // more would not fit.
    char* rest = arena.newBuffer(AVCharAllocate::kBlockSize - 2);  // fits exactly into the rest
    EXPECT_EQ(rest, next + 2);
    EXPECT_EQ(arena.blockCount(), 2u);

    // A piece larger than a block gets its own; the current block is not given up.
    AVCharAllocate big;
    char* word = big.newString("word");
    const std::string phrase(5000, 'p');
    char* copy = big.newString(phrase.c_str());
    EXPECT_EQ(std::string(copy), phrase);
    // "word" took five bytes with its NUL, so the next piece follows at word + 5 even though the
    // large phrase came in between.
    EXPECT_EQ(big.newString("x"), word + 5);
    EXPECT_EQ(big.blockCount(), 2u);

    EXPECT_EQ(arena.newBuffer(0), nullptr);
    // A null text gives an empty string, whereas a buffer of zero bytes gives null.
    EXPECT_STREQ(arena.newString(nullptr), "");
    // After clean the arena starts from no blocks. Pointers handed out earlier are not used past
    // this point.
    arena.clean();
    EXPECT_EQ(arena.blockCount(), 0u);
    EXPECT_STREQ(arena.newString("again"), "again");
    EXPECT_EQ(arena.blockCount(), 1u);
}

}  // namespace
