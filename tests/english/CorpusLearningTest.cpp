// The corpus manager's learning, reloading and deletion, its caches and its candidate sets.
#include <gtest/gtest.h>

#include "CorpusMgrFixture.h"
#include "english/ZtRankingState.h"
#include "util/AVClock.h"

using EnglishTest::CorpusMgrTest;

// The answer 0 is also what a successful insert gives, so it proves nothing here. Only the
// database and the corpus in memory show that the word was refused.
TEST_F(CorpusMgrTest, ShortAndAtSignWordsAreNeverLearned) {
    for (const char* word : {"ok", "@abc", "@", ""}) {
        EXPECT_EQ(learn(word), 0) << word;
        EXPECT_FALSE(storedInUserDB(word)) << word;
        EXPECT_EQ(userRow(word), nullptr) << word;
    }
}

// Only a capital first letter is undone, and only because "walker" is a known word. "WaLker" keeps
// its spelling in the word, while its keystroke is lowered throughout so that plain typing can
// find it.
TEST_F(CorpusMgrTest, ACapitalisedDictionaryWordIsStoredLowered) {
    ASSERT_EQ(learn("Walker"), 0);
    EXPECT_TRUE(storedInUserDB("walker"));
    EXPECT_FALSE(storedInUserDB("Walker"));
    ASSERT_EQ(learn("WaLker"), 0) << "further capitals: looked up as written, a new word";
    EXPECT_TRUE(storedInUserDB("WaLker"));
    const ZtCandidateInfo* row = userRow("WaLker");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mKeystroke, "walker");
}

TEST_F(CorpusMgrTest, LearningTwiceUpdatesTheInMemoryRow) {
    // The clock is set by hand so that the two learnings get different, known times, and the row
    // must carry the second one.
    AVClock::set(1800000100);
    ASSERT_EQ(learn("wattle"), ZtCorpusDBHelper::kAddInserted);
    AVClock::set(1800000200);
    ASSERT_EQ(learn("wattle"), ZtCorpusDBHelper::kAddUpdated);
    // The rows are counted because userRow alone would not reveal a second row for the same word.
    // The second learning has to raise the frequency from 1 to 2 in the row that is already there.
    int rows = 0;
    for (const ZtCandidateInfo& r : mgr.mUserCorpus) rows += r.mWord == "wattle";
    EXPECT_EQ(rows, 1);
    const ZtCandidateInfo* row = userRow("wattle");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mTimestamp, 1800000200);
    EXPECT_EQ(row->mFreq, 2);
    EXPECT_TRUE(row->mType & kZtTypeWord);
}

TEST_F(CorpusMgrTest, LearningAPhraseEmptiesThePredictionCacheAndAWordDoesNot) {
    ZtInputCondition condition;
    condition.setText("I saw the");
    std::vector<ZtCandidateInfo> out;
    mgr.getPredictWord(out, &condition, "");
    ASSERT_EQ(mgr.mPredictCache.size(), 1u);
    ASSERT_EQ(learn("wattle"), 0);
    EXPECT_EQ(mgr.mPredictCache.size(), 1u);
    ASSERT_EQ(learn("big sun rise"), 0);
    EXPECT_EQ(mgr.mPredictCache.size(), 0u);
}

// With mNoStore set, a phrase and an unknown word are turned away with 0, the same value as an
// insert, so each answer is backed by a look into the database. The dictionary word "walker" is
// still stored.
TEST_F(CorpusMgrTest, DoNotStoreSparesOnlyDictionaryWords) {
    ZtInputCondition condition;
    condition.mNoStore = 1;
    EXPECT_EQ(learn("big sun rise", 18, &condition), 0);
    EXPECT_FALSE(storedInUserDB("big sun rise"));
    EXPECT_EQ(learn("wattle", 18, &condition), 0);
    EXPECT_FALSE(storedInUserDB("wattle"));
    EXPECT_EQ(userRow("wattle"), nullptr);
    EXPECT_EQ(learn("walker", 18, &condition), ZtCorpusDBHelper::kAddInserted);
    EXPECT_TRUE(storedInUserDB("walker"));
}

