// N-gram counting and the next-word search over stored phrases.
#include "english/ZtNGramParser.h"
#include "english/ZtNGramSearch.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Puts the grams into a map so that a test can ask for one by its text. The order is lost on the
// way, so tests about order read the list from GetNGram directly. Asking with [] for a gram that
// was not counted gives 0.
std::map<std::string, int> counted(const ZtNGramParser& parser) {
    std::vector<std::pair<std::string, int>> grams;
    parser.GetNGram(grams);
    return std::map<std::string, int>(grams.begin(), grams.end());
}

TEST(ZtNGramParser, CountsPairsAndTriples) {
    struct Case {
        const char* sentence;
        std::size_t pairs, triples;
    };
    // A sentence of n words gives n - 1 pairs and n - 2 triples, so four words give 3 and 2, and
    // one word gives none. The double blank in the second sentence does not make an empty word.
    for (const Case& c : {Case{"one", 0, 0}, Case{"see you", 1, 0}, Case{"see  you later", 2, 1},
                          Case{"see you later today", 3, 2}}) {
        ZtNGramParser parser;
        parser.AddCorpus(c.sentence, 1);
        std::size_t pairs = 0, triples = 0;
        for (const auto& gram : counted(parser)) {
            const int words = ZtNGramSearch::getTokenCount(gram.first);
            pairs += words == 2;
            triples += words == 3;
        }
        EXPECT_EQ(pairs, c.pairs) << c.sentence;
        EXPECT_EQ(triples, c.triples) << c.sentence;
    }
}

TEST(ZtNGramParser, WeightsAddUpAndTheHighestCountComesFirst) {
    ZtNGramParser parser;
    parser.AddCorpus("see you later", 2);
    parser.AddCorpus("see you later", 3);
    parser.AddCorpus("see you", 4);
    // The list already holds an entry, which shows that GetNGram adds to what it is given. The
    // size of 4 is this one plus see you, you later and see you later.
    std::vector<std::pair<std::string, int>> grams{{"kept", 1}};
    parser.GetNGram(grams);
    ASSERT_EQ(grams.size(), 4u);
    // The weights of the three calls add up: 2 + 3 + 4 is 9. The other two grams occur in the
    // first two sentences alone and reach 5.
    EXPECT_EQ(grams[0], (std::pair<std::string, int>("see you", 9)));
    EXPECT_EQ(counted(parser)["you later"], 5);
    EXPECT_EQ(counted(parser)["see you later"], 5);
    EXPECT_EQ(grams.back(), (std::pair<std::string, int>("kept", 1)));
}

TEST(ZtNGramSearch, UserEntriesMatchAtAnyWordStart) {
    std::vector<ZtCandidateInfo> entries{ZtCandidateInfo(std::string("see you later"), std::string("see you later"),
                                                         std::string(), 7, 0, 26, 0)};
    ZtNGramSearch search;
    std::vector<ZtCandidateInfo> out;
    // Both the whole typed text and its last word are tried against the entry. see you leads to
    // later with mCode 2, and you alone leads to later with mCode 1, so the same word comes out
    // twice and the longer match is first.
    search.GetNGramCandidate(out, "pre ", nullptr, &entries, "see you", 2);
    ASSERT_EQ(out.size(), 2u);
    // The prefix is put before the word to show, while the keystroke stays without it.
    EXPECT_EQ(out[0].mWord, "pre later");
    EXPECT_EQ(out[0].mKeystroke, "later");
    // This is 90000 plus the entry's own frequency of 7.
    EXPECT_EQ(out[0].mFreq, 90007);
    EXPECT_EQ(out[0].mCode, 2u);
    EXPECT_EQ(out[0].mType, 150u);
    EXPECT_EQ(out[1].mCode, 1u);
    EXPECT_EQ(out[1].mWord, "pre later");
}

TEST(ZtNGramSearch, SystemPhrasesMatchOnlyAtTheirStart) {
    const std::vector<ZtPhraseCorpus> phrases{
        {"see you later", "see you later", 100, HashCodeUtility().GeneratePhraseHashCode("see you later")}};
    ZtNGramSearch search;
    std::vector<ZtCandidateInfo> out;
    // you stands inside the phrase, where a user entry would match. For system phrases the typed
    // text has to be the beginning.
    search.GetNGramCandidate(out, "", &phrases, nullptr, "you", 2);
    EXPECT_TRUE(out.empty());
    search.GetNGramCandidate(out, "", &phrases, nullptr, "see", 2);
    ASSERT_EQ(out.size(), 1u);
    // Just the next word is proposed, not the rest of the phrase.
    EXPECT_EQ(out[0].mWord, "you");
    EXPECT_EQ(out[0].mFreq, 90100);
}

TEST(ZtNGramSearch, MatchStringRules) {
    ZtNGramSearch search;
    std::vector<ZtCandidateInfo> out;
    // The typed text ends the phrase: nothing follows.
    search.matchString(out, "see you later", "see you later", 1, 10, "later");
    search.matchString(out, "see you later", "see you later", 1, 10, "you later");
    search.matchString(out, "see you", "see you", 1, 10, "see you");
    EXPECT_TRUE(out.empty());
    // Inside a word does not count; each later match proposes again with the next running number.
    search.matchString(out, "xgo go on, go home!", "xgo go on, go home!", 1, 10, "go");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].mWord, "on");
    EXPECT_EQ(out[0].mTimestamp, 0);
    EXPECT_EQ(out[1].mWord, "home");
    EXPECT_EQ(out[1].mTimestamp, 1);
    // A capitalised phrase is found through its keystroke.
    out.clear();
    // The search runs over the lower-case keystroke, but the proposed word is cut from the
    // spelling with capitals, so the two texts have to line up.
    search.matchString(out, "New York City", "new york city", 1, 8, "new york");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].mWord, "City");
    EXPECT_EQ(out[0].mKeystroke, "city");
}

TEST(ZtNGramSearch, CountsWordsAndComparesCandidates) {
    EXPECT_EQ(ZtNGramSearch::getTokenCount(""), 0);
    EXPECT_EQ(ZtNGramSearch::getTokenCount("   "), 0);
    EXPECT_EQ(ZtNGramSearch::getTokenCount(" a  b c "), 3);
    ZtCandidateInfo a("x", "x"), b("x", "x");
    a.mFreq = b.mFreq = 5;
    a.mTimestamp = 2;
    b.mTimestamp = 1;
    // With equal frequencies the later timestamp goes first. The reversed call must be false, as a
    // sort needs a strict order. EqWord still treats the two as the same word.
    EXPECT_TRUE(ZtNGramSearch::CmpFinal(a, b));
    EXPECT_FALSE(ZtNGramSearch::CmpFinal(b, a));
    EXPECT_TRUE(ZtNGramSearch::EqWord(a, b));
}

}  // namespace
