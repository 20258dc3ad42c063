// Tests of the libchewing dictionary reader on small dictionaries written by the tests.
#include "common/ChewingReader.h"

#include "support/TestSupport.h"
#include "tools/ChewingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

using namespace DataBuild;
using DataBuildTest::appendRecord;
using DataBuildTest::FixturePhrase;
using DataBuildTest::writeChewing;

namespace {

// Checks ChewingReader from two sides: dictionaries laid out by writeChewing must come back phrase
// for phrase, and malformed bytes must be refused as Damaged with a message. The sample phrases
// include two characters under one syllable, one text with two readings, and a phrase that extends
// another, so leaves and child nodes meet under one node. The refusal tests build their records
// directly with appendRecord, because they need trees that writeChewing would not produce.
std::vector<FixturePhrase> samplePhrases() {
    return {
        {"的", {"ㄉㄜ˙"}, 0},      {"得", {"ㄉㄜ˙"}, 0},          {"敵", {"ㄉㄧˊ"}, 0},
        {"的確", {"ㄉㄧˊ", "ㄑㄩㄝˋ"}, 120}, {"一個", {"ㄧˊ", "ㄍㄜ˙"}, 65753}, {"一個", {"ㄧ", "ㄍㄜˋ"}, 1},
        {"一個人", {"ㄧˊ", "ㄍㄜ˙", "ㄖㄣˊ"}, 300}, {"安", {"ㄢ"}, 0},
    };
}

DataResult parse(const DataBuildTest::ChewingFiles& f, std::vector<ChewingPhrase>& out) {
    return ChewingReader::parse(f.index, f.dictionary, "index_tree.dat", "dictionary.dat", out);
}

}  // namespace

TEST(ChewingReaderTest, DecodesSyllableCodesAsTheInstalledDictionaryWritesThem) {
    // Codes as they stand in libchewing3-data: the neutral tone is 1, ˊ ˇ ˋ are 2 to 4.
    struct Case {
        // The initial starts at bit 9, the medial at bit 7, the final at bit 3, and the tone fills
        // the low three bits. So 0x0A19 is 5 << 9 | 3 << 3 | 1: the fifth initial ㄉ, no medial,
        // the third final ㄜ and the neutral tone.
        std::uint16_t key;
        const char* zhuyin;
    } cases[] = {
        {0x0008, "ㄚ"}, {0x000C, "ㄚˋ"}, {0x0208, "ㄅㄚ"}, {0x0302, "ㄅㄨˊ"}, {0x0304, "ㄅㄨˋ"},
        {0x0A19, "ㄉㄜ˙"}, {0x0080, "ㄧ"}, {0x0082, "ㄧˊ"}, {0x0084, "ㄧˋ"}, {0x1E00, "ㄓ"},
        {0x2B60, "ㄙㄨㄥ"}, {0x01E3, "ㄩㄥˇ"}, {0x0068, "ㄦ"},
    };
    for (const Case& c : cases) {
        SyllableParts parts;
        ASSERT_TRUE(ChewingReader::decodeSyllable(c.key, parts)) << std::hex << c.key;
        EXPECT_EQ(composeSyllable(parts), c.zhuyin) << std::hex << c.key;
        EXPECT_EQ(ChewingReader::encodeSyllable(parts), c.key) << c.zhuyin;
    }
    // Initial 22, final 14, tone 5 and the leaf key are no syllables.
    for (std::uint16_t bad : {std::uint16_t(0), std::uint16_t(22 << 9), std::uint16_t(14 << 3), std::uint16_t(0x0205)}) {
        SyllableParts parts;
        // The last three each go one past the top of a field: there are 21 initials and 13 finals,
        // and tone codes end at 4. Zero is the key that marks a phrase record.
        EXPECT_FALSE(ChewingReader::decodeSyllable(bad, parts)) << std::hex << bad;
    }
}

