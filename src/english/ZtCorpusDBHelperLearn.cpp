// The English corpus store's learning: storing words and phrases with capacity checks and aging, the user's
// keys per inflected form, the dictionary base of a form, removal, and the n-gram rebuild.
#include "english/ZtCorpusDBHelper.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "english/ZtNGramParser.h"
#include "util/AVClock.h"
#include "util/WholeWord.h"

namespace {

// A counter runs the check when its value before the increment has reached the limit, then
// restarts at 0. With 20, twenty calls counted from zero pass and the 21st does the count, so the
// table is not counted on each store.
constexpr int kExplicitCheckEvery = 20;
constexpr int kLearnedCheckEvery = 30;
constexpr int kAgedCheckEvery = 250;
// The values are sums of bits. Bit 4 is what removeFrom takes as a word and bit 8 as a phrase, and
// 16 is the part that sets learned 22 and 26 apart from explicit 6 and 10. Changing a value means
// changing the bit tests in the SQL as well.
constexpr std::uint32_t kExplicitWord = 6, kExplicitPhrase = 10, kLearnedWord = 22, kLearnedPhrase = 26;
// Removal adds 1 to the learned types: 22 becomes 23 and 26 becomes 27. Aging turns both 22 and 26
// into 282, which is 256 + 26, so an aged word carries the phrase bit and no longer shows that it
// was a word.
constexpr std::uint32_t kRemovedWord = 23, kRemovedPhrase = 27, kAgedRow = 282, kNGramRow = 154;
constexpr int kNGramMinCount = 3;

const char* textOr(const char* text, const char* fallback) { return text ? text : fallback; }

// Both arguments may be the same type, as in the aged check; a row is still counted once. A
// statement that cannot be prepared gives 0, which the callers read as being under the limit, so
// storing goes on.
int countRows(SQLite3& db, std::uint32_t a, std::uint32_t b) {
    auto count = db.prepare("select count(*) from ZeltoDict where type in (?, ?)"_sql);
    if (!count) return 0;
    count->bind_int(1, static_cast<int>(a));
    count->bind_int(2, static_cast<int>(b));
    return count->step() == SQLITE_ROW ? count->column_int(0) : 0;
}

// The timestamp of the row at the zero-based position in timestamp order; 0 when there is none.
std::int64_t timestampAt(SQLite3Statement& ordered, int position) {
    // Steps the caller's statement forward, so it must be freshly bound and cannot be read again
    // afterwards. A stored timestamp of 0 looks the same as no row, which is why the callers act
    // on values above 0.
    for (int i = 0; ordered.step() == SQLITE_ROW; ++i)
        if (i == position) return static_cast<std::int64_t>(ordered.column_double(0));
    return 0;
}

// Returns at least one item and keeps empty ones, because the position carries the meaning: "a^^b"
// gives "a", "" and "b", and "a^" gives "a" and "". A value that itself held a caret would be
// split and shift the items after it.
std::vector<std::string> splitCaret(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('^', start);
        items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return items;
        start = end + 1;
    }
}

}  // namespace

