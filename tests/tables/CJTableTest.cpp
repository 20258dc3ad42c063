// Tests of the Cangjie and Simplex shape tables: corrections of mistyped keys, valid keys and similar shapes.
#include "tables/CJTable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableDbFixture.h"
#include "tables/SimplexTable.h"
#include "tables/ZTKeySequence.h"

namespace {

using TablesTest::TableDbFixture;
using TablesTest::key;

using Texts = std::vector<std::string>;

class CJTableTest : public TablesTest::OneTableTest<CJTable> {
protected:
    void SetUp() override
    {
        // The wildcard keys are added to the radical keys because isKeyValid is expected to answer
        // them with ＊ and ？.
        std::vector<TablesTest::KeyRow> keys = TablesTest::cangjieKeyRows();
        keys.push_back({'*', "＊"});
        keys.push_back({'?', "？"});
        db.addLayoutTable("cj", "radical", keys, " ",
                          {
                              {"a", "日", 0},     {"b", "月", 0},     {"d", "木", 0},     {"ab", "明", 0},
                              {"dd", "林", 0},    {"ddd", "森", 0},   {"oymr", "信", 0},  {"mbwu", "電", 0},
                              {"mbxa", "霛", 0},  {"yrmmr", "語", 0}, {"dbup", "想", 0},  {"dp", "杺", 0},
                              {"bbtwt", "體", 0}, {"hqi", "我", 0},   {"onf", "你", 0},   {"vnd", "好", 0},
                          });
        db.addRow("cj", "_property_ename", "cj");
        db.addPhraseTable("cj");
        db.addPhrase("cj", "a-b", "日月", -1.0);
        open();
    }
};

// Keys that match or begin a stored code are returned unchanged; correction starts only beyond
// that. The fallback of dropping the last key promises no legal result: zz becomes z, although no
// stored code begins with z.
TEST_F(CJTableTest, MistypedKeysAreCorrected)
{
    const struct {
        const char* typed;
        const char* legal;
    } cases[] = {
        {"ab", "ab"},          // a real code stays
        {"oym", "oym"},        // the start of a real code stays
        {"oyar", "oymr"},      // wrong second-to-last key
        {"bbwtt", "bbtwt"},    // third and fourth keys swapped
        {"hiq", "hqi"},        // last two keys swapped
        {"yrmmx", "yrmm"},     // nothing fits: the last key goes
        {"zz", "z"},           // two keys: too few to correct
        {"x", ""},
        {"a*", "a*"},          // wildcards are left alone
        {"o?mr", "o?mr"},
        {"a%", "a"},           // a typed '%' is no wildcard of the search
        {"d_", "d"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(table->convert2LegalKeystroke(c.typed), c.legal) << c.typed;

    // The swaps are also checked alone: ofn exchanges its last two keys, bbwtt its third and
    // fourth. An empty answer means that no swap reaches a stored code.
    EXPECT_EQ(table->permutationForLegalKeystroke("ofn"), "onf");
    EXPECT_EQ(table->permutationForLegalKeystroke("bbwtt"), "bbtwt");
    EXPECT_EQ(table->permutationForLegalKeystroke("obnf"), "");
    EXPECT_EQ(table->permutationForLegalKeystroke("abc"), "");
}

// The answer is the symbol of the pressed key, even if a correction will replace an earlier one:
// oya plus r gives 口, since oyar can become oymr. bbw plus t is refused, yet bbwt plus t is
// accepted, because only the five keys bbwtt can be swapped into bbtwt.
TEST_F(CJTableTest, KeysAreValidWhenTheyCanStillSpellACode)
{
    const struct {
        const char* typedSoFar;
        char key;
        const char* answer;
    } cases[] = {
        {"", 'a', "日"},    {"", 'x', ""},      {"", '1', ""},     {"o", 'y', "卜"},  {"oy", 'a', ""},
        {"oya", 'r', "口"}, {"mbx", 'u', "山"}, {"bbw", 't', ""},  {"bbwt", 't', "廿"}, {"a", '*', "＊"},
        {"zz", '?', "？"},  {"d", 'D', "木"},   {"a", '%', ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table->isKeyValid(c.typedSoFar, c.key), c.answer) << c.typedSoFar << "+" << c.key;
    }
}

TEST_F(CJTableTest, TypingShowsTheCorrectedKeys)
{
    // The x is accepted because mbx begins mbxa, the code of 霛. The u then fits no code as typed,
    // so the second-to-last key is corrected and the sequence itself changes to mbwu, the code of
    // 電.
    ZTKeySequence sequence(nullptr, table.get());
    ASSERT_TRUE(TablesTest::typeKeys(sequence, "mbxu"));
    EXPECT_EQ(sequence.sequence(), "mbwu");
    EXPECT_EQ(sequence.code(), "一月田山");
    EXPECT_EQ(sequence.representation(), "一月田山");
    EXPECT_TRUE(table->isVocabulary(sequence.sequence()));

    // A package keeps both forms: the typed keys with their code and display text, then the same
    // three for the corrected keys.
    EXPECT_EQ(table->getSequencePackages("oyar").front(),
              (SequencePackage{"oyar", "人卜日口", "人卜日口", "oymr", "人卜一口", "人卜一口"}));
    EXPECT_EQ(table->getSpecialModeRepresentation("ab"), "日月");
}

TEST_F(CJTableTest, SimilarShapesShareTheFirstAndLastRadical)
{
    // Only the first code is used, and only its ends: 木月山心 becomes 木＊心. The star may match
    // nothing, so 杺 on dp is found along with 想 on dbup.
    const AVTwoDCandidateData similar = table->getSimilarCandidates({"木月山心", "日"}, 3);
    EXPECT_EQ(similar.titles, (Texts{"木＊心"}));
    EXPECT_EQ(similar.cells, (std::vector<Texts>{{"想", "杺"}}));
    // The middle radical plays no part.
    const AVTwoDCandidateData three = table->getSimilarCandidates({"人卜火"}, 0);
    EXPECT_EQ(three.titles, (Texts{"人＊火"}));
    EXPECT_EQ(three.cells, (std::vector<Texts>{{"你"}}));
    // A single radical has no separate last one, 水水 matches no row, and the final text is a 木 cut
    // off after two of its three bytes. All of them must give empty titles and cells.
    for (const Texts& codes : {Texts{"木"}, Texts{""}, Texts{}, Texts{"水水"}, Texts{"\xe6\x9c"}}) {
        const AVTwoDCandidateData none = table->getSimilarCandidates(codes, 0);
        EXPECT_TRUE(none.titles.empty());
        EXPECT_TRUE(none.cells.empty());
    }
}

// Digits pass as alphanumeric here because no radical sits on them, unlike on the Bopomofo
// keyboard.
TEST_F(CJTableTest, TableAnswers)
{
    EXPECT_TRUE(table->isAlphaNum(key('1')));
    EXPECT_TRUE(table->isAlphaNum(key('A', AVKeyModifierShift)));
    EXPECT_FALSE(table->isAlphaNum(key('a')));
    EXPECT_TRUE(table->allowTypingNumbers());
    EXPECT_EQ(table->getKeyboardLayout(), KeyboardLayout::Radical);
    EXPECT_FALSE(table->isPhoneticBased());
    EXPECT_TRUE(table->bypassingDigits());
    EXPECT_EQ(table->getMaxKeySequenceLength(), 5);
    // The size is asserted first, since the next line reads element 0.
    ASSERT_EQ(table->getWordsByFullCodeset("a-b", nullptr, false, 0).size(), 1u);
    EXPECT_EQ(table->getWordsByFullCodeset("a-b", nullptr, false, 0)[0].word, "日月");
}

TEST(SimplexTable, ReadsTheSimplexTable)
{
    TableDbFixture db;
    db.addLayoutTable("Simplex", "radical", {{'a', "日"}, {'b', "月"}}, "", {{"ab", "明", 0}});
    db.addRow("Simplex", "_property_ename", "simplex");
    db.addPhraseTable("simplex");
    // The factory is declared before the table that receives its raw pointer, so it is destroyed
    // after that table.
    std::unique_ptr<DAOFactory> factory = db.factory();
    SimplexTable table(factory.get());
    EXPECT_EQ(table.tableName(), "Simplex");
    EXPECT_EQ(table.getOneValueByKey("ab"), "明");
    EXPECT_TRUE(table.isAlphaNum(key('7')));
    EXPECT_TRUE(table.isAlphaNum(key('A', AVKeyModifierShift)));
    EXPECT_FALSE(table.isAlphaNum(key('a')));
    EXPECT_TRUE(table.allowTypingNumbers());
    EXPECT_EQ(table.getKeyboardLayout(), KeyboardLayout::Radical);
    EXPECT_FALSE(table.isPhoneticBased());
    EXPECT_TRUE(table.bypassingDigits());
    // Two keys are the limit here, against five in the Cangjie table.
    EXPECT_EQ(table.getMaxKeySequenceLength(), 2);
}

}  // namespace