TEST(ChewingReaderTest, ReadsEveryPhraseWithItsReadingFrequencyAndCandidateOrder) {
    const std::vector<FixturePhrase> in = samplePhrases();
    std::vector<ChewingPhrase> out;
    ASSERT_TRUE(parse(writeChewing(in), out).ok());
    ASSERT_EQ(out.size(), in.size());
    for (const FixturePhrase& p : in) {
        // The text alone would not do, because 一個 occurs twice with different readings and
        // frequencies.
        auto it = std::find_if(out.begin(), out.end(), [&](const ChewingPhrase& c) { return c.text == p.text && c.syllables == p.syllables; });
        ASSERT_NE(it, out.end()) << p.text;
        EXPECT_EQ(it->frequency, p.frequency) << p.text;
    }
    // Characters under one syllable keep the file's order, which is the candidate order.
    auto pos = [&](const std::string& t) {
        // Dereferenced without a check for end(), which holds only because the loop above has
        // already asserted that each input phrase was found.
        return std::find_if(out.begin(), out.end(), [&](const ChewingPhrase& c) { return c.text == t; })->order;
    };
    // Both have the reading ㄉㄜ˙ and frequency 0, so only their place in the file tells them apart.
    EXPECT_LT(pos("的"), pos("得"));
    // The order number counts through the whole output, 0 to 7 here, and does not restart for each
    // syllable.
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].order, i);
}

TEST(ChewingReaderTest, ReadsTheFilesFromDiskAndReportsMissingOnes) {
    ZeltoTest::TempDir dir;
    auto files = writeChewing(samplePhrases());
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("index_tree.dat"), files.index));
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("dictionary.dat"), files.dictionary));
    std::vector<ChewingPhrase> out;
    EXPECT_TRUE(ChewingReader::read(dir.file("index_tree.dat"), dir.file("dictionary.dat"), out).ok());
    EXPECT_EQ(out.size(), samplePhrases().size());
    DataResult r = ChewingReader::read(dir.file("index_tree.dat"), dir.file("missing.dat"), out);
    EXPECT_EQ(r.status, DataStatus::Unreadable);
    EXPECT_NE(r.message.find("missing.dat"), std::string::npos);
}

TEST(ChewingReaderTest, RefusesDamagedFilesNamingTheFault) {
    // The length is given because the text contains NULs. 的 takes three bytes and its NUL, so 的確
    // starts at offset 4 and the total is 11.
    const std::string dict = std::string("的\0的確\0", 11);
    const std::uint16_t de = 0x0A19, di = 0x0A82;  // ㄉㄜ˙, ㄉㄧˊ
    struct Case {
        const char* name;
        std::string index;
        std::string dictionary;
        const char* expect;
    };
    // Each triple is one record: key, a, b. For the root and for syllable nodes a and b bound the
    // children; for a phrase, with key 0, they are the dictionary offset and the frequency.
    auto build = [](std::initializer_list<std::array<std::uint32_t, 3>> recs) {
        std::string s;
        for (const auto& r : recs) appendRecord(s, static_cast<std::uint16_t>(r[0]), r[1], r[2]);
        return s;
    };
    // In the first "reached twice" case the root claims records 1 and 2 while record 1 claims
    // record 2 again. In the case of differing counts, offset 4 selects the two characters 的確
    // under a single syllable.
    std::vector<Case> cases = {
        {"empty index", "", dict, "8-byte"},
        {"partial record", build({{0, 1, 1}}) + "abc", dict, "8-byte"},
        {"root range past the end", build({{0, 1, 5}}), dict, "root children"},
        {"child range past the end", build({{0, 1, 2}, {de, 2, 9}}), dict, "out of range"},
        {"record under the root and under a node", build({{0, 1, 3}, {de, 2, 3}, {0, 0, 0}}), dict, "reached twice"},
        {"children pointing back", build({{0, 1, 2}, {de, 1, 2}}), dict, "out of range"},
        {"record shared by two parents", build({{0, 1, 3}, {de, 3, 4}, {di, 3, 4}, {0, 0, 0}}), dict, "reached twice"},
        {"phrase under the root", build({{0, 1, 2}, {0, 0, 0}}), dict, "directly under the root"},
        {"offset past the dictionary", build({{0, 1, 2}, {de, 2, 3}, {0, 99, 0}}), dict, "past the end"},
        {"text without NUL", build({{0, 1, 2}, {de, 2, 3}, {0, 0, 0}}), std::string("的"), "no NUL"},
        {"text not UTF-8", build({{0, 1, 2}, {de, 2, 3}, {0, 0, 0}}), std::string("\xFF\xFE\0", 3), "not UTF-8"},
        {"characters and syllables differ", build({{0, 1, 2}, {de, 2, 3}, {0, 4, 0}}), dict, "characters for 1 syllables"},
        {"bad syllable code", build({{0, 1, 2}, {14 << 3, 2, 3}, {0, 0, 0}}), dict, "bad syllable code"},
    };
    for (const Case& c : cases) {
        std::vector<ChewingPhrase> out;
        DataResult r = ChewingReader::parse(c.index, c.dictionary, "index_tree.dat", "dictionary.dat", out);
        EXPECT_EQ(r.status, DataStatus::Damaged) << c.name;
        // All the cases share one status, so the message fragment is what shows that the intended
        // check refused the data and not some other one.
        EXPECT_NE(r.message.find(c.expect), std::string::npos) << c.name << ": " << r.message;
    }
}