// Does the periodic capacity work first, then looks the word up and either updates its row or
// inserts a new one. The candidate is changed on the way: its frequency on an update, its two key
// strings on an insert. The return code tells the caller which path was taken.
int ZtCorpusDBHelper::AddCorpus(ZtCandidateInfo& candidate, const std::string& syllableText) {
    if (!mUserDB.isOpen) return kAddNoUserDB;
    if (!(candidate.mType & kZtTypeLearned)) {
        if (mLearnCounters[0]++ >= kExplicitCheckEvery) {
            mLearnCounters[0] = 0;
            // Explicit entries are not aged to make room; the call that does the check is refused
            // instead. Between two checks the count can therefore pass the capacity for a while.
            if (countRows(mUserDB, kExplicitWord, kExplicitPhrase) > mExplicitCapacity) return kAddOverCapacity;
        }
    } else {
        if (mLearnCounters[1]++ >= kLearnedCheckEvery) {
            mLearnCounters[1] = 0;
            const int c = countRows(mUserDB, kLearnedWord, kLearnedPhrase);
            if (c > mLearnedLimit) {
                auto ordered = mUserDB.prepare(
                    "select timestamp from ZeltoDict where type = ? or type = ? order by timestamp asc"_sql);
                if (ordered) {
                    ordered->bind_int(1, kLearnedWord);
                    ordered->bind_int(2, kLearnedPhrase);
                    // The cut-off is the timestamp at position c - limit + 1, so slightly more
                    // than the excess goes. With 105 rows and a limit of 100 it is position 6, the
                    // seventh oldest; if the timestamps differ, seven rows age and 98 stay. Rows
                    // sharing the cut-off timestamp go with it.
                    const std::int64_t t = timestampAt(*ordered, c - mLearnedLimit + 1);
                    // The timestamp is already copied out, so the reading statement is closed
                    // before the same table is written.
                    ordered.reset();
                    if (t > 0) {
                        // Newly aged rows count as 30 further calls, which brings the purge of
                        // aged rows nearer. The counter is tested just below, so this can already
                        // set off the purge in the same call.
                        mLearnCounters[2] += 30;
                        mUserDB.execute("update ZeltoDict set type = %d where (type = %d or type = %d) and timestamp <= %lld"_sql,
                                        kAgedRow, kLearnedPhrase, kLearnedWord, static_cast<long long>(t));
                        // Remembers that stored rows changed behind the caller's back. The next
                        // successful insert reports it as kAddInsertedReload and clears the flag;
                        // the update path leaves it set.
                        mChanged = true;
                    }
                }
            }
        }
        // Second stage of aging: learned rows first become aged, and here the oldest aged rows are
        // deleted for good. It must follow the learned check so that rows aged in this call are
        // counted.
        if (mLearnCounters[2]++ >= kAgedCheckEvery) {
            mLearnCounters[2] = 0;
            const int a = countRows(mUserDB, kAgedRow, kAgedRow);
            if (a > mAgedLimit) {
                auto ordered = mUserDB.prepare("select timestamp from ZeltoDict where type = ? order by timestamp asc"_sql);
                if (ordered) {
                    ordered->bind_int(1, kAgedRow);
                    // The same cut-off rule as for learned rows, applied to aged ones: the excess
                    // plus two rows, and ties at the cut-off, are deleted.
                    const std::int64_t t = timestampAt(*ordered, a - mAgedLimit + 1);
                    ordered.reset();
                    if (t > 0) {
                        mUserDB.execute("delete from ZeltoDict where type = %d and timestamp <= %lld"_sql, kAgedRow,
                                        static_cast<long long>(t));
                        requestWork(1);
                    }
                }
            }
        }
    }

    // The search goes by the word alone and not by type, so it also finds removed and aged rows.
    // Learning such a word again brings its row back to life with the candidate's type instead of
    // adding a second row.
    auto lookup = mUserDB.prepare("select id, word, freq, type, userkeystroke, shorthand from ZeltoDict where word == ?"_sql);
    if (!lookup) return kAddWriteFailed;
    lookup->bind_text(1, candidate.mWord);
    const bool found = lookup->step() == SQLITE_ROW;
    std::string userKeys, shorthand;
    // Decides the two key strings to store. For a plain entry a new value replaces the stored one
    // and an empty value keeps it. For a pattern entry the stored text is a caret list with a
    // place per inflected form, and getUserKeystroke changes one place in it.
    const auto choose = [&](const std::string& storedUser, const std::string& storedShort) {
        userKeys = storedUser;
        shorthand = storedShort;
        if (!(candidate.mType & kZtTypePattern)) {
            if (!candidate.mUserKeystroke.empty()) userKeys = candidate.mUserKeystroke;
            if (!candidate.mShorthand.empty()) shorthand = candidate.mShorthand;
        } else {
            userKeys = getUserKeystroke(storedUser, candidate.mWord, candidate.mTag, candidate, candidate.mUserKeystroke);
            shorthand = getUserKeystroke(storedShort, candidate.mWord, candidate.mTag, candidate, candidate.mShorthand);
        }
    };
    if (found) {
        const int id = lookup->column_int(0);
        const int rowFreq = lookup->column_int(2);
        const std::uint32_t rowType = static_cast<std::uint32_t>(lookup->column_int(3));
        const std::string storedUser = textOr(lookup->column_text(4), "");
        const std::string storedShort = textOr(lookup->column_text(5), "");
        // The column texts belong to the statement, so they are copied into strings before it is
        // closed, and it is closed before the row is updated.
        lookup.reset();
        // Something the user added explicitly outranks learning: the row keeps its type, frequency
        // and keys, and the candidate is not touched either.
        if (!(rowType & kZtTypeLearned) && (candidate.mType & kZtTypeLearned)) return kAddKeptExplicit;
        if (candidate.mFreq == 0) candidate.mFreq = 1;
        // Frequencies add up only within one type. A candidate with 0 counts as one use, so with a
        // stored 5 of the same type the row gets 6. If the type changes, for instance when a
        // removed word is learned again, the old count is dropped and the row starts at 3.
        candidate.mFreq = candidate.mType == rowType ? candidate.mFreq + rowFreq : 3;
        choose(storedUser, storedShort);
        auto update = mUserDB.prepare(
            "update ZeltoDict set userkeystroke = ?, freq = ?, timestamp = ?, type = ?, syllable = ?, tag = ?, "
            "keystroke = ?, shorthand = ? where id = ?"_sql);
        if (!update) return kAddWriteFailed;
        update->bind_text(1, userKeys);
        update->bind_int(2, candidate.mFreq);
        // The timestamp travels as a double, as it does in timestampAt and getDBCorpus. Whole
        // numbers up to 2^53 come through exactly.
        update->bind_double(3, static_cast<double>(candidate.mTimestamp));
        update->bind_int(4, static_cast<int>(candidate.mType));
        update->bind_text(5, syllableText);
        update->bind_text(6, candidate.mTag);
        update->bind_text(7, candidate.mKeystroke);
        update->bind_text(8, shorthand);
        update->bind_int(9, id);
        return update->step() == SQLITE_DONE ? kAddUpdated : kAddWriteFailed;
    }
    lookup.reset();
    // With nothing stored, a pattern entry starts from an empty caret list. The results are
    // written back to the candidate so that the caller's copy agrees with the new row.
    choose(std::string(), std::string());
    candidate.mUserKeystroke = userKeys;
    candidate.mShorthand = shorthand;
    auto insert = mUserDB.prepare(
        "insert into ZeltoDict (word, keystroke, userkeystroke, freq, timestamp, type, code, tag, syllable, shorthand) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_sql);
    if (!insert) return kAddWriteFailed;
    insert->bind_text(1, candidate.mWord);
    insert->bind_text(2, candidate.mKeystroke);
    insert->bind_text(3, userKeys);
    insert->bind_int(4, candidate.mFreq);
    insert->bind_double(5, static_cast<double>(candidate.mTimestamp));
    insert->bind_int(6, static_cast<int>(candidate.mType));
    insert->bind_double(7, static_cast<double>(candidate.mCode));
    insert->bind_text(8, candidate.mTag);
    insert->bind_text(9, syllableText);
    insert->bind_text(10, shorthand);
    if (insert->step() != SQLITE_DONE) return kAddWriteFailed;
    // The flag is cleared only after the insert succeeded, so a failed write does not lose the
    // pending reload.
    if (mChanged) {
        mChanged = false;
        return kAddInsertedReload;
    }
    return kAddInserted;
}

// Puts the new value into one place of the caret list: place 0 is the base word, place k + 1 the
// form with ending k. With word "walk", endings s, ed and ing, stored "w^^^", mAuxText "walked"
// and new value "wd", the second form matches and the result is "w^^wd^".
std::string ZtCorpusDBHelper::getUserKeystroke(const std::string& stored, const std::string& word,
                                               const std::string& tag, const ZtCandidateInfo& candidate,
                                               const std::string& newValue) const {
    const ZtTensePattern* pattern = nullptr;
    // The first letter of the tag is the pattern index. kMaxPatterns guards the array access and
    // mPatternCount the patterns actually loaded; outside either, forms is 0 and the pattern is
    // not read, which leaves a new list with just the base place.
    if (!tag.empty() && tag[0] >= 'a' && tag[0] - 'a' < kMaxPatterns) pattern = &mPatterns[tag[0] - 'a'];
    const int forms = pattern && tag[0] - 'a' < mPatternCount ? pattern->mFormCount : 0;
    std::vector<std::string> items =
        stored.empty() ? std::vector<std::string>(static_cast<std::size_t>(forms) + 1) : splitCaret(stored);
    std::size_t position = 0;
    // A text equal to the base word needs no search. An inflected text that no ending reproduces
    // also leaves the position at 0, so its keys are stored under the base.
    if (candidate.mAuxText != word && !newValue.empty()) {
        for (int k = 0; k < forms; ++k) {
            std::string form = word;
            // The stem changes before the ending is added: dropping the last letter makes "make" +
            // "ing" into "making", and doubling it makes "stop" + "ed" into "stopped".
            if (pattern->mKinds[k] == ZtTensePattern::kDropLast && !form.empty()) form.pop_back();
            else if (pattern->mKinds[k] == ZtTensePattern::kDoubleLast && !form.empty()) form += form.back();
            form += pattern->mEndings[k];
            if (form == candidate.mAuxText) {
                position = static_cast<std::size_t>(k) + 1;
                break;
            }
        }
    }
    // A stored list may be shorter than the pattern now asks for. It is lengthened with empty
    // places, never shortened, so existing keys keep their positions.
    if (position >= items.size()) items.resize(position + 1);
    items[position] = newValue;
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? "^" : "") + items[i];
    return joined;
}

