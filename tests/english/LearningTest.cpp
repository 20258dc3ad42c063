// Learning and removal in the English user database: return codes, capacity checks and aging, the user's keys
// per inflected form, the dictionary base of a form, removal, the n-gram rebuild and text import.
#include "english/ZtCorpusDBHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "EnglishDictFixture.h"
#include "support/TestSupport.h"
#include "util/AVClock.h"

namespace {

// Runs the store on real database files: a small system dictionary is written and attached first,
// then a user database is opened beside it. The tests plant rows and set counters directly through
// the store's members, then check both the returned code and the stored row, since either could be
// right without the other.
class Learning : public testing::Test {
protected:
    void SetUp() override {
        EnglishTest::writeSmallDictionary(dir.file("DictEn.db"));
        ASSERT_TRUE(store.AddSystemDict(dir.file("DictEn.db")));
        ASSERT_TRUE(store.SetUserDict(dir.file("SearchTypingDataENG2.db")));
    }
    // The clock is shared by the whole process, so a time set by one test would otherwise carry
    // over into the next.
    void TearDown() override { AVClock::useSystemTime(); }

    static ZtCandidateInfo candidate(const std::string& word, std::uint32_t type, int freq = 1, std::int64_t time = 10) {
        std::string keys = word;
        ZtCorpusDBHelper::toLowerString(keys);
        return ZtCandidateInfo(word, keys, std::string(), freq, time, type, 0);
    }
    // AddCorpus changes the candidate it is given, and that change is lost with the local copy
    // here. Tests that check what is written back call AddCorpus themselves.
    int add(const std::string& word, std::uint32_t type, int freq = 1, std::int64_t time = 10) {
        ZtCandidateInfo c = candidate(word, type, freq, time);
        return store.AddCorpus(c, "");
    }
    // type and frequency of the row of the word; -1 when there is none.
    std::pair<int, int> row(const std::string& word) {
        auto s = store.mUserDB.prepare("SELECT type, freq FROM ZeltoDict WHERE word = ?"_sql);
        s->bind_text(1, word);
        if (s->step() != SQLITE_ROW) return {-1, -1};
        return {s->column_int(0), s->column_int(1)};
    }
    // The type comes as text and is converted before binding, so text that is not a number would
    // count type 0. A failed query gives -1, which no real count can equal.
    int count(const char* where) {
        auto s = store.mUserDB.prepare("SELECT count(*) FROM ZeltoDict WHERE type = ?"_sql);
        s->bind_int(1, std::atoi(where));
        return s->step() == SQLITE_ROW ? s->column_int(0) : -1;
    }
    // Plants rows directly, past the checks of AddCorpus. Row i gets the time firstTime + i, so
    // position and age match, and the type in the word keeps rows of separate calls distinct. One
    // transaction spares a commit for each of up to ten thousand rows.
    void fill(int rows, int type, int firstTime = 1) {
        store.mUserDB.execute("begin"_sql);
        for (int i = 0; i < rows; ++i) {
            auto s = store.mUserDB.prepare("INSERT INTO ZeltoDict (word, keystroke, type, timestamp) VALUES (?, ?, ?, ?)"_sql);
            const std::string word = "w" + std::to_string(type) + "x" + std::to_string(i);
            s->bind_text(1, word);
            s->bind_text(2, word);
            s->bind_int(3, type);
            s->bind_int(4, firstTime + i);
            s->step();
        }
        store.mUserDB.execute("commit"_sql);
    }

