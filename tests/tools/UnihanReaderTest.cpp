// Tests of the Unihan radical-stroke reader, the radicals file and bzip2-compressed sources.
#include "common/UnihanReader.h"

#include "common/FileText.h"
#include "support/TestSupport.h"

#include <bzlib.h>
#include <gtest/gtest.h>

using namespace DataBuild;

namespace {

// The sample mixes the cases the reader must handle: a property it does not use, a negative
// residual, two radicals or two stroke counts in one value, strokes listed before the radical, a
// radical without strokes and strokes without a radical.
const char* const kUnihan =
    "# Unihan_IRGSources.txt\n"
    "U+4E00\tkIRG_GSource\tG0-523B\n"
    "U+4E00\tkRSUnicode\t1.0\n"
    "U+4E00\tkTotalStrokes\t1\n"
    "U+738B\tkRSUnicode\t96.-1\n"
    "U+738B\tkTotalStrokes\t4\n"
    "U+9AD8\tkRSUnicode\t189.0 189'.0\n"
    "U+9AD8\tkTotalStrokes\t10 11\n"
    "U+5011\tkTotalStrokes\t10\n"
    "U+5011\tkRSUnicode\t9.8\n"
    "U+2000B\tkRSUnicode\t1.3\n"
    "U+4E2A\tkTotalStrokes\t3\n";

// The fields are the radical number, the radical character and the ordinary ideograph, and the
// ideograph is the one kept. A number can carry an apostrophe, as 90' does, so radicals are keyed
// by text and not by integer.
const char* const kRadicals =
    "# CJKRadicals.txt\n"
    "1; 2F00; 4E00\n"
    "9; 2F08; 4EBA\n"
    "96; 2F5F; 7389\n"
    "189; 2FBC; 9AD8\n"
    "90'; 2EA6; 4E2C\n";

// bzip2 asks for an output buffer 1% larger than the input plus 600 bytes. The size goes in as the
// capacity and comes back as the length written, and the final resize cuts the buffer to it. The
// cast is there because the C interface takes a non-const source pointer.
std::string compress(const std::string& text) {
    std::string out(text.size() + text.size() / 100 + 600, '\0');
    unsigned int size = static_cast<unsigned int>(out.size());
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(text.data()), static_cast<unsigned int>(text.size()), 9, 0, 0), BZ_OK);
    out.resize(size);
    return out;
}

}  // namespace

// Both parsers fill the same UnihanData, one the shapes and the other the radicals. U+9AD8 shows
// the choice between double values: the first radical of "189.0 189'.0", but the second count of
// "10 11", so 189 and 11. U+738B keeps its residual of -1, and U+2000B, which has no stroke line,
// gets a total of 0.
TEST(UnihanReaderTest, ReadsTheFirstRadicalAndTheTaiwanStrokeCount) {
    UnihanData d;
    ASSERT_TRUE(UnihanReader::parseUnihan(kUnihan, "u", d).ok());
    ASSERT_TRUE(UnihanReader::parseRadicals(kRadicals, "r", d).ok());
    struct Want {
        std::uint32_t cp;
        const char* radical;
        int residual, total;
    } want[] = {{0x4E00, "1", 0, 1}, {0x738B, "96", -1, 4}, {0x9AD8, "189", 0, 11}, {0x5011, "9", 8, 10}, {0x2000B, "1", 3, 0}};
    for (const Want& w : want) {
        // at() throws on a missing key, so the test has to stop here first.
        ASSERT_TRUE(d.shapes.count(w.cp)) << std::hex << w.cp;
        const UnihanShape& s = d.shapes.at(w.cp);
        EXPECT_EQ(s.radical, w.radical) << std::hex << w.cp;
        EXPECT_EQ(s.residualStrokes, w.residual) << std::hex << w.cp;
        EXPECT_EQ(s.totalStrokes, w.total) << std::hex << w.cp;
    }
    EXPECT_EQ(d.shapes.count(0x4E2A), 0u);  // strokes without a radical
    EXPECT_EQ(d.radicals.at("9"), "人");
    EXPECT_EQ(d.radicals.at("90'"), "丬");
}