// Turns an inflected word into its dictionary base by fetching pattern words with a shared
// beginning and generating their forms until one equals the input. On success the candidate holds
// the base and, if the input was inflected, mAuxText holds the input. On failure the candidate and
// the syllable text stay unchanged.
bool ZtCorpusDBHelper::getOriginalCandidate(ZtCandidateInfo& candidate, std::string& syllableOut) {
    if (!mSystemDB.isOpen) return false;
    const std::string w = candidate.mWord;
    const std::size_t n = w.size();
    std::size_t cut = 0;
    // The cut takes one or two letters more than the ending so that changed stems are still found:
    // "carries" searches "carr%" and reaches "carry", "making" searches "ma%" and reaches "make".
    // The length tests leave at least one letter, or two for "ing", to keep the search from
    // matching the whole dictionary.
    if (n >= 4) {
        if (w.back() == 's') cut = 3;
        else if (w.compare(n - 2, 2, "ed") == 0) cut = 3;
        else if (n > 5 && w.compare(n - 3, 3, "ing") == 0) cut = 4;
    }
    // The typed text is matched literally: % and _ are no wildcards.
    std::string prefix;
    for (char c : w.substr(0, n - cut)) {
        if (c == '%' || c == '_' || c == '\\') prefix += '\\';
        prefix += c;
    }
    prefix += '%';
    auto rows = mSystemDB.prepare(
        "select Word, tag, syllable, keystroke from EnglishDict where type = ? and word like ? ESCAPE '\\'"_sql);
    if (!rows) return false;
    rows->bind_int(1, kZtTypePattern);
    rows->bind_text(2, prefix);
    while (rows->step() == SQLITE_ROW) {
        const std::string word = textOr(rows->column_text(0), "");
        const std::string tag = textOr(rows->column_text(1), "");
        const char* syllable = rows->column_text(2);
        const std::string keys = textOr(rows->column_text(3), "");
        // An exact hit is a base word already; mAuxText is then left as it was. The expensive
        // generation of forms is kept for rows that differ from the input.
        bool matched = word == w;
        if (!matched && hasPattern(tag)) {
            ZtCandidateInfo base;
            base.mWord = word;
            base.mKeystroke = keys;
            base.mTag = tag;
            base.mType = kZtTypeWord;
            std::vector<ZtCandidateInfo> forms;
            recoverTenseWord(forms, std::string(), base, 0, false, nullptr, nullptr, true);
            for (const ZtCandidateInfo& form : forms) matched = matched || form.mWord == w;
            if (matched) candidate.mAuxText = w;
        }
        if (!matched) continue;
        candidate.mWord = word;
        candidate.mKeystroke = keys;
        candidate.mTag = tag;
        candidate.mType = kZtTypePattern | kZtTypeWord;
        if (syllable) syllableOut = syllable;
        return true;
    }
    return false;
}

