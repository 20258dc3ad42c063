// Tests of the main dictionary's look-ups and of the look-ups across main, custom and learned words.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

#include "PhoneticFixture.h"
#include "UserWordsDouble.h"
#include "phonetic/PhoneticCode.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

using PhoneticTest::b5char;
using PhoneticTest::b5chars;
using PhoneticTest::code;

namespace {

// Looks up characters and words in a small fixture dictionary and compares the records field by
// field. SetUp writes the tables to a temporary folder and loads them into base; tests turn
// syllables into the engine's numbers with at, pass them as units of alternative readings, and
// read the results back as UTF-8 with text. Custom and learned words are plain lists in base that
// a test fills before its look-up, so the joining of sources is tested without a user store.
class MainDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string message;
        // The fatal assertion keeps the test body from running on a base that did not load.
        ASSERT_EQ(base.loadTable(tables.write(dir.path()), message), 0) << message;
    }
    // Goes from the spelling to its phonetic code and then to the number that the loaded table
    // gives it, so it needs a loaded base.
    std::int16_t at(const std::string& syllable) { return base.pcode(code(syllable)); }
    // The characters of a look-up record as UTF-8.
    static std::string text(const vocaIndexInfo& r) {
        std::string big5;
        for (short k = 0; k < r.length(); ++k) {
            // The low byte of a stored character is the first byte of its Big5 pair.
            big5.push_back(static_cast<char>(r.chars[k].big5 & 0xFF));
            big5.push_back(static_cast<char>(r.chars[k].big5 >> 8));
        }
        return B5ToU8(big5);
    }

    ZeltoTest::TempDir dir;
    // Kept as a member so that a test can add words and write the tables again.
    PhoneticTest::FixtureTables tables;
    PhoneticTest::UserWordsDouble base;
};

TEST_F(MainDictionaryTest, CharactersOfEveryAlternativeInOrder) {
    // One unit with two alternatives; a record's reading field tells which of them it came from.
    std::int16_t unit[] = {at("ㄓˋ"), at("ㄕˋ")};
    vocaIndexInfo out[16];
    ASSERT_EQ(base.getMainChars(out, 16, unit, 2), 6);
    // 是 appears twice because it is listed under both syllables: alternatives are joined without
    // removing duplicates.
    const char* expected[] = {"至", "志", "是", "是", "事", "市"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(text(out[i]), expected[i]) << i;
        EXPECT_EQ(out[i].chars[0].reading, i < 3 ? 0 : 1) << i;
        // In this table the first character of each syllable has baseB 1 and the others 0, hence
        // the step of three.
        EXPECT_EQ(out[i].baseB, i % 3 == 0 ? 1 : 0) << i;
        EXPECT_EQ(out[i].baseA, 0);
        EXPECT_EQ(out[i].length(), 1);
        EXPECT_EQ(out[i].source(), 0);
        EXPECT_EQ(out[i].tagCount(), 0);
        EXPECT_EQ(out[i].tagSource, -1);
    }
    EXPECT_EQ(base.getMainChars(out, 2, unit, 2), 2);  // never more than the room
    // A syllable without one-character records and two out-of-range numbers are passed over and
    // not treated as errors.
    std::int16_t none[] = {at("ㄇㄚ"), 999, -3};
    EXPECT_EQ(base.getMainChars(out, 16, none, 3), 0);  // no records of one character, invalid syllables
}

TEST_F(MainDictionaryTest, WordsOfEveryCombinationOfAlternativesOnce) {
    std::int16_t first[] = {at("ㄓˋ"), at("ㄕˋ")};
    std::int16_t second[] = {at("ㄋㄧˇ"), at("ㄏㄠˇ")};
    pcodeArray readings[] = {{first, 2}, {second, 2}};
    vocaIndexInfo out[16];
    short n = base.getMainVocs(out, 16, readings, 2);
    // A multiset leaves the order of the answers open but would still show a word returned twice.
    std::multiset<std::string> words;
    for (short i = 0; i < n; ++i) words.insert(text(out[i]));
    // Two alternatives in each of two units make four combinations, and the fixture has one word
    // for each.
    EXPECT_EQ(words, (std::multiset<std::string>{"至好", "志你", "是好", "是你"}));
    for (short i = 0; i < n; ++i) {
        if (text(out[i]) != "是好") continue;
        // Both readings are 1 because ㄕˋ and ㄏㄠˇ are the second alternatives of their units.
        EXPECT_EQ(out[i].chars[0].reading, 1);
        EXPECT_EQ(out[i].chars[1].reading, 1);
        EXPECT_EQ(out[i].baseA, 5);
        EXPECT_EQ(out[i].baseB, 6);
        EXPECT_EQ(out[i].length(), 2);
    }
    // With room for three of the four words, the count returned stops at three.
    EXPECT_EQ(base.getMainVocs(out, 3, readings, 2), 3);

    std::int16_t ba[] = {at("ㄅㄚ")}, shi[] = {at("ㄕˋ")}, si[] = {at("ㄙˋ")}, ma[] = {at("ㄇㄚ")};
    pcodeArray four[] = {{ba, 1}, {shi, 1}, {si, 1}, {ma, 1}};
    // The length decides how many units take part: the same array gives a three-character word
    // here and a four-character one below.
    ASSERT_EQ(base.getMainVocs(out, 16, four, 3), 1);
    EXPECT_EQ(text(out[0]), "八是四");
    ASSERT_EQ(base.getMainVocs(out, 16, four, 4), 1);
    EXPECT_EQ(text(out[0]), "八是四媽");
    // A unit without alternatives leaves no combination to look up.
    pcodeArray empty[] = {{ba, 1}, {shi, 0}};
    EXPECT_EQ(base.getMainVocs(out, 16, empty, 2), 0);
}

