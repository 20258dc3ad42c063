// The .cin reader over files and texts made by the test: the grammar, its defaults and its failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "host/CinFileReader.h"
#include "support/TestSupport.h"

namespace {

const char kExample[] =
    "%ename MyTable\n"
    "%cname 我的表\n"
    "%selkey 1234567890\n"
    "%endkey ;\n"
    "%keyname begin\n"
    "a 日\n"
    "b 月\n"
    "%keyname end\n"
    "%chardef begin\n"
    "a 日\n"
    "a 曰\n"
    "ab 明\n"
    "%chardef end\n";

CinData read(const std::string& text) {
    CinFileReader reader;
    EXPECT_TRUE(reader.loadText(text)) << text;
    return reader.cinData();
}

TEST(CinFileReaderTest, TheExampleFileYieldsItsNamesKeysAndCodes) {
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("my.cin"), kExample));
    CinFileReader reader;
    ASSERT_TRUE(reader.load(dir.file("my.cin")));
    const CinData& d = reader.cinData();
    EXPECT_EQ(d.ename(), "MyTable");
    EXPECT_EQ(d.cname(), "我的表");
    EXPECT_EQ(d.selkey(), "1234567890");
    EXPECT_EQ(d.endkey(), ";");
    EXPECT_EQ(d.keyname(), (CinData::KeyNames{{"a", "日"}, {"b", "月"}}));
    EXPECT_EQ(d.chardef(), (CinData::CharDefs{{"a", {"日", "曰"}}, {"ab", {"明"}}}));
    EXPECT_TRUE(d.scname().empty());
    EXPECT_TRUE(d.encoding().empty());
}

TEST(CinFileReaderTest, WindowsLineEndsReadAsLineFeeds) {
    std::string crlf;
    for (char c : std::string(kExample)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const CinData a = read(kExample), b = read(crlf);
    EXPECT_EQ(a.ename(), b.ename());
    EXPECT_EQ(a.endkey(), b.endkey());
    EXPECT_EQ(a.keyname(), b.keyname());
    EXPECT_EQ(a.chardef(), b.chardef());
}

TEST(CinFileReaderTest, GrammarCases) {
    // A key-name block without its end takes every later line, %chardef ones included.
    const CinData open = read("%keyname begin\na 日\n%chardef begin\nab 明\n");
    EXPECT_EQ(open.keyname(), (CinData::KeyNames{{"a", "日"}, {"chardef", "begin"}, {"ab", "明"}}));
    EXPECT_TRUE(open.chardef().empty());

    // Unknown headers are ignored; names lose their percent signs and case; tabs separate.
    const CinData headers = read("%version 3\n%%ENAME\tShaped  \nEndKey  ; ,\n%prompt x\n");
    EXPECT_EQ(headers.ename(), "Shaped");
    EXPECT_EQ(headers.endkey(), "; ,");

    // Key names in full-width letters become half-width lower case; codes are lower-cased.
    const CinData wide = read("%keyname begin\nA ＡＢｃ\n%keyname end\n%chardef begin\nAB 明\n%chardef end\n");
    EXPECT_EQ(wide.keyname(), (CinData::KeyNames{{"a", "abc"}}));
    EXPECT_EQ(wide.chardef(), (CinData::CharDefs{{"ab", {"明"}}}));

    // A code on lines apart collects its values in file order.
    const CinData split = read("%chardef begin\na 甲\nb 乙\na 丙\n%chardef END\nc 丁\n");
    EXPECT_EQ(split.chardef(), (CinData::CharDefs{{"a", {"甲", "丙"}}, {"b", {"乙"}}}));

    // Without %selkey and %endkey; a line without a space does nothing.
    const CinData bare = read("%ename Bare\n%selkey\n");
    EXPECT_EQ(bare.selkey(), "0123456789");
    EXPECT_EQ(bare.endkey(), "");
}

struct UnicodeCase {
    const char* name;
    std::string text;
    std::string ename;
    CinData::CharDefs chardef;
};

void PrintTo(const UnicodeCase& c, std::ostream* out) { *out << c.name; }

class CinUnicodeTest : public testing::TestWithParam<UnicodeCase> {};

// Files as editors on other systems save them: a byte-order mark, ideographic spaces around the
// parts of a line, codes in letters outside ASCII.
TEST_P(CinUnicodeTest, ReadsAsThePlainFile) {
    const CinData d = read(GetParam().text);
    EXPECT_EQ(d.ename(), GetParam().ename);
    EXPECT_EQ(d.chardef(), GetParam().chardef);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CinUnicodeTest,
    testing::Values(
        UnicodeCase{"ByteOrderMark", "\xEF\xBB\xBF%ename Marked\n%chardef begin\na 日\n%chardef end\n", "Marked",
                    {{"a", {"日"}}}},
        UnicodeCase{"IdeographicSpacesTrimmed",
                    "\xE3\x80\x80%ename Wide\xE3\x80\x80\n%chardef begin\n\xE3\x80\x80" "a \xE3\x80\x80日\xE3\x80\x80\n%chardef end\n",
                    "Wide", {{"a", {"日"}}}},
        UnicodeCase{"OtherSpacesTrimmed", "%ename\xC2\xA0 Spaced\xE2\x80\x83\n", "Spaced", {}},
        UnicodeCase{"CodesLowerCasedBeyondAscii", "%chardef begin\nÄB 甲\nＡ 乙\nΣ 丙\n%chardef end\n", "",
                    {{"äb", {"甲"}}, {"ａ", {"乙"}}, {"σ", {"丙"}}}},
        UnicodeCase{"AMarkInsideStays", "%ename A\xEF\xBB\xBF\n", "A\xEF\xBB\xBF", {}}),
    [](const testing::TestParamInfo<UnicodeCase>& info) { return std::string(info.param.name); });

TEST(CinFileReaderTest, AFailedLoadKeepsTheEarlierData) {
    ZeltoTest::TempDir dir;
    CinFileReader reader;
    ASSERT_TRUE(reader.loadText(kExample));
    const std::string notUtf8 = std::string("%ename Big5\n%chardef begin\na ") + "\xA4\xA4" + "\n";
    EXPECT_FALSE(reader.loadText(notUtf8));
    EXPECT_FALSE(reader.loadText(std::string("%ename Nul\0x\n", 13)));
    EXPECT_FALSE(reader.load(dir.file("missing.cin")));
    EXPECT_FALSE(reader.load(dir.path()));  // a folder
    // A file above the size limit is refused before it is read.
    const std::string huge = dir.file("huge.cin");
    ASSERT_TRUE(ZeltoTest::writeFile(huge, "%ename Huge\n"));
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(CinFileReader::kMaxFileSize) + 1), 0);
    EXPECT_FALSE(reader.load(huge));
    EXPECT_EQ(reader.cinData().ename(), "MyTable");
    EXPECT_EQ(reader.cinData().chardef().at("a").size(), 2u);
}

TEST(CinFileReaderTest, FuzzedTextsNeverCrash) {
    const std::string pieces[] = {"%keyname", "%chardef", " begin", " end", "%ename", "\n", "\r", "\t", " ", "%", "a",
                                  "日",       "ＡＢ",     "\xE6",   "\xFF", "\0",   "%selkey", "END", "ab"};
    std::mt19937 random(20261219);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int n = static_cast<int>(random() % 40);
        for (int i = 0; i < n; ++i) text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
        CinFileReader reader;
        if (reader.loadText(text)) {
            EXPECT_FALSE(reader.cinData().selkey().empty());
            for (const auto& entry : reader.cinData().chardef()) EXPECT_FALSE(entry.second.empty());
        }
    }
}

}  // namespace