TEST(ChewingReaderTest, RefusesATreeDeeperThanAnyPhrase) {
    std::string index, dict;
    const std::size_t depth = ChewingReader::kMaxSyllables + 1;
    appendRecord(index, 0, 1, 2);
    // Record i has record i + 1 as its only child, which makes a chain of depth syllable nodes
    // ending in the phrase record appended after the loop.
    for (std::size_t i = 1; i <= depth; ++i) appendRecord(index, 0x0A19, static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(i + 2));
    appendRecord(index, 0, 0, 0);
    // The text gets one character per syllable, so a mismatch of the counts cannot be the reason
    // for the refusal.
    for (std::size_t i = 0; i < depth; ++i) dict += "的";
    dict.push_back('\0');
    std::vector<ChewingPhrase> out;
    DataResult r = ChewingReader::parse(index, dict, "i", "d", out);
    EXPECT_EQ(r.status, DataStatus::Damaged);
    EXPECT_NE(r.message.find("deeper"), std::string::npos) << r.message;
}

TEST(ChewingReaderTest, SurvivesRandomDamageToAValidDictionary) {
    const auto files = writeChewing(samplePhrases());
    // std::mt19937 gives the same sequence for the same seed everywhere, so a failing round can be
    // repeated.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::string index = files.index, dict = files.dictionary;
        std::string& target = (round % 3 == 0) ? dict : index;
        const int edits = 1 + static_cast<int>(rng() % 4);
        // A cut at position 0 empties the string; the loop must then stop, because the next rng()
        // % target.size() would divide by zero.
        for (int e = 0; e < edits && !target.empty(); ++e) {
            const std::size_t at = rng() % target.size();
            switch (rng() % 3) {
                case 0: target[at] = static_cast<char>(rng() & 0xFF); break;
                case 1: target.resize(at); break;
                default: target[at] = static_cast<char>(target[at] ^ (1 << (rng() % 8))); break;
            }
        }
        std::vector<ChewingPhrase> out;
        DataResult r = ChewingReader::parse(index, dict, "i", "d", out);
        // Success is allowed because some edits, such as a changed frequency byte, leave a
        // well-formed dictionary.
        EXPECT_TRUE(r.ok() || r.status == DataStatus::Damaged) << r.message;
        if (!r.ok()) {
            EXPECT_FALSE(r.message.empty());
        }
    }
}