// The line asks again for the same units at every key; the dictionary's answers are then
// remembered, and must be the same records, whatever the output buffer held before.
TEST_F(MainDictionaryTest, LookUpsAskedAgainGiveTheSameRecords) {
    std::int16_t zhiShi[] = {at("ㄓˋ"), at("ㄕˋ")}, niHao[] = {at("ㄋㄧˇ"), at("ㄏㄠˇ")}, ba[] = {at("ㄅㄚ")};
    std::int16_t shi[] = {at("ㄕˋ")}, si[] = {at("ㄙˋ")}, ma[] = {at("ㄇㄚ")};
    pcodeArray pair[] = {{zhiShi, 2}, {niHao, 2}};
    pcodeArray four[] = {{ba, 1}, {shi, 1}, {si, 1}, {ma, 1}};
    // Points at the same syllables as pair and differs in the count alone, so an answer remembered
    // by codes without their number would be wrong here.
    pcodeArray otherPair[] = {{zhiShi, 1}, {niHao, 2}};  // the same codes, fewer alternatives
    const struct {
        const char* name;
        std::function<short(vocaIndexInfo*)> lookUp;
    } cases[] = {
        {"characters of two alternatives", [&](vocaIndexInfo* o) { return base.getMainChars(o, 16, zhiShi, 2); }},
        {"characters in less room", [&](vocaIndexInfo* o) { return base.getMainChars(o, 2, zhiShi, 2); }},
        {"characters of one alternative", [&](vocaIndexInfo* o) { return base.getMainChars(o, 16, zhiShi, 1); }},
        {"words of two units", [&](vocaIndexInfo* o) { return base.getMainVocs(o, 16, pair, 2); }},
        {"words of two units in less room", [&](vocaIndexInfo* o) { return base.getMainVocs(o, 3, pair, 2); }},
        {"words of fewer alternatives", [&](vocaIndexInfo* o) { return base.getMainVocs(o, 16, otherPair, 2); }},
        {"words of three units", [&](vocaIndexInfo* o) { return base.getMainVocs(o, 16, four, 3); }},
        {"words of four units", [&](vocaIndexInfo* o) { return base.getMainVocs(o, 16, four, 4); }},
    };
    std::vector<std::vector<unsigned char>> first;
    // The second pass starts after all cases have run once, so an answer must also survive the
    // look-ups made in between.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t c = 0; c < std::size(cases); ++c) {
            vocaIndexInfo out[16];
            // Different fillings in the two passes expose a field that a remembered answer fails
            // to write: it would read 0x00 in one pass and 0xA5 in the other.
            std::memset(out, pass == 0 ? 0x00 : 0xA5, sizeof out);
            const short n = cases[c].lookUp(out);
            ASSERT_GE(n, 0) << cases[c].name;
            std::vector<unsigned char> records;
            for (short i = 0; i < n; ++i) {
                const vocaIndexInfo& r = out[i];
                // Fields are copied one by one because comparing whole structures would take in
                // padding and unused characters, which keep the filling.
                records.insert(records.end(), {static_cast<unsigned char>(r.flags), r.chosenTag, r.ruleScore, r.baseA,
                                               r.baseB, r.wordByte, static_cast<unsigned char>(r.tagSource & 0xFF)});
                // Stops at the record's length; characters beyond it are not part of the answer.
                for (short k = 0; k < r.length(); ++k) {
                    records.push_back(static_cast<unsigned char>(r.chars[k].big5 & 0xFF));
                    records.push_back(static_cast<unsigned char>(r.chars[k].big5 >> 8));
                    records.push_back(r.chars[k].reading);
                }
            }
            if (pass == 0)
                first.push_back(records);
            else
                EXPECT_EQ(records, first[c]) << cases[c].name;
        }
    }
    // Indexes follow the order of cases: two alternatives against one, first for characters and
    // then for words. Equal records would mean the number of alternatives was ignored.
    EXPECT_NE(first[0], first[2]);
    EXPECT_NE(first[3], first[5]);
}

