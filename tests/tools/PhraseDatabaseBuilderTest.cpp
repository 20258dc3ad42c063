// Tests of "tsi.db" made from a lexicon: word numbers, the phonetic phrase table, the shape tables' spellings.
#include "common/PhraseDatabaseBuilder.h"

#include "DatabaseRows.h"
#include "SmallLexicon.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace DataBuild;
using namespace ToolsTest;

TEST(PhraseDatabaseBuilderTest, NumbersEachWordOnceAndListsEveryReading) {
    ZeltoTest::TempDir dir;
    Lexicon lex = smallLexicon();
    addWord(lex, "你好", {"ㄋㄧˊ", "ㄏㄠˇ"}, -6);  // a second reading of the same word
    PhraseDatabaseCounts counts;
    ASSERT_TRUE(PhraseDatabaseBuilder::write(lex, dir.file("tsi.db"), counts).ok());
    const std::string db = dir.file("tsi.db");

    const auto words = rows(db, "SELECT wordId, word FROM word_table ORDER BY wordId");
    std::set<std::string> texts;
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i][0], std::to_string(i + 1));
        EXPECT_TRUE(texts.insert(words[i][1]).second) << words[i][1];
    }
    EXPECT_EQ(texts.size(), 6u);
    EXPECT_EQ(counts.words, 6u);

    // Every reading, the longer words and those Big5 lacks too, under its syllables joined by "-".
    struct Case {
        const char* characters;
        const char* word;
        double logProb;
    } cases[] = {
        {"ㄋㄧˇ-ㄏㄠˇ", "你好", -4}, {"ㄋㄧˊ-ㄏㄠˇ", "你好", -6},
        {"ㄓㄨㄥ-ㄏㄨㄚˊ-ㄖㄣˊ-ㄇㄧㄣˊ-ㄍㄨㄥˋ-ㄏㄜˊ-ㄍㄨㄛˊ", "中華人民共和國", -4.5}, {"ㄐㄧˊ-ㄏㄠˇ", "𠮷好", -6},
    };
    for (const Case& c : cases) {
        const auto found = rows(db,
                                "SELECT c.logProb, c.backOff FROM BoPoMoFo_char2word_table c JOIN word_table w USING (wordId) "
                                "WHERE c.characters = ?1 AND w.word = ?2",
                                {c.characters, c.word});
        ASSERT_EQ(found.size(), 1u) << c.characters;
        EXPECT_DOUBLE_EQ(std::stod(found[0][0]), c.logProb) << c.characters;
        EXPECT_DOUBLE_EQ(std::stod(found[0][1]), 0.0);
    }
    EXPECT_EQ(counts.phrases["BoPoMoFo"], lex.words.size());
    // The look-ups go through these indexes.
    EXPECT_EQ(value(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'BoPoMoFo_char2word_table_index'"), "1");
    EXPECT_EQ(value(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'word_table'"), "1");
}

TEST(PhraseDatabaseBuilderTest, SpellsShapeTableWordsWithTheirRadicals) {
    ZeltoTest::TempDir dir;
    Lexicon lex = smallLexicon();
    // 國 has two Cangjie codes; a word of three 國 would have eight spellings.
    addWord(lex, "國國國", {"ㄍㄨㄛˊ", "ㄍㄨㄛˊ", "ㄍㄨㄛˊ"}, -8);
    PhraseDatabaseCounts counts;
    ASSERT_TRUE(PhraseDatabaseBuilder::write(lex, dir.file("tsi.db"), counts).ok());
    const std::string db = dir.file("tsi.db");
    auto spellings = [&](const std::string& table, const std::string& word) {
        std::vector<std::string> out;
        for (const auto& r : rows(db, "SELECT c.characters FROM \"" + table + "_char2word_table\" c JOIN word_table w USING (wordId) "
                                      "WHERE w.word = ?1 ORDER BY c.rowid", {word}))
            out.push_back(r[0]);
        return out;
    };
    EXPECT_EQ(spellings("cj", "你好"), (std::vector<std::string>{"人弓火-女弓木"}));
    EXPECT_EQ(spellings("simplex", "你好"), (std::vector<std::string>{"人火-女木"}));
    EXPECT_EQ(spellings("cj", "中華民國"), (std::vector<std::string>{}));  // 華 has no code
    const std::vector<std::string> many = spellings("cj", "國國國");
    ASSERT_EQ(many.size(), PhraseDatabaseBuilder::kMaxShapeSpellings);
    EXPECT_EQ(many.front(), "田戈口一-田戈口一-田戈口一");
    EXPECT_EQ(std::set<std::string>(many.begin(), many.end()).size(), many.size());
    EXPECT_EQ(counts.phrases["cj"], 1 + PhraseDatabaseBuilder::kMaxShapeSpellings);
}