// The steps depend on each other. Empty keys after "see you" leave the manager in its prediction
// state, the next word learned then counts as a chosen prediction, and the phrase learned after
// that is cut to its new part and clears the mark.
TEST_F(CorpusMgrTest, APhraseAfterAChosenPredictionIsStoredFromItsNewPart) {
    ASSERT_EQ(learn("see you later"), 0);
    ZtInputCondition condition;
    condition.setText("see you");
    query("", &condition);
    ASSERT_TRUE(mgr.mPredictOnly);
    ASSERT_EQ(learn("zorbix"), 0) << "the chosen prediction, a new word";
    EXPECT_TRUE(mgr.mChosenPrediction);
    // "see you later" is already known, so only "later today" is stored: the last known word and
    // the new one. The answer of this call is left unchecked.
    learn("see you later today", 18);
    EXPECT_FALSE(mgr.mChosenPrediction);
    EXPECT_TRUE(storedInUserDB("later today"));
    EXPECT_FALSE(storedInUserDB("see you later today"));
    const ZtCandidateInfo* row = userRow("later today");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mFreq, 2) << "stored twice, as it always was";
}

// The result starts with the last known word, so the new word keeps one word of context. If every
// word is known, or none is, there is no such border and the text comes back whole. Text of blanks
// alone comes back unchanged.
TEST_F(CorpusMgrTest, SuitableNGramStartsAtTheLastButOneWordOfTheKnownHead) {
    ASSERT_EQ(learn("see you later"), 0);
    EXPECT_EQ(mgr.getSuitableNGramCandidate("see you later today"), "later today");
    EXPECT_EQ(mgr.getSuitableNGramCandidate("see you"), "see you") << "every word known";
    EXPECT_EQ(mgr.getSuitableNGramCandidate("walk on by"), "walk on by") << "nothing known";
    EXPECT_EQ(mgr.getSuitableNGramCandidate("  "), "  ");
}

TEST_F(CorpusMgrTest, DeletingAUserWordRemovesItAndKeepsTheSyncWords) {
    addSyncRow("zebrafish", 6);
    ASSERT_EQ(learn("wattle"), 0);
    // The word has to be offered before the deletion, or its absence afterwards would prove
    // nothing.
    ASSERT_TRUE(holds(query("wat"), "wattle"));
    EXPECT_EQ(mgr.RemoveCropus("wattle"), 1);
    EXPECT_FALSE(holds(query("wat"), "wattle"));
    EXPECT_FALSE(storedInUserDB("wattle"));
    EXPECT_NE(userRow("zebrafish"), nullptr) << "the sync rows are read back too";
    EXPECT_TRUE(holds(query("zebr"), "zebrafish"));
}

// Two ways for a row to leave memory while it stays in the table. Learning the word again must
// therefore answer kAddUpdated, not kAddInserted, and bring the row back into the corpus without
// waiting for a reload. Each pass uses its own word, so the first cannot help the second.
TEST_F(CorpusMgrTest, AWordLearnedAgainAfterItsRowWasDeletedOrAgedIsOfferedAtOnce) {
    for (const bool aged : {false, true}) {
        const std::string word = aged ? "zebrafishy" : "wattlebird";
        ASSERT_EQ(learn(word), ZtCorpusDBHelper::kAddInserted) << word;
        if (aged) {
            // This changes the table behind the manager's back, so the reload that follows is
            // needed before the corpus in memory drops the row.
            ASSERT_EQ(store.mUserDB.execute("update ZeltoDict set type = 282 where word = '%q'"_sql, word), SQLITE_OK);
            mgr.LoadUserCorpusToMemory();
        } else {
            ASSERT_EQ(mgr.RemoveCropus(word), 1);
        }
        ASSERT_EQ(userRow(word), nullptr) << word;
        ASSERT_FALSE(holds(query(word.substr(0, 4)), word)) << word;

        EXPECT_EQ(learn(word), ZtCorpusDBHelper::kAddUpdated) << word << ": the stored row is revived";
        EXPECT_TRUE(storedInUserDB(word)) << word;
        const ZtCandidateInfo* row = userRow(word);
        ASSERT_NE(row, nullptr) << word;
        EXPECT_TRUE(row->mType & kZtTypeWord) << word;
        EXPECT_TRUE(holds(query(word.substr(0, 4)), word)) << word;
        // Reviving the row must not leave two copies in memory.
        int rows = 0;
        for (const ZtCandidateInfo& r : mgr.mUserCorpus) rows += r.mWord == word;
        EXPECT_EQ(rows, 1) << word;
    }
}

