// The corpus manager's queries: the word search over user words, their inflected forms, the predictions and the
// dictionary; the phrase search with its cuts, extensions and short-word passes; next-word prediction.
#include <gtest/gtest.h>

#include <algorithm>

#include "CorpusMgrFixture.h"
#include "english/ZtRankingState.h"

using EnglishTest::CorpusMgrTest;

namespace {

using Engine = ZudoveDudava::ZudoveDudavaEngine<std::string>;

// Checks what the manager offers for typed keys, given the fixture's dictionary and whatever a
// test teaches it first. Tests ask through the full query, through the word search alone, or by
// calling the prediction methods directly, and then compare words, order, type bits and
// frequencies. Two tables of cases drive the cutting of typed endings and the cutting of phrases.
// Learned rows, the prediction cache and some global variables carry over from one call to the
// next inside a test, so the order of its calls is part of what it checks.
struct EndingCase {
    const char* keys;
    const char* stem;
    bool plain;
};

class TypedEnding : public testing::TestWithParam<EndingCase> {};

TEST_P(TypedEnding, IsCutOncePerQuery) {
    // The flag starts as the opposite of the expected value, so the test passes only if the
    // function really writes it.
    bool plain = !GetParam().plain;
    EXPECT_EQ(ZtCorpusMgr::withoutTypedEnding(GetParam().keys, plain), GetParam().stem);
    EXPECT_EQ(plain, GetParam().plain);
}

// One ending at most is cut, and a letter is left over even when the keys look like a bare ending:
// "ing" gives "i" and "d" stays "d". The flag does not simply follow the length of the cut: "ad"
// and "open" both lose one letter, yet only "ad" sets it. The keys also serve as test names, so
// they must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Endings, TypedEnding,
                         testing::Values(EndingCase{"tries", "tr", false}, EndingCase{"sing", "s", false},
                                         EndingCase{"walked", "walk", false}, EndingCase{"goes", "go", false},
                                         EndingCase{"ing", "i", false}, EndingCase{"ad", "a", true},
                                         EndingCase{"walks", "walk", true}, EndingCase{"open", "ope", false},
                                         EndingCase{"d", "d", false}, EndingCase{"walk", "walk", false}),
                         [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.keys); });

// Keeps order and repeats, so callers can check both on the result.
std::vector<std::string> wordsOf(const std::vector<ZtCandidateInfo>& list) {
    std::vector<std::string> words;
    for (const ZtCandidateInfo& c : list) words.push_back(c.mWord);
    return words;
}

// Returns the first match as a pointer into the list. The list must outlive it, which is why the
// tests keep a search result in a named variable before calling this.
const ZtCandidateInfo* find(const std::vector<ZtCandidateInfo>& list, const std::string& word) {
    for (const ZtCandidateInfo& c : list)
        if (c.mWord == word) return &c;
    return nullptr;
}

}  // namespace

// The store is asked directly first, to prove that the duplicate exists below the manager; without
// that step a single copy in the manager's answer would show nothing.
TEST_F(CorpusMgrTest, AFormWithARowOfItsOwnIsOfferedOnce) {
    std::vector<ZtCandidateInfo> system;
    Engine engine;
    ZudoveDudava::SearchTokens<std::string> tokens;
    tokens.ParseFromString("planned");
    // The engine needs its tokens before the store can search with it.
    engine.SetMatchToken(tokens);
    std::string keys = "planned";
    store.GetSystemCorpus(system, engine, keys);
    ASSERT_EQ(std::count_if(system.begin(), system.end(), [](const ZtCandidateInfo& c) { return c.mWord == "planned"; }), 2)
        << "the store finds it through plan and through its own row";
    for (const char* typed : {"planned", "plann", "plan"}) {
        const std::vector<ZtCandidateInfo> found = wordSearch(typed);
        const std::vector<std::string> words = wordsOf(found);
        EXPECT_EQ(std::count(words.begin(), words.end(), "planned"), 1) << typed;
        // The copy kept carries the row's own frequency, not the one its base's pattern gives its forms.
        const ZtCandidateInfo* planned = find(found, "planned");
        ASSERT_NE(planned, nullptr) << typed;
        EXPECT_GE(planned->mFreq, 4100) << typed;
    }
}