// A dictionary loaded again answers from what it holds now.
TEST_F(MainDictionaryTest, ADictionaryLoadedAgainAnswersAnew) {
    std::int16_t niHao[] = {at("ㄋㄧˇ"), at("ㄏㄠˇ")};
    std::int16_t ni[] = {at("ㄋㄧˇ")}, hao[] = {at("ㄏㄠˇ")};
    pcodeArray readings[] = {{ni, 1}, {hao, 1}};
    vocaIndexInfo out[16];
    // These first look-ups matter beyond their counts: they give the dictionary answers to
    // remember, which the second load has to drop.
    const short before = base.getMainVocs(out, 16, readings, 2);
    const short charactersBefore = base.getMainChars(out, 16, niHao, 2);
    // Changes the fixture in memory; base sees the word once the tables are written and loaded
    // again.
    tables.addWord("ㄋㄧˇ ㄏㄠˇ", "擬郝");
    ZeltoTest::TempDir other;
    std::string message;
    ASSERT_EQ(base.loadTable(tables.write(other.path()), message), 0) << message;
    // A remembered answer from before the load would still give the old count. The character count
    // stays, since a two-character word was added.
    EXPECT_EQ(base.getMainVocs(out, 16, readings, 2), before + 1);
    EXPECT_EQ(base.getMainChars(out, 16, niHao, 2), charactersBefore);
}

TEST_F(MainDictionaryTest, TellsWhetherAWordIsInTheMainDictionary) {
    std::int16_t syllables[] = {at("ㄋㄧˇ"), at("ㄏㄠˇ")};
    EXPECT_TRUE(base.existMainVoc(syllables, b5chars("你好").data(), 2));
    EXPECT_FALSE(base.existMainVoc(syllables, b5chars("你郝").data(), 2));
    std::int16_t other[] = {at("ㄋㄧˇ"), at("ㄅㄚ")};
    // The characters are those of a known word, but the second syllable is not theirs: syllables
    // and characters must both match.
    EXPECT_FALSE(base.existMainVoc(other, b5chars("你好").data(), 2));
    std::int16_t one[] = {at("ㄕˋ")};
    EXPECT_TRUE(base.existMainVoc(one, b5chars("市").data(), 1));
}

TEST_F(MainDictionaryTest, TagsComeFromRuleDataOrInline) {
    std::int16_t ni[] = {at("ㄋㄧˇ")}, hao[] = {at("ㄏㄠˇ")}, de[] = {at("ㄉㄜ˙")};
    pcodeArray niDe[] = {{ni, 1}, {de, 1}};
    vocaIndexInfo out[4];
    ASSERT_EQ(base.getMainVocs(out, 4, niDe, 2), 1);
    ASSERT_EQ(out[0].tagCount(), 1);
    // A tagSource of 0 or more is an offset into the rule data, to be read with getCamnVirtual.
    ASSERT_GE(out[0].tagSource, 0);
    ruleInfo tags[4];
    ASSERT_EQ(base.getCamnVirtual(tags, out[0].tagCount(), out[0].tagSource), 1);
    EXPECT_EQ(tags[0].semClass, 3);
    // The tag's rules begin two past the start of its entry.
    EXPECT_EQ(tags[0].ruleOffset, out[0].tagSource + 2);
    EXPECT_EQ(tags[0].firstSize, 3);
    EXPECT_EQ(tags[0].secondSize, 0);
    EXPECT_EQ(base.getCamnVirtual(tags, 1, 1000000), 0);  // outside the rule data
    EXPECT_EQ(base.getCamnVirtual(tags, 1, -1), 0);

    pcodeArray haoDe[] = {{hao, 1}, {de, 1}};
    ASSERT_EQ(base.getMainVocs(out, 4, haoDe, 2), 1);
    EXPECT_EQ(out[0].tagCount(), 2);
    // A negative tagSource carries the tags itself: 5 in the low byte and 6 in the next.
    EXPECT_LT(out[0].tagSource, 0);
    EXPECT_EQ(out[0].tagSource & 0xFF, 5);
    EXPECT_EQ((out[0].tagSource >> 8) & 0xFF, 6);
}