// The n-gram is built from a phrase learned three times and gives the same text a second row. If
// only one of the two were removed, the phrase would still be offered.
TEST_F(CorpusMgrTest, RemovingAPhraseRemovesItsNGramRowTooAndCountsEachRowOnce) {
    for (int i = 0; i < 3; ++i) learn("meet you tomorrow", 18);
    store.generateHighFreqNgram();
    // The n-gram row was written through the store, so the manager sees it only after loading
    // again.
    mgr.LoadUserCorpusToMemory();
    // Reads the table directly and skips rows with the lowest type bit set, so a row that is only
    // marked and not erased counts as gone.
    const auto liveRows = [this] {
        auto s = store.mUserDB.prepare("SELECT type FROM ZeltoDict WHERE word = 'meet you tomorrow' AND (type & 1) = 0"_sql);
        std::vector<int> types;
        while (s->step() == SQLITE_ROW) types.push_back(s->column_int(0));
        return types;
    };
    ASSERT_EQ(liveRows().size(), 2u) << "the learned phrase and its n-gram";
    // One letter for each word, parted by spaces, is enough to find the phrase.
    ASSERT_TRUE(holds(query("m y t"), "meet you tomorrow"));

    // The answer is 1 although two live rows disappear, so callers cannot read it as the number of
    // rows.
    EXPECT_EQ(mgr.RemoveCropus("meet you tomorrow"), 1);
    EXPECT_TRUE(liveRows().empty());
    EXPECT_FALSE(holds(query("m y t"), "meet you tomorrow"));
    EXPECT_EQ(mgr.RemoveCropus("meet you tomorrow"), 0) << "nothing is left to remove";
}

// The second row is inserted by hand because learning the word again would only update the first.
// One removal must take both, which the 0 of the repeated call confirms.
TEST_F(CorpusMgrTest, RemovingAWordWithAnExplicitAndALearnedRowRemovesBoth) {
    ASSERT_EQ(learn("wattle"), ZtCorpusDBHelper::kAddInserted);
    ASSERT_EQ(store.mUserDB.execute("insert into ZeltoDict (word, keystroke, freq, type) values ('wattle', 'wattle', 1, 22)"_sql),
              SQLITE_OK);
    mgr.LoadUserCorpusToMemory();
    EXPECT_EQ(mgr.RemoveCropus("wattle"), 1);
    EXPECT_FALSE(storedInUserDB("wattle"));
    EXPECT_FALSE(holds(query("watt"), "wattle"));
    EXPECT_EQ(mgr.RemoveCropus("wattle"), 0);
}

TEST_F(CorpusMgrTest, DeletingWhatNoUserRowHoldsAnswersZeroAndChangesNothing) {
    ASSERT_EQ(learn("wattle"), 0);
    // The answers are kept from before the failed removals, so that the comparison below also
    // notices a change in their order.
    const std::vector<std::string> before = query("walk");
    ASSERT_TRUE(holds(before, "walker"));
    EXPECT_EQ(mgr.RemoveCropus("walker"), 0) << "a system word that could not be lowered";
    EXPECT_EQ(mgr.RemoveCropus(""), 0);
    EXPECT_EQ(mgr.RemoveCropus("nothing"), 0);
    EXPECT_EQ(query("walk"), before);
    EXPECT_NE(userRow("wattle"), nullptr) << "the user corpus stays in memory";

    // A manager that was given no store must answer 0 as well.
    ZtCorpusMgr unwired;
    EXPECT_EQ(unwired.RemoveCropus("wattle"), 0);
}

