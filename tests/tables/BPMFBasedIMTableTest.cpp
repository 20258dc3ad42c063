// Tests of the Bopomofo-coded tables' syllable operations, wildcard order, legality and near sounds.
#include "tables/BPMFBasedIMTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableDbFixture.h"
#include "tables/BpmfTable.h"

namespace {

using TablesTest::words;

using Texts = std::vector<std::string>;

// The rows pin validity as one symbol per slot, not as spelling order: ㄢㄅ passes with its final
// before its initial, while ㄅㄧㄢㄚ fails for two finals and ㄅㄚˇˇ for two tones. A tone without a
// letter, a wildcard or a foreign character makes the whole text invalid.
TEST(BPMFSyllable, Validity)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", false},         {"ˇ", false},        {"ㄅ", true},        {"ㄅㄧㄢˇ", true},  {"ㄅㄧㄢㄚ", false},
        {"ㄅa", false},      {"ㄢㄅ", true},      {"ㄓ˙", true},       {"ㄅ？", false},    {"＊", false},
        {"ㄅㄚa", false},    {"ㄅㄚˇˇ", false},   {"ab", false},       {"日", false},      {"ㄅㄧㄢˇa", false},
    };
    for (const auto& c : cases) EXPECT_EQ(BPMFBasedIMTable::isValidBpmf(c.text), c.valid) << c.text;
}