// The same letters are searched with and without the sign. The second search shows that "walk"
// does match "wa", so its absence from the first is due to the sign alone.
TEST_F(CorpusMgrTest, AtSignSearchesOnlyTheUserCorpus) {
    ASSERT_EQ(learn("wattle"), 0);
    const std::vector<std::string> userOnly = wordsOf(wordSearch("@wa"));
    EXPECT_TRUE(holds(userOnly, "wattle"));
    EXPECT_FALSE(holds(userOnly, "walk")) << "the dictionary is not asked";
    const std::vector<std::string> all = wordsOf(wordSearch("wa"));
    EXPECT_TRUE(holds(all, "wattle"));
    EXPECT_TRUE(holds(all, "walk"));
}

TEST_F(CorpusMgrTest, InflectedFormsOfUserWordsPassTheSignatureOfTheirStem) {
    ASSERT_EQ(learn("try"), 0);
    const ZtCandidateInfo* row = userRow("try");
    ASSERT_NE(row, nullptr);
    // The word was learned with type 2 only, so this bit must have been added on the way in.
    // Without it there would be no pattern to build "tries" from.
    ASSERT_TRUE(row->mType & kZtTypePattern) << "the dictionary's pattern came with the word";
    // "tries" holds i, e and s, which try lacks: only the stem's signature lets the row through.
    const std::vector<ZtCandidateInfo> tries = wordSearch("tries");
    const ZtCandidateInfo* form = find(tries, "tries");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->mType & 512) << "a rebuilt form of the user word";
    EXPECT_TRUE(form->mType & kZtTypeUserRow) << "listed once, as the user's";

    // The plain case beside the one above: "walked" contains the whole of "walk", so nothing is
    // dropped from the base.
    ASSERT_EQ(learn("walk"), 0);
    const std::vector<ZtCandidateInfo> walkedList = wordSearch("walked");
    const ZtCandidateInfo* walked = find(walkedList, "walked");
    ASSERT_NE(walked, nullptr);
    EXPECT_TRUE(walked->mType & 512);
}

TEST_F(CorpusMgrTest, AWordOfBothSourcesIsListedOnceAsTheUserRow) {
    ASSERT_EQ(learn("walker"), 0);
    const std::vector<ZtCandidateInfo> found = wordSearch("walke");
    int count = 0;
    for (const ZtCandidateInfo& c : found)
        if (c.mWord == "walker") {
            ++count;
            EXPECT_TRUE(c.mType & kZtTypeUserRow);
        }
    EXPECT_EQ(count, 1);
    // The order is descending by bytes, so "walker" comes before "walked". The strict comparison
    // also fails on two equal neighbours.
    for (std::size_t i = 1; i < found.size(); ++i) EXPECT_GT(found[i - 1].mWord, found[i].mWord) << "sorted, no repeats";
}

// "an" is a prefix of "and/or", so only the slash rule keeps the word out. "an/o" is no prefix of
// it; the match goes part by part, "an" in "and" and "o" in "or".
TEST_F(CorpusMgrTest, AUserKeystrokeWithASlashNeedsOneInTheKeys) {
    ASSERT_EQ(learn("and/or"), 0);
    EXPECT_FALSE(holds(wordsOf(wordSearch("an")), "and/or"));
    EXPECT_TRUE(holds(wordsOf(wordSearch("an/o")), "and/or"));
}

TEST_F(CorpusMgrTest, CapitalisedKeysFindLowerCaseUserWords) {
    ASSERT_EQ(learn("wattle"), 0);
    EXPECT_TRUE(holds(wordsOf(wordSearch("Wat")), "wattle"));
}

// Both "first" and "end" are predicted after "the", but only "first" fits the typed "fi". The type
// is compared as a whole (132 is 128 + 4), so an additional bit would fail the test too.
TEST_F(CorpusMgrTest, PredictedWordsThatMatchJoinTheWordSearch) {
    ZtInputCondition condition;
    condition.setText("I saw the");
    std::vector<ZtCandidateInfo> out;
    std::string keys = "fi";
    mgr.GetCandidates(out, keys, 6, &condition);
    const ZtCandidateInfo* first = find(out, "first");
    ASSERT_NE(first, nullptr) << "the next word of \"the\"";
    EXPECT_EQ(first->mType, 132u);
    EXPECT_EQ(find(out, "end"), nullptr) << "a prediction that does not match stays out";
}

