// The English corpus store over a small system dictionary: opening, the loaders, the system search and the
// inflected forms of pattern words.
#include "english/ZtCorpusDBHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "EnglishDictFixture.h"
#include "support/TestSupport.h"

namespace {

using Engine = ZudoveDudava::ZudoveDudavaEngine<std::string>;

// Each test gets its own temporary directory, a freshly written dictionary and a store already
// opened on it, so a test may delete the file or close the store without touching its neighbours.
// The store is declared after the directory and is therefore destroyed first, while the directory
// object still exists.
class CorpusStore : public testing::Test {
protected:
    void SetUp() override {
        path = dir.file("DictEn.db");
        EnglishTest::writeSmallDictionary(path);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an
        // open store.
        ASSERT_TRUE(store.AddSystemDict(path));
    }

    // The system candidates for the keys, the engine holding the keys as typed tokens.
    std::vector<ZtCandidateInfo> search(std::string keys, std::vector<ZtCandidateInfo> out = {}) {
        // The keys go in twice, as tokens for the engine that matches letters and as the raw
        // string for the store. Both must describe the same typing. A new engine per call keeps
        // match state from one search out of the next, and out is taken by value so that a test
        // can start from a list that is already filled.
        Engine engine;
        ZudoveDudava::SearchTokens<std::string> tokens;
        tokens.ParseFromString(keys);
        engine.SetMatchToken(tokens);
        store.GetSystemCorpus(out, engine, keys);
        return out;
    }

    // Returns the first entry with that word, as a pointer into the given list. When the list is a
    // temporary, as in find(search("gs"), "goes"), the pointer is valid just until the end of that
    // statement. Such calls compare it with null, while tests that read its fields keep the list
    // in a variable.
    static const ZtCandidateInfo* find(const std::vector<ZtCandidateInfo>& list, const std::string& word) {
        for (const ZtCandidateInfo& c : list)
            if (c.mWord == word) return &c;
        return nullptr;
    }