TEST_F(CorpusMgrTest, DeletingAPhraseOrAnInflectedForm) {
    ASSERT_EQ(learn("big sun rise"), 0);
    ASSERT_EQ(learn("walk"), 0);
    EXPECT_EQ(mgr.RemoveCropus("big sun rise"), 1);
    EXPECT_EQ(userRow("big sun rise"), nullptr);
    // "walking" was never learned and has no row of its own. The removal falls back on the user
    // word it is a form of, so the row of "walk" is what disappears.
    EXPECT_EQ(mgr.RemoveCropus("walking"), 1) << "a form of a user word deletes the word";
    EXPECT_EQ(userRow("walk"), nullptr);
}

TEST_F(CorpusMgrTest, ReleaseEmptiesTheCorpusAndTheCacheAndReloadBringsThemBack) {
    ASSERT_EQ(learn("walk"), 0);
    addSyncRow("zebrafish", 6);
    ZtInputCondition condition;
    condition.setText("I saw the");
    std::vector<ZtCandidateInfo> out;
    mgr.getPredictWord(out, &condition, "");
    // The row carries its inflected forms here, so Release is tried on a row that has children.
    ASSERT_NE(userRow("walk")->mChildren, nullptr);
    mgr.Release();
    EXPECT_TRUE(mgr.mUserCorpus.empty());
    EXPECT_EQ(mgr.mPredictCache.size(), 0u);
    // The word being offered is not a failure by itself. The check fails only if a user row for it
    // is still in memory too.
    EXPECT_FALSE(holds(query("wal"), "walk") && userRow("walk"));
    mgr.LoadUserCorpusToMemory();
    EXPECT_NE(userRow("walk"), nullptr);
    EXPECT_NE(userRow("zebrafish"), nullptr);
    // Loading with the switch off still empties the corpus. Rows from the earlier load must not
    // linger.
    mgr.mLoadUserCorpus = false;
    mgr.LoadUserCorpusToMemory();
    EXPECT_TRUE(mgr.mUserCorpus.empty());
}

// Both kinds of query are tried, a single word and keys parted by spaces, each with no condition.
// They must come back with nothing instead of relying on a store.
TEST_F(CorpusMgrTest, WithoutAStoreNothingIsStoredAndQueriesStillAnswer) {
    ZtCorpusMgr unwired;
    ZtCandidateInfo record("wattle", "wattle", "", 1, 0, 2, 0);
    EXPECT_EQ(unwired.AddCorpus(record, nullptr), ZtCorpusDBHelper::kAddNoUserDB);
    unwired.LoadUserCorpusToMemory();
    std::vector<ZtCandidateInfo> out;
    std::string keys = "wat";
    unwired.GetCandidates(out, keys, 6, nullptr);
    std::string phrase = "a b c";
    unwired.GetCandidates(out, phrase, 6, nullptr);
    EXPECT_TRUE(out.empty());
}

// The blanks around the word and its shorthand are trimmed before storing, so "walk" finds "wk". A
// word without a shorthand gives an empty string.
TEST_F(CorpusMgrTest, ShorthandsAreStoredAndFound) {
    ASSERT_EQ(mgr.setShorthand(" walk ", " wk "), 0);
    EXPECT_EQ(mgr.getShorthand("walk"), "wk");
    EXPECT_EQ(mgr.getShorthand("talk"), "");
}