    // Declared before the store so that it is destroyed after it: the store lets go of its files
    // before their directory goes.
    ZeltoTest::TempDir dir;
    ZtCorpusDBHelper store;
};

TEST_F(Learning, CodesOfStoring) {
    EXPECT_EQ(add("walk", 22), ZtCorpusDBHelper::kAddInserted);
    EXPECT_EQ(add("walk", 22, 0), ZtCorpusDBHelper::kAddUpdated);
    EXPECT_EQ(row("walk"), std::make_pair(22, 2)) << "a frequency of 0 counts as 1";
    // Changing the type discards both the stored 2 and the passed 5 and starts at 3. The next call
    // shows that the change works one way only: type 22 cannot take the row back from type 6.
    EXPECT_EQ(add("walk", 6, 5), ZtCorpusDBHelper::kAddUpdated);
    EXPECT_EQ(row("walk"), std::make_pair(6, 3)) << "another type starts at 3";
    EXPECT_EQ(add("walk", 22), ZtCorpusDBHelper::kAddKeptExplicit);
    EXPECT_EQ(row("walk"), std::make_pair(6, 3));
    EXPECT_EQ(add("Walk", 22), ZtCorpusDBHelper::kAddInserted) << "words compare case-sensitively";
    // With the same type the frequencies add up: 3 stored and 4 passed give 7.
    ZtCandidateInfo c = candidate("walk", 6, 4);
    EXPECT_EQ(store.AddCorpus(c, ""), ZtCorpusDBHelper::kAddUpdated);
    EXPECT_EQ(c.mFreq, 7) << "the new frequency is written back";
}

TEST_F(Learning, ExplicitCapacityIsCheckedEveryTwentyFirstAddition) {
    store.mExplicitCapacity = 10000;
    fill(10001, 6);
    // The first addition is checked and finds 10001 rows against 10000. The following twenty pass
    // unchecked although the store is still over capacity, and the one after them is checked
    // again.
    EXPECT_EQ(add("first", 6), ZtCorpusDBHelper::kAddOverCapacity);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(add("more" + std::to_string(i), 6), ZtCorpusDBHelper::kAddInserted) << i;
    EXPECT_EQ(add("checked", 10), ZtCorpusDBHelper::kAddOverCapacity);
    EXPECT_EQ(add("learned", 22), ZtCorpusDBHelper::kAddInserted) << "learned words are not explicit";
}

TEST_F(Learning, OldLearnedRowsAgeAndTheNextInsertionSaysSo) {
    fill(1001, 22);
    // fill gave the times 1 to 1001. Moving time 4 to 3 makes two rows share the time at the cut,
    // so the test sees whether ties age together.
    store.mUserDB.execute("UPDATE ZeltoDict SET timestamp = 3 WHERE timestamp = 4"_sql);
    // A counter of 0 makes the next insertion run the aging check.
    store.mLearnCounters[2] = 0;
    EXPECT_EQ(add("newest", 22, 1, 5000), ZtCorpusDBHelper::kAddInsertedReload);
    // Positions 0, 1, 2 (times 1, 2, 3) and the row that shares time 3 age.
    EXPECT_EQ(count("282"), 4);
    EXPECT_EQ(store.mLearnCounters[2], 31) << "the jump of 30, then this call's count";
    // The raised counter keeps the check from running again at once, so this insertion has no
    // reload to report.
    EXPECT_EQ(add("after", 22, 1, 5001), ZtCorpusDBHelper::kAddInserted);
}

TEST_F(Learning, ImportedRowsNeverAgeByTimeZero) {
    fill(1001, 26, 0);
    // Rows that share the time at the cut age together, so with all times at 0 a cut there would
    // take all 1001 rows. None may age.
    store.mUserDB.execute("UPDATE ZeltoDict SET timestamp = 0"_sql);
    EXPECT_EQ(add("newest", 22), ZtCorpusDBHelper::kAddInserted);
    EXPECT_EQ(count("282"), 0);
}

TEST_F(Learning, AgedRowsBeyondTheirCapacityGoAndNGramsAreRebuilt) {
    fill(503, 282);
    store.mUserDB.execute("INSERT INTO ZeltoDict (word, keystroke, type, freq) VALUES "
                          "('see you later', 'see you later', 26, 3), ('see you soon', 'see you soon', 27, 9)"_sql);
    // The rebuild waits until the insertion has answered: a rebuild done first would make it answer a reload.
    std::promise<void> answered;
    const std::shared_future<void> gate = answered.get_future().share();
    // The hook holds the background job until the test opens the gate. The ten-second limit keeps
    // a failing test from hanging, and a shared future can be copied into the hook and waited on
    // again by later jobs.
    store.mOnJobStart = [gate] { gate.wait_for(std::chrono::seconds(10)); };
    EXPECT_EQ(add("newest", 22), ZtCorpusDBHelper::kAddInserted);
    answered.set_value();
    // The row at position 503 - 500 + 1 = 4 (time 5) and every older one go; the worker rebuilds the n-grams.
    EXPECT_EQ(count("282"), 498);
    // The n-gram rows are written by the worker, so they may be read only after its job has
    // finished.
    ASSERT_TRUE(store.waitFinishedJobs(1, 10000));
    EXPECT_EQ(row("see you").first, 154) << "from the learned row";
    // Only "see you later" with frequency 3 counts. Had the removed "see you soon" been a source
    // too, the sum would be 12.
    EXPECT_EQ(row("see you").second, 3);
    EXPECT_EQ(row("you soon").first, -1) << "removed rows are no source";
    EXPECT_EQ(row("you later").first, 154);
    // The rebuild is reported by one insertion after it, and only once: the next one answers
    // plainly again.
    EXPECT_EQ(add("next", 22), ZtCorpusDBHelper::kAddInsertedReload);
    EXPECT_EQ(add("later", 22), ZtCorpusDBHelper::kAddInserted);
}

TEST_F(Learning, NGramsSeenUnderThreeTimesGiveNoRow) {
    store.mUserDB.execute("INSERT INTO ZeltoDict (word, keystroke, type, freq) VALUES "
                          "('good night', 'good night', 26, 2), ('Good morning all', 'good morning all', 282, 3)"_sql);
    // Called directly, so the result can be read without waiting for a worker. The aged row of
    // type 282 still serves as a source, while "good night" with frequency 2 stays below the limit
    // and keeps its own type.
    store.generateHighFreqNgram();
    EXPECT_EQ(row("good night").first, 26);
    EXPECT_EQ(count("154"), 3) << "good morning, morning all, good morning all";
    auto s = store.mUserDB.prepare("SELECT keystroke, code FROM ZeltoDict WHERE word = 'Good morning'"_sql);
    ASSERT_EQ(s->step(), SQLITE_ROW);
    EXPECT_STREQ(s->column_text(0), "good morning");
    // The code is the hash of the lower-case keystroke, not of the word. It is read as a double
    // because that holds each unsigned 32-bit value exactly, while column_int is signed.
    EXPECT_EQ(static_cast<std::uint32_t>(s->column_double(1)), HashCodeUtility().GeneratePhraseHashCode("good morning"));
}

TEST_F(Learning, UserKeysPerInflectedForm) {
    ZtCandidateInfo typed;
    typed.mAuxText = "walk";
    // The keys are kept in one slot per inflected form, separated by carets. Tag "a" has four
    // slots and the base form uses the first, so three empty ones follow.
    EXPECT_EQ(store.getUserKeystroke("", "walk", "a", typed, "wlk"), "wlk^^^");
    typed.mAuxText = "walked";
    // "walked" belongs to the third slot, so only c is replaced.
    EXPECT_EQ(store.getUserKeystroke("a^b^c", "walk", "a", typed, "x"), "a^b^x");
    // Empty keys clear the first slot and leave the third as it was, even though the form is
    // "walked".
    EXPECT_EQ(store.getUserKeystroke("a^b^c", "walk", "a", typed, ""), "^b^c");
    typed.mAuxText = "making";
    // Tag "b" has three slots, with "making" in the last.
    EXPECT_EQ(store.getUserKeystroke("", "make", "b", typed, "mkg"), "^^mkg");
    EXPECT_EQ(store.getUserKeystroke("", "make", "~", typed, "mkg"), "mkg") << "a tag of no pattern has no forms";

    // The same rule reached through AddCorpus: "walking" is the fourth form of tag "a", and the
    // combined text is written back to the candidate.
    ZtCandidateInfo c = candidate("walk", 6 | 64, 1);
    c.mTag = "a";
    c.mAuxText = "walking";
    c.mUserKeystroke = "wkg";
    ASSERT_EQ(store.AddCorpus(c, ""), ZtCorpusDBHelper::kAddInserted);
    EXPECT_EQ(c.mUserKeystroke, "^^^wkg");
}

TEST_F(Learning, TheBaseOfAnInflectedWord) {
    struct Case {
        const char* typed;
        const char* base;
        const char* aux;
    };
    // The cases cover a plain ending, a dropped e that must be restored, a doubled consonant that
    // must be undone, and the base itself, which leaves mAuxText empty because there is no other
    // form to remember.
    for (const Case& k : {Case{"walked", "walk", "walked"}, Case{"walking", "walk", "walking"},
                          Case{"making", "make", "making"}, Case{"stopped", "stop", "stopped"},
                          Case{"walk", "walk", ""}}) {
        ZtCandidateInfo c;
        c.mWord = k.typed;
        std::string syllable;
        ASSERT_TRUE(store.getOriginalCandidate(c, syllable)) << k.typed;
        EXPECT_EQ(c.mWord, k.base) << k.typed;
        EXPECT_EQ(c.mAuxText, k.aux) << k.typed;
        EXPECT_EQ(c.mType, 68u) << k.typed;
    }
    // The percent sign and the underscore are wildcards in SQL LIKE, so "w%lk" could match "walk"
    // if the typed word were used as a pattern. On failure the candidate's word must stay as
    // typed.
    for (const char* typed : {"walker", "w%lk", "wa_k", "wal%", "%"}) {
        ZtCandidateInfo c;
        c.mWord = typed;
        std::string syllable;
        EXPECT_FALSE(store.getOriginalCandidate(c, syllable)) << typed;
        EXPECT_EQ(c.mWord, typed);
    }
    ZtCandidateInfo w;
    w.mWord = "walker";
    std::string syllable;
    // "walker" is in the dictionary but was refused above; this lookup takes the word as it
    // stands, without looking for a base.
    ASSERT_TRUE(store.getWordCandidate(w, syllable));
    EXPECT_EQ(w.mType, 0u);
    EXPECT_FALSE(syllable.empty());
    ZtCandidateInfo dont;
    dont.mWord = "don't";
    EXPECT_FALSE(store.getWordCandidate(dont, syllable));
}

TEST_F(Learning, RemovalMarksWholeWordsOnly) {
    AVClock::set(4242);
    for (const char* phrase : {"new york city", "New York", "renew you", "a new-found land", "thinking of you"})
        ASSERT_EQ(add(phrase, 26), ZtCorpusDBHelper::kAddInserted) << phrase;
    ASSERT_EQ(add("walk", 6), ZtCorpusDBHelper::kAddInserted);
    ASSERT_EQ(add("walk", 22), ZtCorpusDBHelper::kAddKeptExplicit);
    // "new" matches as a whole word, and the hyphen in "new-found" counts as a word boundary. "New
    // York" differs in case and "renew" only contains the letters. Matching rows are kept and
    // marked by a new type, 26 becoming 27.
    EXPECT_EQ(store.RemoveCorpus("new"), 2);
    EXPECT_EQ(row("new york city").first, 27);
    EXPECT_EQ(row("a new-found land").first, 27);
    EXPECT_EQ(row("New York").first, 26);
    EXPECT_EQ(row("renew you").first, 26);
    EXPECT_EQ(store.RemoveCorpus("in"), 0);
    EXPECT_EQ(row("thinking of you").first, 26);
    // The inflected form is traced to its base, so the row of "walk" is marked. Its type goes from
    // 6 to 23, and its time becomes the clock's 4242 instead of the 10 it was stored with.
    EXPECT_EQ(store.RemoveCorpus("walked"), 1);
    EXPECT_EQ(row("walk").first, 23);
    auto s = store.mUserDB.prepare("SELECT timestamp FROM ZeltoDict WHERE word = 'walk'"_sql);
    ASSERT_EQ(s->step(), SQLITE_ROW);
    EXPECT_EQ(s->column_int(0), 4242);
    EXPECT_EQ(store.RemoveCorpus("thinking of"), 0) << "a phrase removes only itself";
    EXPECT_EQ(store.RemoveCorpus("thinking of you"), 1);
    EXPECT_FALSE(store.addLowSystemWord("walk")) << "no packed dictionary is built";
}

TEST_F(Learning, ImportAndWholesaleDeletion) {
    // With 0 the second argument is the text itself, with 16 below it is the path of a file whose
    // lines are imported. Pieces holding a blank get type 26, single words 22.
    EXPECT_TRUE(store.importToUserDB(0, "walked. See you, e.g. tomorrow!"));
    EXPECT_EQ(row("walk").first, 22) << "a word is learned as its base";
    EXPECT_EQ(row("See you").first, 26);
    EXPECT_EQ(row("e.g").first, 22) << "a dot before a letter ends nothing";
    EXPECT_EQ(row("tomorrow").first, 22);
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("lines.txt"), "good night\nhello\n"));
    EXPECT_TRUE(store.importToUserDB(16, dir.file("lines.txt")));
    EXPECT_EQ(row("good night").first, 26);
    EXPECT_FALSE(store.importToUserDB(16, dir.file("missing.txt")));
    ASSERT_EQ(add("mine", 6), ZtCorpusDBHelper::kAddInserted);
    // Removes the learned "hello" but spares the type 6 row, whereas 0 below removes that one too.
    EXPECT_TRUE(store.removeUserDB(32));
    EXPECT_EQ(row("hello").first, -1);
    EXPECT_EQ(row("mine").first, 6);
    EXPECT_TRUE(store.removeUserDB(0));
    EXPECT_EQ(row("mine").first, -1);
}

}  // namespace
