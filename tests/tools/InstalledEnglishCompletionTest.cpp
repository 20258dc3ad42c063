// English completion over the installed dictionary that zelto-data wrote: everyday typed keys find their word
// among the first three candidates, and a word the dictionary lacks is offered once it is learned.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "common/EnglishCompleter.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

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
    {"what", "what"},      {"ther", "there"},     {"thm", "them"},           {"whn", "when"},
    {"wil", "will"},       {"abt", "about"},      {"shld", "should"},        {"wer", "were"},
};

class InstalledEnglishCompletion : public testing::Test {
protected:
    static std::string dictionary() {
        return ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath()) + "/" +
               DataBuild::EnglishCompleter::kDictionary;
    }
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(dictionary())) << "no " << dictionary() << "; build the target zelto-data";
        std::string error;
        ASSERT_TRUE(completer.open(dictionary(), dir.path(), error)) << error;
    }

    ZeltoTest::TempDir dir;
    DataBuild::EnglishCompleter completer;
};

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