// Plain lookup for words without a pattern, used after getOriginalCandidate found none. It copies
// the dictionary's type and sets the keystrokes to the word as spelled, without lowering its case.
// Missing tag or syllable columns leave the caller's values alone.
bool ZtCorpusDBHelper::getWordCandidate(ZtCandidateInfo& candidate, std::string& syllableOut) {
    if (!mSystemDB.isOpen) return false;
    auto row = mSystemDB.prepare("select Word, tag, type, syllable from EnglishDict where type != ? and type != ? and word = ?"_sql);
    if (!row) return false;
    row->bind_int(1, kZtTypeNoCapital);
    row->bind_int(2, kZtTypeExactOnly);
    row->bind_text(3, candidate.mWord);
    if (row->step() != SQLITE_ROW) return false;
    candidate.mWord = candidate.mKeystroke = textOr(row->column_text(0), "");
    if (const char* tag = row->column_text(1)) candidate.mTag = tag;
    candidate.mType = static_cast<std::uint32_t>(row->column_int(2));
    if (const char* syllable = row->column_text(3)) syllableOut = syllable;
    return true;
}

// Marks rows as removed instead of deleting them. A phrase removes just itself; a single word also
// takes the phrases that contain it, and then its own row.
int ZtCorpusDBHelper::removeFrom(SQLite3& db, const std::string& word) {
    const std::int64_t now = AVClock::now();
    int marked = 0;
    // The ids are gathered first and updated after the reading statement has gone, because the
    // updates change the very columns the query selects by and may replace rows.
    std::vector<int> ids;
    // Rows removed before are no longer there to remove, and are not counted again.
    if (auto phrases = db.prepare(
            "select id, word from ZeltoDict where (type & 8) != 0 and (type & 1) = 0 and instr(word, ?) > 0"_sql)) {
        // instr merely narrows the rows down: "art" is found inside "start now" too, so
        // holdsWholeWord makes the decision for a single word, and a phrase must be equal in full.
        phrases->bind_text(1, word);
        const bool phrase = mHashCodeUtil.IsPhrase(word);
        while (phrases->step() == SQLITE_ROW) {
            const std::string stored = textOr(phrases->column_text(1), "");
            if (phrase ? stored == word : holdsWholeWord(stored, word)) ids.push_back(phrases->column_int(0));
        }
    }
    // A word holds one row of a type: two rows of the phrase (learned and generated) become one removed row,
    // the newest, instead of the second one failing and staying.
    auto mark = db.prepare("update or replace ZeltoDict set type = ?, timestamp = ? where id = ?"_sql);
    if (!mark) return 0;
    for (int id : ids) {
        // A statement that has been stepped must be reset before new values can be bound to it.
        mark->reset();
        mark->bind_int(1, kRemovedPhrase);
        mark->bind_double(2, static_cast<double>(now));
        mark->bind_int(3, id);
        if (mark->step() == SQLITE_DONE) ++marked;
    }
    // The store keeps words under their base, so removing "walked" has to mark the row "walk". If
    // the dictionary knows no base, the word is used as given.
    if (!mHashCodeUtil.IsPhrase(word)) {
        ZtCandidateInfo candidate;
        candidate.mWord = word;
        std::string syllable;
        getOriginalCandidate(candidate, syllable);
        auto words = db.prepare(
            "update or replace ZeltoDict set type = ?, timestamp = ? where (type & 4) != 0 and (type & 1) = 0 and "
            "word = ?"_sql);
        if (words) {
            words->bind_int(1, kRemovedWord);
            words->bind_double(2, static_cast<double>(now));
            words->bind_text(3, candidate.mWord);
            // One update can touch several types of the word, so the number comes from SQLite; it
            // has to be read before another write on this connection, and is 0 when no row
            // matched.
            if (words->step() == SQLITE_DONE) marked += sqlite3_changes(db.handle);
        }
    }
    return marked;
}

