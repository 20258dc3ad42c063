// English completion over the installed dictionary that zelto-data wrote: everyday typed keys find their word
// among the first three candidates, and a word the dictionary lacks is offered once it is learned.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>

#include "InstalledEnglishDictionary.h"
#include "common/EnglishCompleter.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "util/SQLite3.h"

namespace {

struct Typed {
    const char* keys;
    const char* word;
};

// Whole words, prefixes, vowel-dropped forms, plurals, -ing forms and everyday function words.
const Typed kEveryday[] = {
    {"cmptr", "computer"}, {"wrld", "world"},     {"thnk", "think"},         {"prblm", "problem"},
    {"frnd", "friend"},    {"famly", "family"},   {"wtr", "water"},          {"lttl", "little"},
    {"wrkng", "working"},  {"dont", "don't"},     {"peop", "people"},        {"beca", "because"},
    {"tomor", "tomorrow"}, {"quest", "question"}, {"beaut", "beautiful"},    {"hous", "house"},
    {"books", "books"},    {"houses", "houses"},  {"students", "students"},  {"walking", "walking"},
    {"playing", "playing"}, {"going", "going"},   {"hello", "hello"},        {"lookd", "looked"},
    {"wantd", "wanted"},   {"yest", "yesterday"}, {"questions", "questions"}, {"morning", "morning"},
    {"thi", "this"},       {"this", "this"},      {"tha", "that"},           {"that", "that"},
    {"wth", "with"},       {"wit", "with"},       {"with", "with"},          {"and", "and"},
    {"yu", "you"},         {"hv", "have"},        {"hav", "have"},           {"wha", "what"},
    {"what", "what"},      {"ther", "there"},     {"thm", "them"},           {"whe", "when"},
    {"wil", "will"},       {"abt", "about"},      {"shld", "should"},        {"wer", "were"},
};

class InstalledEnglishCompletion : public InstalledEnglishDictionary<testing::Test> {};

}  // namespace

TEST_F(InstalledEnglishCompletion, EverydayKeysFindTheirWordAmongTheFirstThree) {
    int hits = 0;
    for (const Typed& t : kEveryday) {
        const std::vector<ZtCandidateInfo> list = completer.complete(t.keys);
        std::string firstThree;
        bool hit = false;
        for (std::size_t i = 0; i < list.size() && i < 3; ++i) {
            firstThree += (i ? ", " : "") + list[i].mWord;
            hit = hit || list[i].mWord == t.word;
        }
        hits += hit;
        EXPECT_TRUE(hit) << t.keys << " should offer " << t.word << " among the first three, not: " << firstThree;
    }
    const int cases = static_cast<int>(sizeof kEveryday / sizeof kEveryday[0]);
    std::cout << "English completion: " << hits << " of " << cases << " typed keys offer their word among the first three ("
              << 100 * hits / cases << "%)\n";
}

// The words of running text come first: the everyday ones after at most three letters, inflected forms at the
// latest when typed in full.
struct Within {
    const char* word;
    std::size_t letters;
};
const Within kWithinLetters[] = {
    {"the", 3},    {"you", 3},    {"and", 3},     {"software", 3}, {"his", 3},      {"has", 3},
    {"its", 3},    {"rights", 6}, {"stopped", 7}, {"planned", 7},  {"received", 8}, {"users", 5},
};

TEST_F(InstalledEnglishCompletion, EverydayWordsNeedAtMostThreeLetters) {
    for (const Within& w : kWithinLetters) {
        const std::string word = w.word;
        bool offered = false;
        for (std::size_t n = 1; n <= w.letters && !offered; ++n) {
            const std::vector<ZtCandidateInfo> list = completer.complete(word.substr(0, n));
            for (std::size_t i = 0; i < list.size() && i < 3; ++i) offered = offered || list[i].mWord == word;
        }
        EXPECT_TRUE(offered) << word << " is not among the first three after " << w.letters << " letters";
    }
}

TEST_F(InstalledEnglishCompletion, AFormWithARowOfItsOwnIsOfferedOnce) {
    // rights, copies and stopped are rows of their own and forms of right, copy and stop too.
    for (const char* keys : {"righ", "rights", "copi", "copies", "stop", "stopped"}) {
        std::map<std::string, int> seen;
        for (const ZtCandidateInfo& c : completer.complete(keys)) ++seen[c.mWord];
        for (const auto& [word, times] : seen) EXPECT_EQ(times, 1) << keys << " offers " << word << " " << times << " times";
    }
}

TEST_F(InstalledEnglishCompletion, ThePredictionsAfterTheAreEverydayWords) {
    SQLite3 db;
    ASSERT_EQ(db.open(dictionary().c_str(), true), SQLITE_OK);
    auto freq = db.prepare("SELECT freq FROM EnglishDict WHERE Word = ? AND type != 8"_sql);
    ASSERT_TRUE(freq);
    const std::vector<ZtCandidateInfo> list = completer.complete("the ");
    ASSERT_GE(list.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& phrase = list[i].mWord;
        ASSERT_EQ(phrase.rfind("the ", 0), 0u) << phrase;
        freq->reset();
        freq->bind_text(1, phrase.substr(4));
        ASSERT_EQ(freq->step(), SQLITE_ROW) << phrase;
        EXPECT_GT(freq->column_int(0), 15000) << phrase << ": a word of SCOWL's commonest list";
    }
}

TEST_F(InstalledEnglishCompletion, ALearnedNewWordIsOfferedAtTheNextQuery) {
    for (const ZtCandidateInfo& c : completer.complete("zeltoish")) ASSERT_NE(c.mWord, "zeltoish") << "a new word";
    ASSERT_EQ(completer.learn("zeltoish"), ZtCorpusDBHelper::kAddInserted);
    bool offered = false;
    for (const ZtCandidateInfo& c : completer.complete("zeltoish")) offered = offered || c.mWord == "zeltoish";
    EXPECT_TRUE(offered);
    offered = false;
    for (const ZtCandidateInfo& c : completer.complete("zlt")) offered = offered || c.mWord == "zeltoish";
    EXPECT_TRUE(offered) << "by its vowel-dropped keys too";
}

// The English list hides while the typed keys already are dictionary words; a capitalised short form or
// symbol that a sentence starts with (Th, Co, Inc) is not one, so the list of the words it begins stays.
TEST_F(InstalledEnglishCompletion, ASentenceStartIsNotTakenForAShortFormOrSymbol) {
    for (const char* start : {"Th", "Fr", "Co", "Re", "Ch", "Pr", "Ac", "Al", "Inc"})
        EXPECT_FALSE(completer.store().IsAllWordsInSystemDB({start})) << start;
    for (const char* word : {"the", "pro", "cop"}) EXPECT_TRUE(completer.store().IsAllWordsInSystemDB({word})) << word;
}