TEST_F(CorpusMgrTest, EmptyKeysAskOnlyForTheNextWord) {
    ZtInputCondition context;
    context.setText("I saw the");
    ZtInputCondition unknown;
    unknown.setText("zzz");
    // No keys and a single blank must behave alike, so every check runs for both.
    for (const char* keys : {"", " "}) {
        SCOPED_TRACE(std::string("keys \"") + keys + "\"");
        EXPECT_EQ(query(keys, &context), (std::vector<std::string>{"end", "first", "same"}));
        // Describes the latest query only: the "wal" query after the loop has to clear it again.
        EXPECT_TRUE(mgr.mPredictOnly);
        std::vector<ZtCandidateInfo> out;
        std::string typed = keys;
        // Nothing is known to follow "zzz", so a context without predictions still gets an answer,
        // unlike a missing or empty context below.
        mgr.GetCandidates(out, typed, 6, &unknown);
        ASSERT_EQ(wordsOf(out), (std::vector<std::string>{"and", "in"})) << "the fallback words";
        EXPECT_EQ(out[0].mType, 132u);
        EXPECT_EQ(out[1].mKeystroke, "in");
        EXPECT_TRUE(query(keys).empty()) << "no context, no prediction";
        ZtInputCondition empty;
        EXPECT_TRUE(query(keys, &empty).empty());
    }
    query("wal");
    EXPECT_FALSE(mgr.mPredictOnly);
}

// The third argument is the only difference between the two calls. Each gets its own copy of the
// keys, and the check for a non-empty list keeps two empty answers from passing as equal.
TEST_F(CorpusMgrTest, TheHintChangesNothing) {
    ASSERT_EQ(learn("wattle"), 0);
    for (const char* keys : {"wa", "see y", "t"}) {
        std::vector<ZtCandidateInfo> six, eight;
        std::string a = keys, b = keys;
        mgr.GetCandidates(six, a, 6, nullptr);
        mgr.GetCandidates(eight, b, 8, nullptr);
        EXPECT_EQ(wordsOf(six), wordsOf(eight)) << keys;
        EXPECT_FALSE(six.empty()) << keys;
    }
}

TEST_F(CorpusMgrTest, TheRelatedListIsThatOfTheKeysAsAMasterWord) {
    query("the");
    ASSERT_NE(g_pRelatedWordList, nullptr);
    EXPECT_STREQ(g_pRelatedWordList->mMaster, "the");
    query("walk");
    EXPECT_EQ(g_pRelatedWordList, nullptr);
    // Sets the global list again, so that the null after the phrase query proves that this query
    // cleared it.
    query("the");
    query("see y");
    EXPECT_EQ(g_pRelatedWordList, nullptr) << "none after a phrase query";
    // The blank is taken out: "see y" is kept as "seey".
    EXPECT_EQ(g_CurrentUserKeyStroke, "seey");
}

// The trailing blank decides the kind of answer. With it the phrase counts as finished and only
// continuations come back; without it "lat" is still being typed and the phrase itself is a
// candidate.
TEST_F(CorpusMgrTest, PhraseKeysEndingInABlankAfterAKnownPhraseGiveItsPredictions) {
    ASSERT_EQ(learn("see you later today"), 0);
    std::vector<ZtCandidateInfo> out;
    std::string keys = "see you later ";
    mgr.GetCandidates(out, keys, 6, nullptr);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].mWord, "see you later today");
    for (const ZtCandidateInfo& c : out) EXPECT_TRUE(c.mType & kZtTypeNGram) << c.mWord;

    std::string partial = "see you lat";
    mgr.GetCandidates(out, partial, 6, nullptr);
    EXPECT_TRUE(find(out, "see you later") != nullptr) << "no blank: phrase candidates";
}

// One case: the phrase to learn and its type, the keys typed afterwards, and the words that must
// and must not be offered. Type 18 is 16 + 2; the cases with plain 2 differ from it in that the
// whole phrase is offered even when the match starts at a later word.
struct PhraseCase {
    const char* name;
    const char* phrase;
    std::uint32_t type;
    const char* keys;
    std::vector<std::string> offered;
    std::vector<std::string> notOffered;
};

// Each case runs with the full fixture, so a phrase learned in one case is unknown in the next.
class PhraseCuts : public CorpusMgrTest, public testing::WithParamInterface<PhraseCase> {};

TEST_P(PhraseCuts, OfferTheMatchedWords) {
    const PhraseCase& c = GetParam();
    ASSERT_EQ(learn(c.phrase, c.type), 0);
    const std::vector<std::string> words = query(c.keys);
    for (const std::string& w : c.offered) EXPECT_TRUE(holds(words, w)) << w;
    for (const std::string& w : c.notOffered) EXPECT_FALSE(holds(words, w)) << w;
    // Compares every pair, since the order of the candidates is not fixed here and equal words
    // need not be neighbours.
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) EXPECT_NE(words[i], words[j]) << "listed once";
}