TEST_F(CorpusMgrTest, CandidateSetsTakeShorthandsAndCorrectedKeys) {
    ASSERT_EQ(mgr.setShorthand("walker", "wkr"), 0);
    IndexVector<ZtCandidateInfo> corrected, syllables, prefix, prefixSyllables;
    ZtCandidateResultSet set;
    // The set only points to the lists, so they are declared first and outlive it.
    set.mKeyCorrectedWords = &corrected;
    set.mKeyCorrectedSyllables = &syllables;
    set.mPrefixWords = &prefix;
    set.mPrefixSyllables = &prefixSyllables;

    // Returns a pointer into the list, which is good only until that list is cleared or filled
    // again.
    const auto findIn = [](const IndexVector<ZtCandidateInfo>& list, const std::string& word) -> const ZtCandidateInfo* {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].mWord == word) return &list[i];
        return nullptr;
    };

    mgr.getCandidateSet(set, "wkr");
    const ZtCandidateInfo* shorthand = findIn(corrected, "walker");
    ASSERT_NE(shorthand, nullptr);
    EXPECT_EQ(shorthand->mAuxValue, 10);
    EXPECT_EQ(shorthand->mType, 32u);
    // setShorthand has also left a user row for "walker", and its frequency enters the score: a
    // frequency of 1 would give 28000.
    EXPECT_EQ(shorthand->mFreq, 1000 * userRow("walker")->mFreq + 27000);
    EXPECT_EQ(shorthand->mKeyLength, 0u);

    // Each list is cleared before the next query, so that a hit can only come from the keys just
    // given.
    corrected.clear();
    mgr.getCandidateSet(set, "wslker");
    const ZtCandidateInfo* neighbour = findIn(corrected, "walker");
    ASSERT_NE(neighbour, nullptr) << "s is a close neighbour of a";
    // mKeyLength is 10 although six keys were typed, so for a corrected word it is no count of
    // keys. The shorthand above has 0 there.
    EXPECT_EQ(neighbour->mKeyLength, 10u);

    corrected.clear();
    mgr.getCandidateSet(set, "w4lker");
    EXPECT_EQ(findIn(corrected, "walker"), nullptr) << "keys with a digit are not corrected";

    corrected.clear();
    prefix.clear();
    // The keys are the beginning of the word, so it arrives in the prefix list, with 8 in
    // mAuxValue where the shorthand had 10.
    mgr.getCandidateSet(set, "walke");
    const ZtCandidateInfo* start = findIn(prefix, "walker");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->mAuxValue, 8);

    // The same keys filled this list above, when the list for syllables was set as well. That it
    // now stays empty is due to the absent partner alone.
    IndexVector<ZtCandidateInfo> untouched;
    ZtCandidateResultSet onlyOne;
    onlyOne.mKeyCorrectedWords = &untouched;
    mgr.getCandidateSet(onlyOne, "wkr");
    EXPECT_EQ(untouched.size(), 0u) << "neither search runs without both of its lists";
    for (IndexVector<ZtCandidateInfo>* list : {&corrected, &syllables, &prefix, &prefixSyllables}) list->clear();
    mgr.getCandidateSet(set, "");
    EXPECT_EQ(corrected.size() + syllables.size() + prefix.size() + prefixSyllables.size(), 0u) << "empty keys";
}

// The allowed range for b depends on a and is no fixed difference: 2 accepts 4 and 5 but neither 3
// nor 6, while 3 rejects 5 and accepts 6. A difference of 2 thus passes for 1 and 2 and fails for
// 3. With a at 0, even 9 is refused.
TEST(CorpusMgrLengths, InCorrectLength) {
    struct Case {
        std::size_t a, b;
        bool pass;
    };
    for (const Case& c : {Case{2, 4, true}, Case{2, 5, true}, Case{2, 3, false}, Case{2, 6, false}, Case{1, 3, true},
                          Case{1, 5, true}, Case{1, 2, false}, Case{3, 6, true}, Case{3, 5, false}, Case{0, 9, false}})
        EXPECT_EQ(ZtCorpusMgr::inCorrectLength(c.a, c.b), c.pass) << c.a << " " << c.b;
}