    ZeltoTest::TempDir dir;
    std::string path;
    ZtCorpusDBHelper store;
};

TEST_F(CorpusStore, LoadsIndexPatternsPhrasesAndSpecialCases) {
    EXPECT_EQ(store.keyIndex(0).first, 1);
    EXPECT_EQ(store.keyIndex(0).second, 1);
    // The index is the letter's offset from 'a', so w is 22. The pair is a start and an end, and
    // the end can lie below the start, as it does for x, so code that walks a range must not
    // assume at least one entry.
    EXPECT_GT(store.keyIndex('w' - 'a').second, store.keyIndex('w' - 'a').first);
    EXPECT_LT(store.keyIndex('x' - 'a').second, store.keyIndex('x' - 'a').first);
    ASSERT_EQ(store.patternCount(), 4);
    const ZtTensePattern& b = store.pattern(1);
    ASSERT_EQ(b.mFormCount, 2);
    // The kind says how the base word changes before the ending is added. kDropLast removes its
    // last letter, so make gives mak and then making; a later test checks that makeing does not
    // appear.
    EXPECT_EQ(b.mKinds[1], ZtTensePattern::kDropLast);
    EXPECT_EQ(b.mEndings[1], "ing");
    EXPECT_EQ(b.mEndingKeys[1], "ing");
    // kDoubleLast repeats the last letter before the ending, as stop becomes stopped.
    EXPECT_EQ(store.pattern(2).mKinds[1], ZtTensePattern::kDoubleLast);
    ASSERT_EQ(store.systemPhrases().size(), 1u);
    EXPECT_STREQ(store.systemPhrases()[0].mWord, "see you later");
    // The code of a phrase is the hash of its text, so the expected value is computed with the
    // same utility instead of being written out as a number.
    EXPECT_EQ(store.systemPhrases()[0].mCode, HashCodeUtility().GeneratePhraseHashCode("see you later"));
    const auto special = store.syllableSpecialCases().find("walker");
    ASSERT_NE(special, store.syllableSpecialCases().end());
    EXPECT_EQ(special->second.mCount, 2u);
    EXPECT_EQ(special->second.mPositions[1], 4u);
}

TEST_F(CorpusStore, NextWordListsAndShortWords) {
    const ZtDetailListOfMaster* the = store.GetSysBigram().find("the");
    ASSERT_NE(the, nullptr);
    ASSERT_EQ(the->mDetailCount, 3u);
    EXPECT_STREQ(the->mDetails[2], "same");
    EXPECT_EQ(store.GetSysBigram().find("then"), nullptr) << "15000 is not above the threshold";
    EXPECT_TRUE(store.IsShortWordInSystemDB("is"));
    EXPECT_TRUE(store.IsShortWordInSystemDB("the"));
    EXPECT_FALSE(store.IsShortWordInSystemDB("walk"));
    EXPECT_FALSE(ZtCorpusDBHelper().IsShortWordInSystemDB("is")) << "nothing is loaded yet";
    // A list is built in three steps: name the master, add its details, then pack. The second
    // round names the same master and adds no details. It is refused, and the first list stays as
    // it was with two details, the empty string counting as one of them.
    StringMasterDetail lists;
    lists.setMaster("good");
    lists.addDetail("morning");
    lists.addDetail("");
    EXPECT_TRUE(lists.pack());
    lists.setMaster("good");
    EXPECT_FALSE(lists.pack());
    ASSERT_NE(lists.find("good"), nullptr);
    EXPECT_EQ(lists.find("good")->mDetailCount, 2u);
}

// The answer comes from comparing the number of rows found with the number of words asked for, not
// from checking word by word. Callers therefore need distinct words: {"the", "the"} asks for two
// and finds one row, which gives false although the word exists. An empty request gives false as
// well.
TEST_F(CorpusStore, AllWordsCheckCountsTheRowsOfTheWords) {
    struct Case {
        std::vector<std::string> words;
        bool all;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{
             {{"the", "walk", "wall"}, true, "plain and pattern words"},
             {{"the", "the"}, false, "a word typed twice has one row"},
             {{"the", "xyzzy"}, false, "a word the dictionary lacks"},
             {{"the", "don't"}, false, "a word with an apostrophe is not looked up"},
             {{"see you later"}, false, "a phrase is no word"},
             {{}, false, "nothing to look up"},
         })
        EXPECT_EQ(store.IsAllWordsInSystemDB(c.words), c.all) << c.why;
    EXPECT_FALSE(ZtCorpusDBHelper().IsAllWordsInSystemDB({"the"}));

    // A word stored in two rows that count is two rows for one word.
    EnglishDictWriter writer = EnglishTest::smallDictionary();
    // The extra row makes the count too high instead of too low: one word is asked for and two
    // rows are found. The pair is and go still gives two for two, which shows that the doubled
    // word alone causes the refusal.
    writer.add(EnglishTest::word("do", 64, "a", 7000));
    const std::string twice = dir.file("Twice.db");
    std::string error;
    ASSERT_TRUE(writer.write(twice, error)) << error;
    ZtCorpusDBHelper other;
    ASSERT_TRUE(other.AddSystemDict(twice));
    EXPECT_FALSE(other.IsAllWordsInSystemDB({"do"}));
    EXPECT_TRUE(other.IsAllWordsInSystemDB({"is", "go"}));
}

// A typed ending is cut off and the rest is searched as the stem, so walked finds walk and offers
// its form walked. An unfinished ending works too: walki and walkin both lead to walking.
TEST_F(CorpusStore, TypedEndingsSearchTheStem) {
    struct Case {
        const char* keys;
        const char* form;
        // With a full ending the frequency is the word's own less one and less the form's place in
        // the pattern. Counting down from 5000, walks at place 0 gets 4999, walked 4998 and
        // walking 4997. With an unfinished ending it is 100 less the place, so walking gets 98.
        int freq;
    };
    // With a typed ending the forms rank just below the word; without it they get 100, 99, ...
    for (const Case& c : {Case{"walked", "walked", 4998}, Case{"walking", "walking", 4997}, Case{"walks", "walks", 4999},
                          Case{"walki", "walking", 98}, Case{"walkin", "walking", 98}}) {
        const auto out = search(c.keys);
        const ZtCandidateInfo* form = find(out, c.form);
        ASSERT_NE(form, nullptr) << c.keys;
        EXPECT_EQ(form->mFreq, c.freq) << c.keys;
        EXPECT_EQ(form->mType, 4u) << c.keys;
        // In a form the tag holds the base word, which leads back from walked to walk. In the base
        // word itself it holds the pattern letter, as the check for "a" below shows. Code that
        // reads mTag has to know which of the two it was given.
        EXPECT_EQ(form->mTag, "walk") << c.keys;
        EXPECT_GT(form->mHighlight.mCount, 0u) << c.keys;
    }
    const auto walk = search("walk");
    ASSERT_NE(find(walk, "walk"), nullptr);
    EXPECT_EQ(find(walk, "walk")->mTag, "a");
    // No ending was typed here, so the forms count down from 100 by place and do not depend on how
    // frequent the word is.
    EXPECT_EQ(find(walk, "walks")->mFreq, 100);
    EXPECT_EQ(find(walk, "walked")->mFreq, 99);
}

TEST_F(CorpusStore, ShortKeysAndStems) {
    // Two keys ending in s search a one-letter stem, so the pattern word go offers goes.
    ASSERT_NE(find(search("gs"), "goes"), nullptr);
    // One key is never split.
    const auto d = search("d");
    EXPECT_NE(find(d, "do"), nullptr);
    // These calls go to the store directly because search drops the returned flag. The letter
    // ranges are found by an offset from 'a', which neither a leading digit nor an empty string
    // can supply, so both inputs are refused with false.
    std::vector<ZtCandidateInfo> out;
    Engine engine;
    std::string keys = "1a";
    EXPECT_FALSE(store.GetSystemCorpus(out, engine, keys));
    keys = "";
    EXPECT_FALSE(store.GetSystemCorpus(out, engine, keys));
}

TEST_F(CorpusStore, PatternWordsNeedTheirStemToMatch) {
    // A doubled consonant before a cut ending is tried without its double: stopp finds stop.
    struct Case {
        const char* keys;
        const char* form;
        // The same arithmetic as for walk, this time down from 5500: stopped at place 1 gets 5498
        // and stopping at place 2 gets 5497. The unfinished stoppi gets 100 less 2.
        int freq;
    };
    // stopped leaves stopp once ed is cut, and the undoubled stop is what matches. stoped leaves
    // stop at once and still offers the correctly spelled form, so a forgotten double letter does
    // no harm.
    for (const Case& c : {Case{"stopped", "stopped", 5498}, Case{"stopping", "stopping", 5497},
                          Case{"stoped", "stopped", 5498}, Case{"stoppi", "stopping", 98}}) {
        const auto out = search(c.keys);
        const ZtCandidateInfo* form = find(out, c.form);
        ASSERT_NE(form, nullptr) << c.keys;
        EXPECT_EQ(form->mFreq, c.freq) << c.keys;
        EXPECT_EQ(form->mTag, "stop") << c.keys;
    }
    EXPECT_EQ(find(search("stopped"), "stop"), nullptr) << "the base word itself is not typed";
    // Without a cut ending, or with another stem, stop does not match: neither stop nor its forms.
    EXPECT_EQ(find(search("stopp"), "stopped"), nullptr);
    // Cutting ed leaves stepp and then step. Neither fits stop, so a shared ending is not enough
    // to offer a form.
    EXPECT_EQ(find(search("stepped"), "stopped"), nullptr);
    // An empty result means there is no second stem to try. The doubled vowel of see and the bare
    // pair ss give none, while runn gives run.
    EXPECT_EQ(ZtCorpusDBHelper::undoubledStem("see"), "");
    EXPECT_EQ(ZtCorpusDBHelper::undoubledStem("ss"), "");
    EXPECT_EQ(ZtCorpusDBHelper::undoubledStem("runn"), "run");
    // The drop-last rule also has to work backwards: the typed stem mak lacks the e of make and
    // must still find it.
    EXPECT_NE(find(search("making"), "making"), nullptr);
    EXPECT_EQ(find(search("making"), "makeing"), nullptr);
    // A tag naming no loaded pattern makes a plain word.
    const auto wall = search("wall");
    ASSERT_NE(find(wall, "wall"), nullptr);
    EXPECT_EQ(find(wall, "walls"), nullptr);
    EXPECT_TRUE(find(wall, "wall")->mTag.empty());
}

TEST_F(CorpusStore, ADictionaryThatCannotBeOpenedAgainIsKeptWhole) {
    ASSERT_FALSE(search("walk").empty());
    ASSERT_EQ(store.systemPhrases().size(), 1u);
    // The file goes away before the release, so opening it again by its path cannot succeed. The
    // store then has to stay as it was in every respect tested below: the open flag, the words,
    // the phrases and the path. Losing one part and keeping another would leave it answering from
    // half a dictionary.
    std::remove(path.c_str());
    store.releaseSysDictSQLiteCache();
    EXPECT_TRUE(store.mSystemDB.isOpen);
    EXPECT_NE(find(search("walk"), "walk"), nullptr) << "the words stay with the phrases";
    EXPECT_EQ(store.systemPhrases().size(), 1u);
    EXPECT_EQ(store.mSystemDictPath, path);
}

// don't is stored for the keystroke dont and is offered for exactly that typing. The shorter don
// is not enough, and a capital D does not match either, unlike ordinary words, which are found
// from their first letters on.
TEST_F(CorpusStore, ExactOnlyEntriesNeedTheirWholeKeystroke) {
    const auto dont = search("dont");
    const ZtCandidateInfo* c = find(dont, "don't");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mType, 16416u);
    // A candidate can be valid without highlighted letters, so an empty highlight must not be read
    // as a failed match.
    EXPECT_EQ(c->mHighlight.mCount, 0u);
    EXPECT_EQ(find(search("don"), "don't"), nullptr);
    EXPECT_EQ(find(search("Dont"), "don't"), nullptr);
}