// In "sn r" the first part needs an s followed by an n within one word. "see" has no n, so the
// match starts at "sun", and r goes to "rise". In "b s r" each word of the phrase gets a letter of
// its own, so there is nothing to cut.
INSTANTIATE_TEST_SUITE_P(
    Phrases, PhraseCuts,
    testing::Values(
        // Matched from the second word; the first begins with the same letter, so the whole phrase too.
        PhraseCase{"SameFirstLetter", "see sun rise", 18, "sn r", {"sun rise", "see sun rise"}, {}},
        PhraseCase{"OtherFirstLetter", "and sun rise", 18, "sn r", {"sun rise"}, {"and sun rise"}},
        // A phrase the user added is offered whole beside its cut form.
        PhraseCase{"AddedPhraseWhole", "big sun rise", 2, "sn r", {"sun rise", "big sun rise"}, {}},
        PhraseCase{"AddedPhraseUncut", "big sun rise", 2, "b s r", {"big sun rise"}, {"sun rise"}},
        // The end is cut after the word of the last matched letter.
        PhraseCase{"CutAtTheEnd", "big sun rise", 18, "b s", {"big sun"}, {"big sun rise"}}),
    [](const testing::TestParamInfo<PhraseCase>& info) { return std::string(info.param.name); });

TEST_F(CorpusMgrTest, ALeadingShortWordMayBeSkippedFromThreeWords) {
    ASSERT_EQ(learn("sun rise early"), 0);
    // "a" is no word of the phrase; the pass after it matches the rest.
    EXPECT_TRUE(holds(query("a sun ris ear"), "sun rise early"));
    EXPECT_TRUE(holds(query("a Sun ris ear"), "sun rise early")) << "the rest keeps its capitals";
    // Without the "a" the keys match "sun" and "rise"; "early" gets no letter and is cut off, so
    // the shortened phrase is expected.
    EXPECT_TRUE(holds(query("a sun ris"), "sun rise")) << "three typed words in all";
    EXPECT_FALSE(holds(query("a sun"), "sun")) << "two typed words: no second pass";
    EXPECT_FALSE(holds(query("zq sun ris ear"), "sun rise early")) << "not a short word";
}

TEST_F(CorpusMgrTest, PredictionsFollowTheContext) {
    ZtInputCondition condition;
    condition.setText("I saw the");
    std::vector<ZtCandidateInfo> out;
    // The keys "fi" do not filter here: all three next words come back, and "fi" is only noted as
    // their match code.
    ASSERT_EQ(mgr.getPredictWord(out, &condition, "fi"), 3);
    EXPECT_EQ(wordsOf(out), (std::vector<std::string>{"end", "first", "same"})) << "bare next words, list order";
    EXPECT_EQ(out[0].mFreq, 90000);
    // The frequency falls by one for each place in the list, from 90000 for the first to 89998 for
    // the third, which preserves the list order when sorted by frequency.
    EXPECT_EQ(out[2].mFreq, 89998);
    EXPECT_EQ(out[0].mMatchCode, "fi");

    std::vector<ZtCandidateInfo> typed;
    // With no condition the keys themselves are the context. As they end in a blank, each
    // candidate carries the typed text in front of the new word.
    ASSERT_EQ(mgr.getPredictWord(typed, nullptr, "I saw the "), 3);
    EXPECT_EQ(wordsOf(typed), (std::vector<std::string>{"I saw the end", "I saw the first", "I saw the same"}));

    std::vector<ZtCandidateInfo> finished;
    // The unfinished "fi" is left out of the context, and the answers are bare words again.
    mgr.getPredictWord(finished, nullptr, "I saw the fi");
    EXPECT_EQ(wordsOf(finished), wordsOf(out)) << "the finished words of the keys are the context";

    std::vector<ZtCandidateInfo> none;
    EXPECT_EQ(mgr.getPredictWord(none, nullptr, "fi"), 0);
    // Three of the four calls had a context and left two entries between them; the last had none
    // and added nothing.
    EXPECT_EQ(mgr.mPredictCache.size(), 2u) << "no context touches no cache";
}