// The tone order starts with the syllable's own tone and then runs through the remaining ones as
// none, ˊ, ˇ, ˋ, ˙. Invalid text gives an empty list, and addFiveTones follows it with an empty
// list too.
TEST(BPMFSyllable, ToneRemovalAndToneOrder)
{
    EXPECT_EQ(BPMFBasedIMTable::trimTone("ㄅㄚˇ"), "ㄅㄚ");
    EXPECT_EQ(BPMFBasedIMTable::trimTone("ㄅㄚ"), "ㄅㄚ");
    EXPECT_EQ(BPMFBasedIMTable::trimTone("abcd"), "");

    const struct {
        const char* syllable;
        Texts tones;
    } cases[] = {
        {"ㄇㄚ", {"", "ˊ", "ˇ", "ˋ", "˙"}},   {"ㄇㄚˊ", {"ˊ", "", "ˇ", "ˋ", "˙"}},
        {"ㄇㄚˇ", {"ˇ", "", "ˊ", "ˋ", "˙"}},  {"ㄇㄚˋ", {"ˋ", "", "ˊ", "ˇ", "˙"}},
        {"ㄇㄚ˙", {"˙", "", "ˊ", "ˇ", "ˋ"}},  {"ㄇㄚ!!", {}},
        {"abcd", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(BPMFBasedIMTable::getFiveTonesOrder(c.syllable), c.tones) << c.syllable;

    // The first argument supplies only the tone order; the bases come from the list. The tone is
    // the outer loop, so ㄇㄚˋ leads to both bases with ˋ, then both without a mark, and so on: 5
    // tones times 2 bases make 10 entries.
    EXPECT_EQ(BPMFBasedIMTable::addFiveTones("ㄇㄚˋ", {"ㄇㄚ", "ㄈㄚ"}),
              (Texts{"ㄇㄚˋ", "ㄈㄚˋ", "ㄇㄚ", "ㄈㄚ", "ㄇㄚˊ", "ㄈㄚˊ", "ㄇㄚˇ", "ㄈㄚˇ", "ㄇㄚ˙", "ㄈㄚ˙"}));
    EXPECT_TRUE(BPMFBasedIMTable::addFiveTones("abcd", {"ㄇㄚ"}).empty());
}

// A match needs the letters side by side: ㄏㄨ is found in ㄍㄏㄨ but not in ㄏㄢㄨ, where ㄢ stands
// between them. Nothing is found for Latin letters.
TEST(BPMFSyllable, FindingLettersAtLetterBoundaries)
{
    const struct {
        const char* text;
        const char* bpmf;
        bool found;
    } cases[] = {
        {"", "", true},           {"ㄏㄨ", "", false},      {"", "ㄏ", false},
        {"ㄏㄨㄢ", "ㄏㄨ", true}, {"ㄍㄏㄨ", "ㄏㄨ", true}, {"ㄏㄢㄨ", "ㄏㄨ", false},
        {"ㄏ", "ㄏㄨ", false},    {"ㄏㄨ", "ab", false},    {"ㄏㄨㄢ", "ㄢ", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BPMFBasedIMTable::findTheBpmf(c.text, c.bpmf), c.found) << c.text << " / " << c.bpmf;
    }
}

// The constructor takes just the word and its ord, so the code that the comparison reads first is
// assigned afterwards.
Vocabulary vocab(const char* word, const char* code, double ord)
{
    Vocabulary v(word, ord);
    v.code = code;
    return v;
}

// 麻 (ˊ) before 馬 (ˇ) is the row a plain byte comparison would get wrong, since ˇ is U+02C7 and ˊ
// is U+02CA. The last row has equal codes and equal ords and must give false, because sorting
// needs a strict comparison in which neither of two equal items comes first.
TEST(BPMFSyllable, WildcardOrderIsCodeByToneThenOrd)
{
    const struct {
        Vocabulary a;
        Vocabulary b;
        bool aFirst;
    } cases[] = {
        {vocab("媽", "ㄇㄚ", 5), vocab("馬", "ㄇㄚˇ", 0), true},
        {vocab("馬", "ㄇㄚˇ", 0), vocab("媽", "ㄇㄚ", 5), false},
        {vocab("麻", "ㄇㄚˊ", 0), vocab("馬", "ㄇㄚˇ", 0), true},
        {vocab("嗎", "ㄇㄚ˙", 0), vocab("罵", "ㄇㄚˋ", 0), false},
        {vocab("八", "ㄅㄚ", 9), vocab("趴", "ㄆㄚ", 0), true},
        {vocab("馬", "ㄇㄚˇ", 1), vocab("碼", "ㄇㄚˇ", 2), true},
        {vocab("碼", "ㄇㄚˇ", 2), vocab("馬", "ㄇㄚˇ", 1), false},
        {vocab("馬", "ㄇㄚˇ", 1), vocab("碼", "ㄇㄚˇ", 1), false},
    };
    for (const auto& c : cases) EXPECT_EQ(compareBPMFOrder(c.a, c.b), c.aFirst) << c.a.word << " " << c.b.word;
}

// The bases are written without a tone and in the order expected, beginning with the typed
// syllable itself.
struct NearCase {
    const char* typed;
    Texts bases;
};

TEST(BPMFNearSound, BaseListsInOrder)
{
    // Where initial and final both have a near sound, the order is the syllable itself, both
    // changed, the initial alone, the final alone: ㄓㄣ, ㄗㄥ, ㄗㄣ, ㄓㄥ. The relation is not symmetric:
    // ㄖ alone gives ㄌ, but ㄌ alone gives nothing more.
    const NearCase cases[] = {
        {"ㄓㄣˇ", {"ㄓㄣ", "ㄗㄥ", "ㄗㄣ", "ㄓㄥ"}},
        {"ㄏㄨㄢˊ", {"ㄏㄨㄢ", "ㄈㄢ"}},
        {"ㄙㄨ", {"ㄙㄨ", "ㄕ", "ㄕㄨ"}},
        {"ㄌㄡˋ", {"ㄌㄡ", "ㄖㄜ", "ㄖㄨㄛ", "ㄌㄨㄛ", "ㄖㄡ", "ㄌㄜ", "ㄋㄡ", "ㄋㄜ"}},
        {"ㄋㄧㄣ", {"ㄋㄧㄣ", "ㄋㄧㄥ", "ㄌㄧㄣ", "ㄌㄥ"}},
        {"ㄡ", {"ㄡ", "ㄨㄛ", "ㄜ"}},
        {"ㄖ", {"ㄖ", "ㄌ"}},
        {"ㄌ", {"ㄌ"}},
        {"ㄅㄚ", {"ㄅㄚ"}},
        {"ㄏㄨ", {"ㄏㄨ"}},
        {"ㄏㄨㄛ˙", {"ㄏㄨㄛ", "ㄈㄛ"}},
        {"ㄓㄨㄢ", {"ㄓㄨㄢ", "ㄗㄨㄢ"}},
        {"ㄘㄨ", {"ㄘㄨ", "ㄔ", "ㄔㄨ"}},
        {"ㄘㄨㄥ", {"ㄘㄨㄥ", "ㄔㄨㄣ", "ㄔㄨㄥ", "ㄘㄨㄣ"}},
        {"ㄌㄧㄡ", {"ㄌㄧㄡ", "ㄖㄧㄜ", "ㄖㄨㄛ", "ㄌㄧㄨㄛ", "ㄖㄧㄡ", "ㄌㄧㄜ", "ㄋㄧㄡ", "ㄋㄜ"}},
    };
    for (const NearCase& c : cases) {
        const Texts near = BPMFBasedIMTable::getNearBpmfs({c.typed});
        // Each base comes back in five tones, so the 4 bases of ㄓㄣˇ make 20 entries. The check has
        // to stop the test on failure because the loop below indexes into the result.
        ASSERT_EQ(near.size(), 5 * c.bases.size()) << c.typed;
        // What follows the toneless part is the typed tone: ㄓㄣˇ has 8 bytes and 6 remain after
        // trimming, so the tail is ˇ. A syllable without a mark is cut at its very end and leaves
        // an empty tone.
        const std::string typedTone = std::string(c.typed).substr(BPMFBasedIMTable::trimTone(c.typed).size());
        for (std::size_t i = 0; i < c.bases.size(); ++i) {
            EXPECT_EQ(near[i], c.bases[i] + typedTone) << c.typed << " base " << i;
        }
    }
}

// The full list shows the blocks: four bases with the typed ˇ, then the same four without a mark,
// with ˊ, with ˋ and with ˙.
TEST(BPMFNearSound, TonesFollowTheTypedOne)
{
    EXPECT_EQ(BPMFBasedIMTable::getNearBpmfs({"ㄓㄣˇ"}),
              (Texts{"ㄓㄣˇ", "ㄗㄥˇ", "ㄗㄣˇ", "ㄓㄥˇ", "ㄓㄣ", "ㄗㄥ", "ㄗㄣ", "ㄓㄥ", "ㄓㄣˊ", "ㄗㄥˊ",
                     "ㄗㄣˊ", "ㄓㄥˊ", "ㄓㄣˋ", "ㄗㄥˋ", "ㄗㄣˋ", "ㄓㄥˋ", "ㄓㄣ˙", "ㄗㄥ˙", "ㄗㄣ˙", "ㄓㄥ˙"}));
    EXPECT_EQ(BPMFBasedIMTable::getNearBpmfs({"ㄅㄚ"}), (Texts{"ㄅㄚ", "ㄅㄚˊ", "ㄅㄚˇ", "ㄅㄚˋ", "ㄅㄚ˙"}));
    EXPECT_EQ(BPMFBasedIMTable::getNearBpmfs({"ㄅㄚ˙"}), (Texts{"ㄅㄚ˙", "ㄅㄚ", "ㄅㄚˊ", "ㄅㄚˇ", "ㄅㄚˋ"}));
    // Only the first code counts.
    EXPECT_EQ(BPMFBasedIMTable::getNearBpmfs({"ㄅㄚ", "ㄇㄚ"}), BPMFBasedIMTable::getNearBpmfs({"ㄅㄚ"}));
}

TEST(BPMFNearSound, NothingForInvalidCodes)
{
    for (const char* code : {"", "ㄅㄧㄢㄚ", "ˇ", "ㄅ？", "ma", "日"}) {
        EXPECT_TRUE(BPMFBasedIMTable::getNearBpmfs({code}).empty()) << code;
    }
    // An empty list has no first code to work from and must give an empty answer as well.
    EXPECT_TRUE(BPMFBasedIMTable::getNearBpmfs({}).empty());
}

// The standard table with the syllables ㄇㄚ, ㄈㄚ and the near sounds of ㄓㄣˇ.
class BPMFBasedTableTest : public TablesTest::OneTableTest<BpmfTable> {
protected:
    void SetUp() override
    {
        // A row holds the key string, the word and its ord; words on the same keys, such as 馬 and
        // 碼 on a83, differ by ord 0 and 1. Here 3, 4, 6 and 7 type ˇ, ˋ, ˊ and ˙.
        db.addLayoutTable("bpmf_punctuation", "bpmf", TablesTest::standardKeyRows(), " 3467",
                          {
                              {"a8", "媽", 0},  {"a86", "麻", 0}, {"a83", "馬", 0}, {"a83", "碼", 1},
                              {"a84", "罵", 0}, {"a87", "嗎", 0}, {"z8", "發", 0},  {"z86", "罰", 0},
                              {"z83", "法", 0}, {"z84", "髮", 0}, {"5p3", "枕", 0}, {"yp3", "怎", 0},
                              {"y/", "增", 0},  {"5/", "爭", 0},  {"5/", "征", 1},
                          });
        open();
    }
};

TEST_F(BPMFBasedTableTest, WildcardResultsSortFirstToneFirst)
{
    // The table gives them by key ("a8" < "a83" < "a84" < "a86" < "a87"); the tone order wins.
    EXPECT_EQ(words(table->getVocablesByKeystrokes("a8*", false)), (Texts{"媽", "麻", "馬", "碼", "罵", "嗎"}));
    // The question mark demands one more key, so 媽 on plain a8 drops out, while the star above
    // also matches no key at all.
    EXPECT_EQ(words(table->getVocablesByKeystrokes("a8?", false)), (Texts{"麻", "馬", "碼", "罵", "嗎"}));
    // Exact keys keep the table's order.
    EXPECT_EQ(words(table->getVocablesByKeystrokes("a83", false)), (Texts{"馬", "碼"}));
    EXPECT_TRUE(table->getVocablesByKeystrokes("q?", false).empty());
}

// Legality depends on the rows of this table: ㄅㄨㄥ is well formed but begins no stored code, while
// the lone ㄇ begins several.
TEST_F(BPMFBasedTableTest, LegalSyllablesBeginSomeCode)
{
    const struct {
        const char* bpmf;
        bool legal;
    } cases[] = {
        {"", true}, {"ㄇㄚ", true}, {"ㄇ", true}, {"ㄈㄚˋ", true}, {"ㄅㄨㄥ", false}, {"ㄇㄚ日", false},
    };
    for (const auto& c : cases) EXPECT_EQ(table->isLegalBoPoMoFo(c.bpmf), c.legal) << c.bpmf;
}

TEST_F(BPMFBasedTableTest, SimilarCandidatesAreNearSoundsWithWords)
{
    // Of the 20 near sounds of ㄓㄣˇ only those with words become titles. ㄗㄥˇ and ㄓㄥˇ have none and
    // vanish, but ㄗㄥ and ㄓㄥ return in the unmarked block; cells run parallel to titles.
    const AVTwoDCandidateData near = table->getSimilarCandidates({"ㄓㄣˇ"}, 7);
    EXPECT_EQ(near.titles, (Texts{"ㄓㄣˇ", "ㄗㄣˇ", "ㄗㄥ", "ㄓㄥ"}));
    EXPECT_EQ(near.cells, (std::vector<Texts>{{"枕"}, {"怎"}, {"增"}, {"爭", "征"}}));
    // getNearFullCodes does not filter by words, so it equals the plain near-sound list.
    EXPECT_EQ(table->getNearFullCodes({"ㄓㄣˇ"}), BPMFBasedIMTable::getNearBpmfs({"ㄓㄣˇ"}));

    const AVTwoDCandidateData fa = table->getSimilarCandidates({"ㄈㄚˇ"}, 0);
    EXPECT_EQ(fa.titles, (Texts{"ㄈㄚˇ", "ㄈㄚ", "ㄈㄚˊ", "ㄈㄚˋ"}));
    EXPECT_TRUE(table->getSimilarCandidates({"ㄅㄧㄢㄚ"}, 0).titles.empty());
    EXPECT_TRUE(table->getSimilarCandidates({}, 0).cells.empty());
}

// An unshifted 1 must not count as alphanumeric, because on this keyboard it types ㄅ.
TEST_F(BPMFBasedTableTest, ShiftPassesAsAlphanumeric)
{
    EXPECT_TRUE(table->isAlphaNum(TablesTest::key('A', AVKeyModifierShift)));
    EXPECT_FALSE(table->isAlphaNum(TablesTest::key('1')));
}

}  // namespace
