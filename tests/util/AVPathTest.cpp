// Paths: joining, suffix test, cutting into components, conversions and safe names.
#include <gtest/gtest.h>

#include <string>

#include "util/AVPath.h"

namespace {

// One row: the path, the part to add, and the joined result.
struct JoinCase {
    const char* base;
    const char* part;
    const char* joined;
};

// A slash at the seam is not doubled: "/x/" and "/y/" give "/x/y", and the closing slash of the
// part goes too. One leading slash is taken off the part and no more, so "//y" still brings one
// along and gives "/x//y". An empty base adds no slash, which keeps a relative path relative.
TEST(AVPath, AddSubPathJoinsWithOneSlash) {
    const JoinCase cases[] = {
        {"/x", "y", "/x/y"},       {"/x/", "/y/", "/x/y"}, {"/x", "", "/x"},     {"/x", "/", "/x"},
        {"/x", "//", ""},          {"", "y/", "y/"},       {"", "/y", "y"},      {"/x/", "y", "/x/y"},
        {"/x", "/y", "/x/y"},      {"/x//", "y", "/x/y"}, {"/x", "//y", "/x//y"}, {"a", "b/c", "a/b/c"},
        {"", "", ""},              {"/", "y", "/y"},     {"/", "/y/", "/y"},   {"/", "", "/"},
    };
    for (const JoinCase& c : cases) {
        EXPECT_EQ(AVPath(c.base).addSubPath(std::string(c.part)).toU8(), c.joined) << c.base << " + " << c.part;
        // The wide overload must agree with the narrow one on the same rows.
        EXPECT_EQ(AVPath(c.base).addSubPath(AVPath(c.part).toU16()).toU8(), c.joined) << c.base << " + " << c.part;
    }
    AVPath base("/x");
    // The result is discarded on purpose: joining returns a new path and leaves the base as it
    // was.
    base.addSubPath(std::string("y"));
    EXPECT_EQ(base.toU8(), "/x");
}

struct SuffixCase {
    const char* path;
    const char* suffix;
    bool matches;
};

// Trailing slashes are dropped from the path but not from the suffix, so ".txt/" does not match
// "/a/b.txt". An empty suffix matches, and one longer than the path does not.
TEST(AVPath, EndWithIgnoresCaseAndTrailingSlashes) {
    const SuffixCase cases[] = {
        {"/a/B.TXT", ".txt", true},   {"/a/b.txt/", ".txt", true},  {"/a/b.txt//", ".TxT", true},
        {"/a/b.txt2", ".txt", false}, {"txt", ".txt", false},       {"ab//", ".txt", false},
        {"/a/b.txt", ".txt/", false}, {"/a/b.txt", "", true},       {"", "", true},
        {"/a/\xC9\xB4", "t", false},  {"/a/\xE4\xB8\xAD.db", "\xE4\xB8\xAD.DB", true},
    };
    // The bytes C9 B4 are the character U+0274, whose low byte 0x74 is 't'. That row fails if
    // characters are narrowed to one byte before comparing.
    for (const SuffixCase& c : cases) {
        EXPECT_EQ(AVPath(c.path).endWith(c.suffix), c.matches) << c.path << " / " << c.suffix;
    }
}

struct CutCase {
    const char* path;
    const char* withoutLast;
    const char* last;
};

// Repeated slashes and blank components are skipped and spaces around a name are trimmed, so "/a/
// b /  /" ends in "b". Removing the sole component leaves "/" for an absolute path and an empty
// one for a relative path.
TEST(AVPath, RemoveLastPartAndLastPartCutAtComponents) {
    const CutCase cases[] = {
        {"/Users/u/Library/f.txt", "/Users/u/Library", "f.txt"},
        {"a/b/", "a", "b"},
        {"/a", "/", "a"},
        {"a", "", "a"},
        {"/", "", ""},
        {"", "", ""},
        {"/a//b", "/a", "b"},
        {"/a/b.db", "/a", "b.db"},
        {"/a/ b /  /", "/a", "b"},
    };
    for (const CutCase& c : cases) {
        AVPath path(c.path);
        EXPECT_EQ(path.removeLastPart().toU8(), c.withoutLast) << c.path;
        EXPECT_EQ(path.lastPart().toU8(), c.last) << c.path;
        // Both calls return new paths; the original keeps its text, slashes included.
        EXPECT_EQ(path.toU8(), c.path);
    }
}

TEST(AVPath, ConversionsKeepTheText) {
    const std::string chinese = "/Users/\xE4\xB8\xAD\xE6\x96\x87/f.txt";  // 中文
    AVPath path(chinese);
    EXPECT_EQ(path.toU8(), chinese);
    EXPECT_EQ(path.toU16(), std::wstring(L"/Users/\u4E2D\u6587/f.txt"));
    EXPECT_EQ(AVPath(path.toU16()).toU8(), chinese);
    EXPECT_EQ(AVPath(L"/w").toU8(), "/w");
    // The casts choose between the narrow and wide constructors, as a bare nullptr would fit both.
    // Null gives an empty path.
    EXPECT_EQ(AVPath(static_cast<const char*>(nullptr)).toU8(), "");
    EXPECT_EQ(AVPath(static_cast<const wchar_t*>(nullptr)).toU8(), "");
    // Two characters take two bytes each in Big5, against three each in UTF-8.
    EXPECT_EQ(AVPath("\xE4\xB8\xAD\xE6\x96\x87").toBig5(), std::string("\xA4\xA4\xA4\xE5"));
}

// The whole name is compared with "." and "..", so "..db" passes although it starts with two dots.
// A slash anywhere is refused, and so is an embedded NUL, where C functions would cut the name
// short. That row passes the length 3, since the literal alone would end at "a".
TEST(AVPath, IsSafeFileNameRefusesNamesThatLeaveTheFolder) {
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"phrase.db", true},  {"..db", true},      {"a b.txt", true}, {"\xE4\xB8\xAD.db", true},
        {"", false},          {".", false},        {"..", false},     {"../x", false},
        {"/etc/passwd", false}, {"a/b", false},    {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AVPath::isSafeFileName(c.name), c.safe) << c.name;
        // The name with the NUL is checked in its narrow form alone.
        if (c.name.find('\0') == std::string::npos) {
            EXPECT_EQ(AVPath::isSafeFileName(AVPath(c.name).toU16()), c.safe) << c.name;
        }
    }
}

}  // namespace