TEST_F(CorpusMgrTest, APredictedContextIsCachedUntilAPhraseIsLearned) {
    ZtInputCondition condition;
    condition.setText("we see you");
    std::vector<ZtCandidateInfo> first;
    mgr.getPredictWord(first, &condition, "");
    EXPECT_EQ(wordsOf(first), (std::vector<std::string>{"later"})) << "the dictionary's phrase";

    // A row put in memory without learning is not searched while the context is cached.
    ZtCandidateInfo row("see you soon", "see you soon");
    row.mType = 10;
    // The row bypasses AddCorpus, so its type and phrase code have to be filled in by hand for the
    // search to find it later.
    row.mCode = mgr.mHashCodeUtil.GeneratePhraseHashCode(row.mKeystroke);
    mgr.mUserCorpus.push_back(row);
    std::vector<ZtCandidateInfo> second;
    mgr.getPredictWord(second, &condition, "");
    EXPECT_EQ(wordsOf(second), wordsOf(first));

    // A single word cannot continue this context, so the cached answer stays and "soon" is still
    // not seen.
    ASSERT_EQ(learn("walker"), 0);
    std::vector<ZtCandidateInfo> afterWord;
    mgr.getPredictWord(afterWord, &condition, "");
    EXPECT_EQ(wordsOf(afterWord), wordsOf(first)) << "a learned word keeps the cache";

    // The phrase has nothing to do with "we see you": learning any phrase of this kind drops the
    // cached answer. "soon" can then only come from the row added by hand above.
    ASSERT_EQ(learn("big sun rise"), 0);
    std::vector<ZtCandidateInfo> afterPhrase;
    mgr.getPredictWord(afterPhrase, &condition, "");
    EXPECT_TRUE(holds(wordsOf(afterPhrase), "soon"));
    EXPECT_TRUE(holds(wordsOf(afterPhrase), "later"));
}

// Two sources give "end" after "the": the learned phrase and the dictionary's list of next words.
// They must be merged, with the learned one in front.
TEST_F(CorpusMgrTest, AWordBothNGramAndNextWordIsListedOnce) {
    ASSERT_EQ(learn("the end"), 0);
    ZtInputCondition condition;
    condition.setText("at the");
    std::vector<ZtCandidateInfo> out;
    mgr.getPredictWord(out, &condition, "");
    int ends = 0;
    for (const ZtCandidateInfo& c : out) ends += c.mWord == "end";
    EXPECT_EQ(ends, 1);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].mWord, "end") << "the n-gram continues a context word";
    EXPECT_GT(out[0].mCode, 0u);
}

TEST_F(CorpusMgrTest, NGramOrderPrefersRecentUserRows) {
    // The time is set by hand. A timestamp of 2000 lies above it and counts as recent, while 900
    // does not, so the higher frequency of the older row is not looked at yet.
    g_lCurrentTime = 1000;
    ZtCandidateInfo older("alpha", "alpha"), recent("beta", "beta");
    older.mTimestamp = 900;
    recent.mTimestamp = 2000;
    older.mFreq = 9;
    EXPECT_TRUE(ZtCorpusMgr::NGramSort(recent, older)) << "learned within the hour";
    // Each rule is checked in both directions, because a sort needs an order in which two rows
    // never both come first.
    EXPECT_FALSE(ZtCorpusMgr::NGramSort(older, recent));
    // Now both timestamps lie below 1000, so neither row is recent and the frequency of 9 decides.
    recent.mTimestamp = 500;
    EXPECT_TRUE(ZtCorpusMgr::NGramSort(older, recent)) << "then frequency";
    ZtCandidateInfo user("gamma", "gamma"), system;
    system.mWord = "delta";
    system.mType = kZtTypeWord;
    EXPECT_TRUE(ZtCorpusMgr::NGramSort(user, system));
    EXPECT_FALSE(ZtCorpusMgr::NGramSort(system, user));
}

TEST_F(CorpusMgrTest, OddKeysAnswerWithoutFault) {
    ASSERT_EQ(learn("see you later today"), 0);
    ASSERT_EQ(learn("walk"), 0);
    ZtInputCondition condition;
    condition.setText("see you");
    // Far longer than any word in the dictionary; it is also used twice below as a phrase of two
    // such words.
    const std::string longKeys(600, 'w');
    for (const std::string& keys : {std::string("  "), std::string(" w"), std::string("w  "), std::string("@"),
                                    std::string("@ "), std::string("@@w"), std::string("/"), std::string("\\w"),
                                    std::string("caf\xc3\xa9"), std::string("a a a a a a a a a a"), longKeys,
                                    longKeys + " " + longKeys, std::string("W A L K"), std::string("-"),
                                    std::string("s - l")}) {
        const ZtInputCondition* const conditions[] = {nullptr, &condition};
        // Each set of keys runs once without a context and once after "see you", so the prediction
        // path sees the odd keys as well.
        for (const ZtInputCondition* c : conditions) {
            std::vector<ZtCandidateInfo> out;
            std::string typed = keys;
            const int n = mgr.GetCandidates(out, typed, 6, c);
            // The returned number must agree with the list, including when nothing is found.
            EXPECT_EQ(n, static_cast<int>(out.size())) << keys;
            EXPECT_EQ(typed, keys) << "the caller's keys stay as typed";
            for (const ZtCandidateInfo& candidate : out) EXPECT_FALSE(candidate.mWord.empty()) << keys;
        }
    }
}