TEST_F(CorpusStore, AFullListEndsTheSearchAtTheFirstCandidate) {
    // The unlimited search comes first to prove that walker is normally among the results for wa.
    // Without it, its absence below would say nothing about the limit.
    const auto all = search("wa");
    EXPECT_NE(find(all, "walker"), nullptr);
    // The list starts with 500 entries and the limit is looked at after a candidate has been added
    // together with its forms. walks, walked, walking and walk therefore still go in, which makes
    // 504, and the search ends before walker. Callers must expect a list somewhat above the limit.
    const auto out = search("wa", std::vector<ZtCandidateInfo>(500));
    // The forms of walk come before walk itself and count too.
    EXPECT_EQ(out.size(), 504u);
    EXPECT_NE(find(out, "walk"), nullptr);
    EXPECT_EQ(find(out, "walker"), nullptr);
}

TEST_F(CorpusStore, ChildrenModeAttachesTheFormsWithTheirListItems) {
    // The third text holds the user keystrokes of the whole family, split at ^: wk for walk, wks
    // for walks, nothing for walked and wkg for walking. The empty piece keeps its place,
    // otherwise wkg would slip to walked.
    ZtCandidateInfo base(std::string("walk"), std::string("walk"), std::string("wk^wks^^wkg"), 7, 0, 6 | 64, 0);
    // This shorthand has no ^ in it, so it belongs to the base word alone and the forms get an
    // empty one.
    base.mShorthand = "w";
    base.mTag = "a";
    DictAllocate pools;
    std::vector<ZtCandidateInfo> out;
    // In the text, a count comes first and then groups that each open with a mark digit: 0walk is
    // the base word's, 1wa goes to walks, 2wal to walked and 3walki to walking. In this mode the
    // result list stays empty and the forms hang on the base word.
    store.recoverTenseWord(out, "1 0walk 1wa 2wal 3walki", base, 7, false, nullptr, &pools, false);
    EXPECT_TRUE(out.empty());
    ASSERT_NE(base.mChildren, nullptr);
    ASSERT_EQ(base.mChildren->count, 3u);
    const ZtCorpusChild* c = base.mChildren->data;
    EXPECT_EQ(c[0].mWord, "walks");
    EXPECT_EQ(c[1].mWord, "walked");
    EXPECT_EQ(c[2].mKeystroke, "walking");
    EXPECT_EQ(c[2].mKeyLength, 7u);
    EXPECT_EQ(c[0].mUserKeystroke, "wks");
    EXPECT_EQ(c[1].mUserKeystroke, "");
    EXPECT_EQ(c[2].mUserKeystroke, "wkg");
    EXPECT_EQ(c[0].mShorthand, "");
    // The base word's own field is rewritten too: the joined text is gone and just its first piece
    // remains.
    EXPECT_EQ(base.mUserKeystroke, "wk");
    EXPECT_EQ(base.mShorthand, "w");
    ASSERT_EQ(c[1].mSyllableCount, 1u);
    EXPECT_STREQ(c[1].mSyllables[0].mVariants[0], "wal");
    // The children block is left to the caller, so it is deleted here, after the last read through
    // c.
    delete base.mChildren;
}

