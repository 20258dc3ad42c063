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

TEST(PhraseDatabaseBuilderTest, NumbersEachWordOnceAndListsEveryReadingOfThePhrases) {
    ZeltoTest::TempDir dir;
    Lexicon lex = smallLexicon();
    addWord(lex, "中華民國", {"ㄓㄨㄥ", "ㄏㄨㄚˊ", "ㄇㄧㄣˊ", "ㄍㄨㄛˋ"}, -7);  // a second reading of the same word
    PhraseDatabaseCounts counts;
    ASSERT_TRUE(PhraseDatabaseBuilder::write(lex, dir.file("tsi.db"), counts).ok());
    const std::string db = dir.file("tsi.db");

    // Every word once, the short ones the phonetic table leaves out too (the shape tables spell them).
    const auto words = rows(db, "SELECT wordId, word FROM word_table ORDER BY wordId");
    std::set<std::string> texts;
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i][0], std::to_string(i + 1));
        EXPECT_TRUE(texts.insert(words[i][1]).second) << words[i][1];
    }
    EXPECT_EQ(texts, (std::set<std::string>{"你好", "妳好", "中華民國", "陳志明", "中華人民共和國", "𠮷好"}));
    EXPECT_EQ(counts.words, 6u);

    // Every reading of the words of four characters or more, those longer than the engine's
    // words too, under its syllables joined by "-".
    struct Case {
        const char* characters;
        const char* word;
        double logProb;
    } cases[] = {
        {"ㄓㄨㄥ-ㄏㄨㄚˊ-ㄇㄧㄣˊ-ㄍㄨㄛˊ", "中華民國", -5},
        {"ㄓㄨㄥ-ㄏㄨㄚˊ-ㄇㄧㄣˊ-ㄍㄨㄛˋ", "中華民國", -7},
        {"ㄓㄨㄥ-ㄏㄨㄚˊ-ㄖㄣˊ-ㄇㄧㄣˊ-ㄍㄨㄥˋ-ㄏㄜˊ-ㄍㄨㄛˊ", "中華人民共和國", -4.5},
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
    EXPECT_EQ(counts.phrases["BoPoMoFo"], 3u);
    // The look-ups go through these indexes.
    EXPECT_EQ(value(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'BoPoMoFo_char2word_table_index'"), "1");
    EXPECT_EQ(value(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'word_table'"), "1");
}

// The phraseologist fixes every phrase the installed table answers before the engine converts the
// sentence: a two- or three-character word there would overrule the engine's choice of words.
TEST(PhraseDatabaseBuilderTest, PhoneticTableLeavesTheEnginesShortWordsOut) {
    ZeltoTest::TempDir dir;
    Lexicon lex = smallLexicon();
    addWord(lex, "羽書", {"ㄩˇ", "ㄕㄨ"}, -6);
    addWord(lex, "中華民", {"ㄓㄨㄥ", "ㄏㄨㄚˊ", "ㄇㄧㄣˊ"}, -6);
    PhraseDatabaseCounts counts;
    ASSERT_TRUE(PhraseDatabaseBuilder::write(lex, dir.file("tsi.db"), counts).ok());
    const std::string db = dir.file("tsi.db");
    for (const char* characters : {"ㄋㄧˇ-ㄏㄠˇ", "ㄐㄧˊ-ㄏㄠˇ", "ㄩˇ-ㄕㄨ", "ㄔㄣˊ-ㄓˋ-ㄇㄧㄥˊ", "ㄓㄨㄥ-ㄏㄨㄚˊ-ㄇㄧㄣˊ"})
        EXPECT_EQ(value(db, "SELECT count(*) FROM BoPoMoFo_char2word_table WHERE characters = ?1", {characters}), "0")
            << characters;
    EXPECT_EQ(value(db, "SELECT min(length(w.word)) FROM BoPoMoFo_char2word_table c JOIN word_table w USING (wordId)"), "4");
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