TEST_F(CorpusMgrTest, TheCommittedTextIsAPhraseCandidateEvenWithCapitals) {
    ZtInputCondition condition;
    condition.setText("I said");
    std::vector<ZtCandidateInfo> out;
    std::string keys = "i s";
    mgr.GetCandidates(out, keys, 6, &condition);
    const ZtCandidateInfo* said = nullptr;
    for (const ZtCandidateInfo& c : out)
        if (c.mWord == "I said") said = &c;
    ASSERT_NE(said, nullptr);
    // Nothing was learned here, so the candidate is made from the condition's text: the word keeps
    // its capital while the keystroke is lowered to match the keys. The type is 16 + 8 + 2.
    EXPECT_EQ(said->mType, 26u);
    EXPECT_EQ(said->mKeystroke, "i said");
    std::string other = "i t";
    // The same list is passed again, so this also requires that GetCandidates drops the earlier
    // contents. The pointer taken above leads into that list and must not be used after this call.
    mgr.GetCandidates(out, other, 6, &condition);
    for (const ZtCandidateInfo& c : out) EXPECT_NE(c.mWord, "I said");
}

TEST_F(CorpusMgrTest, NGramCandidatesOfAContextAlone) {
    ASSERT_EQ(learn("at the end"), 0);
    IndexVector<ZtCandidateInfo> all;
    // The two trailing blanks do not belong to the context: the later call with "at the" gets the
    // same number of candidates.
    mgr.getNGramCandidate(all, "at the  ", false);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < all.size(); ++i) {
        words.push_back(all[i].mWord);
        EXPECT_EQ(all[i].mAuxValue, 6);
        EXPECT_EQ(all[i].mMatchCode, " ");
        EXPECT_TRUE(all[i].mType & kZtTypeNGram);
    }
    EXPECT_EQ(words, (std::vector<std::string>{"end", "first", "same"})) << "the user's n-gram, then the next words";
    IndexVector<ZtCandidateInfo> again;
    mgr.getNGramCandidate(again, "at the", false);
    EXPECT_EQ(again.size(), all.size()) << "the same context from the cache";

    IndexVector<ZtCandidateInfo> userOnly;
    // The context is one word longer than the learned phrase's beginning, yet "at the end" still
    // continues its last two words. "first" and "same" come from the dictionary and are missing.
    mgr.getNGramCandidate(userOnly, "we at the", true);
    ASSERT_EQ(userOnly.size(), 1u) << "the flag leaves the dictionary out";
    EXPECT_EQ(userOnly[0].mWord, "end");
}

TEST_F(CorpusMgrTest, AMinimumUserFrequencyLeavesOutRareShortWords) {
    ASSERT_EQ(learn("wadi"), 0);
    ASSERT_EQ(learn("wattle"), 0);
    // Both words have been learned once, below the minimum of 3, so only their length separates
    // them.
    mgr.mMinUserFreq = 3;
    std::vector<std::string> words = wordsOf(wordSearch("wa"));
    EXPECT_FALSE(holds(words, "wadi")) << "four bytes, seen once";
    EXPECT_TRUE(holds(words, "wattle")) << "longer than five bytes";
    // Each repeat raises the frequency by one: 1 becomes 2, then 3, which meets the minimum. The
    // row exists already, so the answer is kAddUpdated.
    ASSERT_EQ(learn("wadi"), ZtCorpusDBHelper::kAddUpdated);
    ASSERT_EQ(learn("wadi"), ZtCorpusDBHelper::kAddUpdated);
    EXPECT_TRUE(holds(wordsOf(wordSearch("wa")), "wadi")) << "now as frequent as the minimum";
    mgr.mMinUserFreq = 1;
    ASSERT_EQ(learn("wok"), 0);
    EXPECT_TRUE(holds(wordsOf(wordSearch("wo")), "wok"));
}