TEST_F(CorpusStore, ExpandModeKeepsUserFrequenciesAndReadsSyllableMarks) {
    ZtCandidateInfo base(std::string("walk"), std::string("walk"), std::string(), 7, 55, 6 | 64, 0);
    base.mTag = "a";
    DictAllocate pools;
    std::vector<ZtCandidateInfo> out;
    store.recoverTenseWord(out, "1 0walk 1wa 2wal", base, 7, true, nullptr, &pools, true);
    ASSERT_EQ(out.size(), 3u);
    for (const ZtCandidateInfo& form : out) {
        // No place is subtracted as in the system search: all three forms share the base word's 7
        // and its timestamp.
        EXPECT_EQ(form.mFreq, 7) << form.mWord;
        // The base word came in with 6 | 64, which is 70. The forms carry 6, so the 64 is taken
        // off.
        EXPECT_EQ(form.mType, 6u) << form.mWord;
        EXPECT_EQ(form.mTimestamp, 55) << form.mWord;
    }
    EXPECT_EQ(out[0].mSyllableMark, 1);
    EXPECT_EQ(out[1].mSyllableMark, 2);
    EXPECT_EQ(out[2].mSyllableCount, 0u) << "the text holds no group for the third form";

    // A count that promises more groups than the text holds stops at its end; a count that is no digit reads none.
    out.clear();
    store.recoverTenseWord(out, "3 0walk 1wa", base, 7, true, nullptr, &pools, true);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].mSyllableCount, 1u);
    out.clear();
    store.recoverTenseWord(out, "x 0walk 1wa", base, 7, true, nullptr, &pools, true);
    EXPECT_EQ(out[0].mSyllableCount, 0u);
}