// The name passed to the parser, "u" here, opens each message, followed by the number of the line.
// Comment lines count too: the bad line after "#" is reported as u:2. A radical listed twice is
// reported at its second line. U+D800 is well-formed hexadecimal but a surrogate, so it is refused
// as a code point.
TEST(UnihanReaderTest, RefusesMalformedLinesNamingTheLine) {
    struct Case {
        const char* text;
        bool radicals;
        const char* expect;
    } cases[] = {
        {"U+4E00\tkRSUnicode\n", false, "u:1: expected three"},
        {"U+4E00\tkRSUnicode\t1\n", false, "u:1: bad kRSUnicode"},
        {"U+4E00\tkRSUnicode\tx.1\n", false, "u:1: bad kRSUnicode"},
        {"U+4E00\tkRSUnicode\t0.1\n", false, "u:1: bad kRSUnicode"},
        {"#\nU+4E00\tkRSUnicode\t1.a\n", false, "u:2: bad kRSUnicode"},
        {"U+ZZ\tkRSUnicode\t1.0\n", false, "u:1: bad code point"},
        {"U+D800\tkRSUnicode\t1.0\n", false, "u:1: bad code point"},
        {"U+4E00\tkTotalStrokes\t0\n", false, "u:1: bad kTotalStrokes"},
        {"1; 2F00\n", true, "u:1: expected three"},
        {"x; 2F00; 4E00\n", true, "u:1: bad radical number"},
        {"1; 2F00; 4G00\n", true, "u:1: bad ideograph"},
        {"1; 2F00; 4E00\n1; 2F00; 4E00\n", true, "u:2: radical 1 listed twice"},
    };
    for (const Case& c : cases) {
        UnihanData d;
        DataResult r = c.radicals ? UnihanReader::parseRadicals(c.text, "u", d) : UnihanReader::parseUnihan(c.text, "u", d);
        EXPECT_EQ(r.status, DataStatus::Damaged) << c.text;
        // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
        // rest of the message free.
        EXPECT_EQ(r.message.rfind(c.expect, 0), 0u) << r.message;
    }
}

TEST(UnihanReaderTest, ReadsCompressedAndPlainFiles) {
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("Unihan.txt.bz2"), compress(kUnihan)));
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("CJKRadicals.txt"), kRadicals));
    UnihanData d;
    // One call takes a compressed and a plain file together.
    ASSERT_TRUE(UnihanReader::read(dir.file("Unihan.txt.bz2"), dir.file("CJKRadicals.txt"), d).ok());
    // The sample has six code points. U+4E2A has no radical and is left out, which leaves five.
    EXPECT_EQ(d.shapes.size(), 5u);
    EXPECT_EQ(d.radicals.size(), 5u);
    // A file that cannot be opened is Unreadable, unlike one with bad contents, which is Damaged.
    EXPECT_EQ(UnihanReader::read(dir.file("Unihan.txt.bz2"), dir.file("none.txt"), d).status, DataStatus::Unreadable);
}

TEST(FileTextTest, DecompressesConcatenatedStreamsAndRefusesBrokenOnes) {
    const std::string a = compress("first part\n"), b = compress("second part\n");
    std::string out, why;
    // A bzip2 file may hold several streams one after another, so decoding must start again after
    // the end of each one. Stopping at the first end would lose "second part" without an error.
    ASSERT_TRUE(bunzip2(a + b, out, why)) << why;
    EXPECT_EQ(out, "first part\nsecond part\n");
    // A stream closes with a 6-byte end mark and a 4-byte checksum, so a cut of 5 bytes leaves the
    // text block whole. The input must be refused all the same, because the end of the stream was
    // not reached.
    EXPECT_FALSE(bunzip2(a.substr(0, a.size() - 5), out, why));
    EXPECT_EQ(why, "truncated bzip2 stream");
    std::string bad = a;
    // Flipping bits in the middle keeps the length, so this is damage other than truncation.
    bad[bad.size() / 2] = static_cast<char>(bad[bad.size() / 2] ^ 0x55);
    EXPECT_FALSE(bunzip2(bad, out, why));
    // Empty input holds no stream at all, so it is an error and not an empty text.
    EXPECT_FALSE(bunzip2("", out, why));
    EXPECT_FALSE(bunzip2("plain text, not bzip2", out, why));

    ZeltoTest::TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("x.txt.bz2"), a.substr(0, 20)));
    std::string text;
    // readTextFile turns the failed decompression into Damaged and adds the file's name, which
    // bunzip2 is not given.
    DataResult r = readTextFile(dir.file("x.txt.bz2"), text);
    EXPECT_EQ(r.status, DataStatus::Damaged);
    EXPECT_NE(r.message.find("x.txt.bz2"), std::string::npos);
}
