// The wired corpus manager of the manager's tests.
#include "CorpusMgrFixture.h"

#include <algorithm>

#include "EnglishDictFixture.h"
#include "english/ZtRankingState.h"
#include "util/AVClock.h"

namespace EnglishTest {

// Builds a complete manager for each test and gives the tests short ways to teach it words and to
// question it. SetUp first resets the shared ranking state and stops the clock at a fixed time,
// then writes the dictionary, opens the three databases, links store and manager to each other,
// and loads the user rows last, when everything they come from is in place. The learning helpers
// change the databases and the manager's memory; the query helpers pass copies of the keys, since
// the manager takes them by non-const reference.
void CorpusMgrTest::SetUp() {
    ResetRankingState();
    AVClock::set(1800000000);
    // The small dictionary, plus a pattern that drops a final y ("try": tries, tried, trying), and a doubled
    // form that is also a row of its own (planned, from plan).
    EnglishDictWriter writer = smallDictionary();
    writer.setPatterns({"s ed ing", "s _ing", "s *ed *ing", "es", "_ies _ied ing"});
    // The tag letter picks a pattern by its position in the list above: e is the fifth, the one
    // for a final y, and c the third, with the doubled consonant.
    writer.add(word("try", 64, "e", 5200));
    writer.add(word("plan", 64, "c", 5100));
    writer.add(word("planned", 0, "", 4100));
    writer.add(word("computer", 0, "", 7000));
    std::string error;
    ASSERT_TRUE(writer.write(dir.file("DictEn.db"), error)) << error;
    ASSERT_TRUE(store.AddSystemDict(dir.file("DictEn.db")));
    ASSERT_TRUE(store.SetUserDict(dir.file("SearchTypingDataENG2.db")));
    ASSERT_TRUE(store.SetSyncDict(dir.file("SearchTypingSyncENG.db")));
    store.mPools = &mgr.mPools;
    mgr.mCorpusDB = &store;
    mgr.LoadUserCorpusToMemory();
}

// The clock and the ranking state are shared by the whole process, so they are put back for the
// tests that run afterwards.
void CorpusMgrTest::TearDown() {
    AVClock::useSystemTime();
    ResetRankingState();
}

// The word keeps its capitals while the keystroke is lowered. In these tests a first learning
// answers 0 and a repeated one kAddUpdated.
int CorpusMgrTest::learn(const std::string& word, std::uint32_t type, const ZtInputCondition* condition) {
    std::string keys = word;
    ZtCorpusDBHelper::toLowerString(keys);
    ZtCandidateInfo record(word, keys, std::string(), 1, 0, type, 0);
    return mgr.AddCorpus(record, condition);
}

void CorpusMgrTest::addSyncRow(const std::string& word, int type) {
    auto s = store.mSyncDB.prepare("INSERT INTO ZeltoDict (word, keystroke, type, freq, timestamp) VALUES (?, ?, ?, 1, 1)"_sql);
    ASSERT_TRUE(s);
    s->bind_text(1, word);
    s->bind_text(2, word);
    s->bind_int(3, type);
    ASSERT_EQ(s->step(), SQLITE_DONE);
    // Lets go of the statement before the manager reads the databases again.
    s.reset();
    mgr.LoadUserCorpusToMemory();
}

std::vector<std::string> CorpusMgrTest::query(const std::string& keys, const ZtInputCondition* condition) {
    std::vector<ZtCandidateInfo> out;
    std::string typed = keys;
    mgr.GetCandidates(out, typed, 6, condition);
    std::vector<std::string> words;
    for (const ZtCandidateInfo& c : out) words.push_back(c.mWord);
    return words;
}

// Only the tokens are made from lowered keys; the manager also gets the keys as typed, capitals
// included.
std::vector<ZtCandidateInfo> CorpusMgrTest::wordSearch(const std::string& keys) {
    std::string typed = keys;
    std::string lower = keys;
    ZtCorpusDBHelper::toLowerString(lower);
    ZudoveDudava::SearchTokens<std::string> tokens;
    tokens.ParseFromString(lower);
    std::vector<ZtCandidateInfo> out;
    mgr.getWordCandidates(out, typed, tokens);
    return out;
}

// The pointer leads into the manager's own list, so use it before the next learn or reload changes
// that list.
const ZtCandidateInfo* CorpusMgrTest::userRow(const std::string& word) const {
    for (const ZtCandidateInfo& row : mgr.mUserCorpus)
        if (row.mWord == word) return &row;
    return nullptr;
}

// Bit 1 of the type marks a removed row: a row of type 2 counts here, one of type 3 does not.
bool CorpusMgrTest::storedInUserDB(const std::string& word) {
    auto s = store.mUserDB.prepare("SELECT count(*) FROM ZeltoDict WHERE word = ? AND (type & 1) = 0"_sql);
    s->bind_text(1, word);
    return s->step() == SQLITE_ROW && s->column_int(0) > 0;
}

bool CorpusMgrTest::holds(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace EnglishTest