int ZtCorpusDBHelper::RemoveCorpus(const std::string& word) {
    int marked = 0;
    if (mSyncDB.isOpen) marked += removeFrom(mSyncDB, word);
    if (mUserDB.isOpen) marked += removeFrom(mUserDB, word);
    return marked;
}

// Resolves the word to a dictionary entry, records it in systemfreq so that downgradeSystemDBFreq
// can repeat the demotion later, and applies it now. The word is unique in that table, so a
// repeated insert fails there without stopping the demotion.
bool ZtCorpusDBHelper::addLowSystemWord(const std::string& word) {
    if (!mPackedReady) return false;
    ZtCandidateInfo candidate;
    candidate.mWord = word;
    std::string syllable;
    if (!getOriginalCandidate(candidate, syllable) && !getWordCandidate(candidate, syllable)) return false;
    if (mUserDB.isOpen) mUserDB.execute("INSERT INTO systemfreq (word) values ('%q')"_sql, candidate.mWord);
    return downgradeFreq(candidate.mWord);
}

bool ZtCorpusDBHelper::downgradeFreq(const std::string& word) {
    if (!mPackedReady || word.empty() || !mSystemDB.isOpen) return false;
    std::string keys = word;
    toLowerString(keys);
    // The packed dictionary is split into groups by first letter, so the index must lie between 0
    // and 25.
    if (keys[0] < 'a' || keys[0] > 'z') return false;
    // A tenth of the dictionary's own frequency, so applying it again at the next start changes nothing.
    auto dictionary = mSystemDB.prepare("select freq from EnglishDict where Word = ? and type != ? limit 1"_sql);
    if (!dictionary) return false;
    dictionary->bind_text(1, word);
    dictionary->bind_int(2, kZtTypePhrase);
    if (dictionary->step() != SQLITE_ROW) return false;
    // Integer division: 57 becomes 5, and anything below 10 becomes 0.
    const int lowered = dictionary->column_int(0) / 10;
    ZtCorpusCache& group = mPackedDict.getGroup(keys[0] - 'a', true);
    // Binary search for the first text whose keystrokes are not less than the wanted ones. With
    // cab, cat, cat, cow and "cat" it narrows 0-4 to 0-2, 0-1 and then 1, the first of the equal
    // run. It relies on keystrokeOrder being sorted by strcmp.
    std::uint64_t low = 0, high = group.textCount();
    while (low < high) {
        const std::uint64_t mid = (low + high) / 2;
        if (std::strcmp(group.string(group.text(group.keystrokeOrder(mid)).keystroke), keys.c_str()) < 0) low = mid + 1;
        else high = mid;
    }
    bool changed = false;
    // Spellings that differ in case share their keystrokes, so the equal run is walked until the
    // exact word appears. The frequency belongs to the entry that owns the text.
    for (std::uint64_t i = low; i < group.textCount(); ++i) {
        const ZtCorpusCache::Text& text = group.text(group.keystrokeOrder(i));
        if (keys != group.string(text.keystroke)) break;
        if (word == group.string(text.word)) {
            group.entry(text.owner).freq = static_cast<std::uint32_t>(lowered);
            changed = true;
            break;
        }
    }
    group.save();
    return changed;
}