TEST_F(MainDictionaryTest, CharacterLookUpJoinsTheSourcesInOrder) {
    std::int16_t zhi = at("ㄓˋ");
    // The last value of a custom entry is 0 for an ordinary word and 1 for a suppressed one; in a
    // learned entry it is the score.
    base.custom.push_back({{zhi}, {b5char("志")}, 0});
    base.learned.push_back({{zhi}, {b5char("至")}, 2});
    base.learned.push_back({{zhi}, {b5char("是")}, 0});  // no score: never offered
    std::int16_t unit[] = {zhi};
    vocaIndexInfo out[16];
    // Three main characters, one custom and one learned make five. 志 is counted twice, as main and
    // as custom, and 是 with score 0 is left out.
    ASSERT_EQ(base.getChrIndices(out, 16, unit, 1, superBase::MainWords | superBase::CustomWords | superBase::LearnedWords), 5);
    EXPECT_EQ(out[3].source(), 1);
    EXPECT_EQ(text(out[3]), "志");
    // Learned records carry source 3, not 2.
    EXPECT_EQ(out[4].source(), 3);
    EXPECT_EQ(text(out[4]), "至");
    EXPECT_EQ(base.getChrIndices(out, 16, unit, 1, superBase::CustomWords), 1);
    EXPECT_EQ(base.getChrIndices(out, 4, unit, 1, 7), 4);

    std::int16_t first[] = {at("ㄋㄧˇ")}, second[] = {at("ㄏㄠˇ")};
    pcodeArray readings[] = {{first, 1}, {second, 1}};
    base.custom.push_back({{first[0], second[0]}, b5chars("擬郝"), 0});
    ASSERT_EQ(base.getVocIndices(out, 16, readings, 2, 3), 2);
    EXPECT_EQ(text(out[0]), "你好");
    EXPECT_EQ(text(out[1]), "擬郝");
    EXPECT_EQ(base.getVocIndices(out, 16, readings, 2, superBase::MainWords), 1);
}

TEST_F(MainDictionaryTest, FallbackCharacterSkipsSuppressedOnes) {
    std::int16_t ma = at("ㄇㄚ");  // no records of one character
    std::int16_t unit[] = {ma};
    vocaIndexInfo out[4];
    // Even without one-character records a syllable yields a character, taken from its entry in
    // the syllable table, so that a typed syllable has something to show.
    ASSERT_EQ(base.getChrIndices(out, 4, unit, 1, 7), 1);
    EXPECT_EQ(text(out[0]), "媽");
    // The fallback's baseB is the low byte of the record divisor, not a value from a dictionary
    // record.
    EXPECT_EQ(out[0].baseB, base.recordDivisor() & 0xFF);
    EXPECT_EQ(out[0].baseA, 0);
    EXPECT_EQ(out[0].source(), 0);
    EXPECT_EQ(out[0].tagCount(), 0);

    // With every character suppressed, the last one tried stands.
    std::int16_t ba = at("ㄅㄚ");
    std::int16_t two[] = {ma, ba};
    base.custom.push_back({{ma}, {b5char("媽")}, 1});
    base.custom.push_back({{ba}, {b5char("八")}, 1});
    // The search goes on across alternatives: 媽 is suppressed, then 八, and 巴 is the first one
    // free. It belongs to ㄅㄚ, hence reading 1.
    ASSERT_EQ(base.getChrIndices(out, 4, two, 2, superBase::CustomWords), 1);
    EXPECT_EQ(text(out[0]), "巴");
    EXPECT_EQ(out[0].chars[0].reading, 1);
    base.custom.push_back({{ba}, {b5char("巴")}, 1});
    base.custom.push_back({{ba}, {b5char("吧")}, 1});
    ASSERT_EQ(base.getChrIndices(out, 4, two, 2, superBase::CustomWords), 1);
    EXPECT_EQ(text(out[0]), "吧");
    // A number beyond the table has no characters to fall back on, so here the answer can be
    // empty.
    std::int16_t empty[] = {static_cast<std::int16_t>(base.count() + 100)};
    EXPECT_EQ(base.getChrIndices(out, 4, empty, 1, 7), 0);
}

TEST_F(MainDictionaryTest, ExistenceBitsNameEverySource) {
    std::int16_t syllables[] = {at("ㄋㄧˇ"), at("ㄏㄠˇ")};
    std::vector<std::uint16_t> word = b5chars("你好");
    EXPECT_EQ(base.exist(syllables, word.data(), 2), 1);
    base.custom.push_back({{syllables[0], syllables[1]}, word, 1});
    // Bits add up: 1 for the main dictionary and 4 for a suppression give 5.
    EXPECT_EQ(base.exist(syllables, word.data(), 2), 1 + 4);
    std::vector<std::uint16_t> mine = b5chars("擬郝");
    base.custom.push_back({{syllables[0], syllables[1]}, mine, 0});
    base.learned.push_back({{syllables[0], syllables[1]}, mine, 1});
    // 2 for a custom word and 8 for a learned one give 10; the main dictionary's bit is missing
    // because 擬郝 is not in it.
    EXPECT_EQ(base.exist(syllables, mine.data(), 2), 2 + 8);
}

}  // namespace