// The steps build on each other: open, closed by an empty path, failed to open, opened again.
// Closing reports success and also empties the next-word lists and the short words, and a failed
// open leaves no path behind and does not block a later one.
TEST_F(CorpusStore, OpeningAndClosing) {
    EXPECT_TRUE(store.AddSystemDict(dir.file("elsewhere.db"))) << "an open dictionary stays";
    EXPECT_TRUE(store.isSystemDictOpen());
    EXPECT_TRUE(store.AddSystemDict(""));
    EXPECT_FALSE(store.isSystemDictOpen());
    EXPECT_TRUE(search("walk").empty());
    EXPECT_EQ(store.GetSysBigram().find("the"), nullptr);
    EXPECT_FALSE(store.IsShortWordInSystemDB("is"));
    EXPECT_FALSE(store.AddSystemDict(dir.file("missing.db")));
    EXPECT_TRUE(store.mSystemDictPath.empty());
    EXPECT_TRUE(store.AddSystemDict(path));
    EXPECT_NE(find(search("walk"), "walk"), nullptr);
}

TEST(CorpusStoreFiles, DamagedDictionariesAnswerNothing) {
    ZeltoTest::TempDir dir;
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("junk.db"), std::string(4096, 'x')));
    ZtCorpusDBHelper junk;
    // The returned value is not tested, because SQLite may notice that a file is no database at
    // the first read and not yet at opening. What counts is that the searches afterwards find
    // nothing.
    junk.AddSystemDict(dir.file("junk.db"));
    std::vector<ZtCandidateInfo> out;
    Engine engine;
    std::string keys = "walk";
    junk.GetSystemCorpus(out, engine, keys);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(junk.patternCount(), 0);

    // An empty database: every table missing.
    SQLite3 empty;
    ASSERT_EQ(empty.open(dir.file("empty.db").c_str(), false), SQLITE_OK);
    // SQLite writes its file header with the first change, so this unrelated table turns the file
    // into a real database that opens normally.
    empty.execute("CREATE TABLE other (x)"_sql);
    empty.close();
    ZtCorpusDBHelper bare;
    EXPECT_TRUE(bare.AddSystemDict(dir.file("empty.db")));
    // True says that the search ran, not that it found something; the list has to be looked at as
    // well.
    EXPECT_TRUE(bare.GetSystemCorpus(out, engine, keys));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(bare.IsAllWordsInSystemDB({"walk"}));
}