void ZtCorpusDBHelper::downgradeSystemDBFreq() {
    // Returning before the packed dictionary is ready leaves the flag unset, so a later call can
    // still apply the demotions.
    if (mDemotionsApplied || !mPackedReady) return;
    if (auto words = mUserDB.prepare("select word from systemfreq"_sql))
        while (words->step() == SQLITE_ROW) downgradeFreq(textOr(words->column_text(0), ""));
    mDemotionsApplied = true;
}

void ZtCorpusDBHelper::generateHighFreqNgram() { rebuildNGrams(mUserDB); }

// Rebuilds the predictions in two phases: learned rows are fed to the parser without a
// transaction, then the old n-gram rows are exchanged for the new ones inside one. Stopping in the
// first phase leaves the table as it was.
void ZtCorpusDBHelper::rebuildNGrams(SQLite3& db) {
    if (!db.isOpen) return;
    const auto ending = [&] { return mWorker && mWorker->isThreadWantEnd(); };
    ZtNGramParser parser;
    // Removed rows (bit 1) are no source: deleted words must not come back as predictions.
    if (auto rows = db.prepare("select word, freq from ZeltoDict where (type & ?) = ?"_sql)) {
        rows->bind_int(1, kZtTypeDeleted | kZtTypeUserRow | kZtTypeLearned);
        rows->bind_int(2, kZtTypeUserRow | kZtTypeLearned);
        while (rows->step() == SQLITE_ROW) {
            if (ending()) return;
            parser.AddCorpus(textOr(rows->column_text(0), ""), rows->column_int(1));
        }
    }
    std::vector<std::pair<std::string, int>> grams;
    parser.GetNGram(grams);
    // The old rows go and the new ones come in one transaction, so a reader never sees a half-built set.
    if (db.execute("begin"_sql) != SQLITE_OK) return;
    db.execute("delete from ZeltoDict where type = %d"_sql, kNGramRow);
    if (mInRebuildTransaction) mInRebuildTransaction();
    for (const auto& [text, count] : grams) {
        if (ending()) {
            // The old n-gram rows are already deleted at this point; the rollback brings them back
            // when the worker is told to stop.
            db.execute("rollback"_sql);
            return;
        }
        if (count < kNGramMinCount) continue;
        std::string keys = text;
        toLowerString(keys);
        db.execute("insert into ZeltoDict (word, keystroke, userkeystroke, freq, type, code) values ('%q', '%q', "
                        "'%q', %d,  %d, %lld)"_sql,
                        text, keys, "", count, kNGramRow,
                        static_cast<long long>(mHashCodeUtil.GeneratePhraseHashCode(keys)));
    }
    if (db.execute("commit"_sql) != SQLITE_OK) {
        // A commit that fails, for example because the database is busy, can leave the transaction
        // open. Without the rollback the next "begin" on this connection would fail.
        db.execute("rollback"_sql);
        return;
    }
    mChanged = true;
}