TEST(CorpusStoreFiles, OversizedTablesAreCutWithADiagnostic) {
    ZeltoTest::TempDir dir;
    const std::string path = dir.file("DictEn.db");
    EnglishTest::writeSmallDictionary(path);
    SQLite3 db;
    ASSERT_EQ(db.open(path.c_str(), false), SQLITE_OK);
    // This doubles the rows of the index with keys that are longer than one letter. The check of
    // keyIndex(0) at the end shows that they do not overwrite the proper entries.
    db.execute("INSERT INTO keyindex SELECT 'z' || key, start, end FROM keyindex"_sql);
    db.execute("DELETE FROM tenses"_sql);
    for (int i = 0; i < 40; ++i) {
        auto insert = db.prepare("INSERT INTO tenses (idx, type, typekeystroke) VALUES (?, ?, ?)"_sql);
        insert->bind_int(1, i);
        // Ten endings are two more than a pattern holds. The second one starts at offset 2 of this
        // text, while the keystroke column below is one letter long, so a cut at the same offset
        // would lie beyond its end.
        insert->bind_text(2, "a b c d e f g h i j");
        insert->bind_text(3, "a");
        insert->step();
    }
    db.execute("UPDATE EnglishDict SET tag = 'zz' WHERE Word = 'make'"_sql);
    db.close();
    ZtCorpusDBHelper store;
    // The diagnostics are written while the dictionary loads, so the capture has to begin before
    // AddSystemDict.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.AddSystemDict(path));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("keyindex"), std::string::npos) << said;
    EXPECT_NE(said.find("tenses holds more than 32"), std::string::npos) << said;
    EXPECT_NE(said.find("more than 8 endings"), std::string::npos) << said;
    EXPECT_EQ(store.patternCount(), 32);
    // Pattern 31 is the last one kept of the 40, and it holds the first 8 of its 10 endings.
    EXPECT_EQ(store.pattern(31).mFormCount, 8);
    // Keystrokes cut at the positions of a shorter column come out empty, never past its end.
    EXPECT_EQ(store.pattern(0).mEndingKeys[0], "a");
    EXPECT_EQ(store.pattern(0).mEndingKeys[1], "");
    EXPECT_EQ(store.keyIndex(0).first, 1);

    Engine engine;
    ZudoveDudava::SearchTokens<std::string> tokens;
    tokens.ParseFromString("make");
    engine.SetMatchToken(tokens);
    std::vector<ZtCandidateInfo> out;
    std::string keys = "make";
    store.GetSystemCorpus(out, engine, keys);
    ASSERT_EQ(out.size(), 1u) << "a two-letter tag makes a plain word";
    EXPECT_EQ(out[0].mWord, "make");
}

TEST(CorpusStoreFiles, ConfigurationByteZeroLoadsOnTheWorker) {
    ZeltoTest::TempDir dir;
    const std::string path = dir.file("DictEn.db");
    EnglishTest::writeSmallDictionary(path);
    ZtCorpusDBHelper store;
    ZtCorpusDBHelperConfig config;
    config.mLoadOnWorker = 1;
    // The setting has to be in place before AddSystemDict, which is the call that starts the
    // loading.
    store.setConfig(config);
    EXPECT_TRUE(store.AddSystemDict(path));
    // Here a true result from AddSystemDict does not mean that the tables are loaded. The test
    // waits for the one job to finish before it reads them, since reading earlier would race with
    // the worker.
    ASSERT_TRUE(store.waitFinishedJobs(1, 10000));
    EXPECT_EQ(store.patternCount(), 4);
    EXPECT_TRUE(store.IsShortWordInSystemDB("is"));
}

}  // namespace