// Bit 16 of the flags says that the string is a path; otherwise it is the text itself. A file is
// taken line by line, so no phrase spans a line break, and a file that cannot be opened or has no
// lines gives false.
bool ZtCorpusDBHelper::importToUserDB(int flags, const std::string& textOrPath) {
    if (!(flags & 16)) {
        importBufferUserDB(textOrPath);
        return true;
    }
    std::ifstream in(textOrPath);
    if (!in) return false;
    bool any = false;
    for (std::string line; std::getline(in, line);) {
        any = true;
        importBufferUserDB(line);
    }
    return any;
}

bool ZtCorpusDBHelper::importBufferUserDB(const std::string& text) {
    // The space is skipped before an item but does not end one, which keeps phrases whole. "new
    // york, node.js. ok" gives "new york", "node.js" and "ok": the first dot is followed by a
    // letter and stays inside, the second is not and ends the item.
    const std::string skip = " ,.!?\t\n\r", stop = ",.!?\t\n\r";
    std::size_t p = 0;
    for (;;) {
        p = text.find_first_not_of(skip, p);
        if (p == std::string::npos) return true;
        std::size_t end = p;
        while (end < text.size()) {
            const char c = text[end];
            if (stop.find(c) != std::string::npos) {
                const char next = end + 1 < text.size() ? text[end + 1] : 0;
                const bool letter = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z');
                if (!(c == '.' && letter)) break;
            }
            ++end;
        }
        ZtCandidateInfo candidate;
        candidate.mWord = text.substr(p, end - p);
        candidate.mKeystroke = candidate.mWord;
        toLowerString(candidate.mKeystroke);
        std::string syllable;
        if (mHashCodeUtil.IsPhrase(candidate.mKeystroke)) {
            candidate.mType = kLearnedPhrase;
        } else {
            getOriginalCandidate(candidate, syllable);
            // The type is set after the lookup because getOriginalCandidate writes its own. The
            // hash further down also has to wait, since the lookup may have replaced the
            // keystrokes by those of the base.
            candidate.mType = kLearnedWord;
        }
        candidate.mFreq = 1;
        // Timestamp 0 sorts imported entries before used ones, so they are the first to be aged.
        candidate.mTimestamp = 0;
        candidate.mCode = mHashCodeUtil.GenerateHashCode(candidate.mKeystroke);
        AddCorpus(candidate, syllable);
        if (end >= text.size()) return true;
        p = end + 1;
    }
}

// With bit 32 the rows carrying bit 16 go, which takes in learned, aged, n-gram and removed
// learned rows and spares explicit 6 and 10. Without it the table is emptied. The rows are really
// deleted, with no removal mark left behind.
bool ZtCorpusDBHelper::removeUserDB(int flags) {
    if (!mUserDB.isOpen) return false;
    const int rc = (flags & 32) ? mUserDB.execute("delete from ZeltoDict where (type & %d) != 0"_sql, 16)
                                : mUserDB.execute("delete from ZeltoDict"_sql);
    return rc == SQLITE_OK;
}

void ZtCorpusDBHelper::deleteSystemDictLowFreqInfo() {
    if (!mUserDB.isOpen) return;
    // The list is emptied before the dictionary is loaded again; otherwise the demotions could be
    // read from it and applied once more.
    mUserDB.execute("DELETE FROM systemfreq"_sql);
    mPackedDict.setDirty();
    mPackedReady = false;
    mDemotionsApplied = false;
    if (mSystemDB.isOpen) loadData();
}
