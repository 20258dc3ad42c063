// The English corpus store's user and sync databases: opening, creating and upgrading their format, and
// reading their rows into candidates.
#include "english/ZtCorpusDBHelper.h"

#include <iostream>

#include "english/EnglishSyllableUtil.h"

namespace {

constexpr int kCurrentVersion = 7;

const char* textOr(const char* text, const char* fallback) { return text ? text : fallback; }

// SQLite treats column names without regard to case, so the comparison does too. A missing table
// yields no rows and therefore false. upgradeDB asks before adding a column, because adding one
// that exists is an error.
bool hasColumn(SQLite3& db, const char* column) {
    auto info = db.prepare("SELECT name FROM pragma_table_info('ZeltoDict')"_sql);
    if (!info) return false;
    while (info->step() == SQLITE_ROW)
        if (sqlite3_stricmp(textOr(info->column_text(0), ""), column) == 0) return true;
    return false;
}

// A null text gives an empty string.
std::string lowerCopy(const char* text) {
    std::string out;
    ZtCorpusDBHelper::toLowerString(out, text);
    return out;
}

void replaceFirst(std::string& text, const char* from, const char* to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, std::char_traits<char>::length(from), to);
}

}  // namespace

// Accepts the printable range 32 to 126. The loop variable is unsigned so that bytes of 128 and
// above, as in UTF-8 text, compare as large and are rejected instead of turning negative. An empty
// string passes.
bool ZtCorpusDBHelper::isASCIIString(const std::string& text) {
    for (unsigned char c : text)
        if (c < 32 || c > 126) return false;
    return true;
}

// On null the output keeps its previous content; it is not cleared.
void ZtCorpusDBHelper::toLowerString(std::string& out, const char* text) {
    if (!text) return;
    out = text;
    toLowerString(out);
}

// Changes A to Z and nothing else, independent of the locale, so the bytes of multi-byte UTF-8
// characters stay intact and the length does not change.
void ZtCorpusDBHelper::toLowerString(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// Switches the user database. The same path on an open database does nothing, and an empty path
// just closes the current one and counts as success. After a failure the database is closed, so
// calling again with the same path tries again.
bool ZtCorpusDBHelper::SetUserDict(const std::string& path) {
    if (mUserDB.isOpen && path == mUserDictPath) return true;
    mUserDB.close();
    mUserDictPath = path;
    if (path.empty()) return true;
    if (mUserDB.open(path.c_str(), false, true, kBusyMilliseconds) != SQLITE_OK || !mUserDB.isOpen) {
        mUserDB.close();
        return false;
    }
    // A file that is not a database stays closed and untouched.
    if (mUserDB.execute("PRAGMA case_sensitive_like = 1"_sql) != SQLITE_OK || !mUserDB.prepare("SELECT 1 FROM sqlite_master"_sql)) {
        // SQLite does not read the file's header when opening it; the query on sqlite_master is
        // what reveals a file of another kind. This has to be known before checkAndCreateDB writes
        // to it.
        std::cerr << "ZtCorpusDBHelper: " << path << " is not a database; it stays closed\n";
        mUserDB.close();
        return false;
    }
    checkAndCreateDB(mUserDB, path);
    // Has to come after checkAndCreateDB, which makes the systemfreq table that the demotions are
    // read from.
    downgradeSystemDBFreq();
    return true;
}

// Follows the same steps as SetUserDict but applies no demotions, since those are read from the
// user database.
bool ZtCorpusDBHelper::SetSyncDict(const std::string& path) {
    if (mSyncDB.isOpen && path == mSyncDictPath) return true;
    mSyncDB.close();
    mSyncDictPath = path;
    if (path.empty()) return true;
    if (mSyncDB.open(path.c_str(), false, true, kBusyMilliseconds) != SQLITE_OK || !mSyncDB.isOpen) {
        mSyncDB.close();
        return false;
    }
    // case_sensitive_like belongs to the connection and is not saved in the file, so it is set
    // again after each opening.
    if (mSyncDB.execute("PRAGMA case_sensitive_like = 1"_sql) != SQLITE_OK || !mSyncDB.prepare("SELECT 1 FROM sqlite_master"_sql)) {
        std::cerr << "ZtCorpusDBHelper: " << path << " is not a database; it stays closed\n";
        mSyncDB.close();
        return false;
    }
    checkAndCreateDB(mSyncDB, path);
    return true;
}

// The name is compared as text and so with its case, unlike a table name inside a statement. It
// must be spelled as it was when the table was created.
bool ZtCorpusDBHelper::isTableExist(SQLite3& db, const std::string& name) {
    auto statement = db.prepare("SELECT name FROM sqlite_master WHERE type='table' AND name=?"_sql);
    if (!statement) return false;
    statement->bind_text(1, name);
    return statement->step() == SQLITE_ROW;
}

// Takes the recorded version if there is one, and otherwise judges by the tables present:
// ZeltoDict means 2, Acronym alone means 1, neither means a new file, 0. A recorded text that is
// no number reads as 0 and falls through to the same test.
int ZtCorpusDBHelper::getDBVersion(SQLite3& db) {
    if (auto statement = db.prepare("SELECT value FROM DbInfo where key='dbversion'"_sql)) {
        if (statement->step() == SQLITE_ROW) {
            const int version = std::atoi(textOr(statement->column_text(0), "0"));
            if (version != 0) return version;
        }
    }
    if (isTableExist(db, "ZeltoDict")) return 2;
    if (isTableExist(db, "Acronym")) return 1;
    return 0;
}

void ZtCorpusDBHelper::checkAndCreateDB(SQLite3& db, const std::string& path) {
    // The version must be read before createTables runs. Once ZeltoDict has been created, a new
    // file or a version 1 file without a recorded version would be taken for version 2.
    const int version = getDBVersion(db);
    if (version > kCurrentVersion) return;  // a newer program's file: its rows and version stay as they are
    // A fresh store is made in one commit, not one journaled commit a statement.
    db.inOneTransaction([&] {
        // Runs for a current file as well, so a table that is absent is added even when no upgrade
        // is due.
        createTables(db, path);
        if (version == kCurrentVersion) return;
        // dbinfo must exist before the version is recorded (an older file may have none).
        addDBInfo(db, path);
        // A new file has version 0 and passes through here too; its table is empty, so the row
        // updates find nothing and the version gets recorded.
        upgradeDB(db, version);
    });
}

// Each table is made only if it is absent, so calling this on a complete file changes nothing. The
// indexes are made together with ZeltoDict and are not added to a table that already exists. The
// unique one on type and word allows a word once per type, the rule that "update or replace" in
// removeFrom builds on.
void ZtCorpusDBHelper::createTables(SQLite3& db, const std::string& path) {
    if (!isTableExist(db, "ZeltoDict")) {
        if (db.execute("CREATE TABLE ZeltoDict (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, word TEXT NOT NULL, "
                       "keystroke TEXT NOT NULL, userkeystroke TEXT, syllable TEXT, freq INTEGER DEFAULT 1, "
                       "timestamp INTEGER, type INTEGER, ime TEXT, tag TEXT, code INTEGER, shorthand TEXT)"_sql) ==
            SQLITE_OK)
            db.execute("CREATE INDEX IndexTypeKeystroke ON ZeltoDict (type, keystroke);"
                       "CREATE UNIQUE INDEX IndexTypeWord ON ZeltoDict (type, word);"
                       "CREATE INDEX IndexCode ON ZeltoDict (code);"
                       "CREATE INDEX IndexWord ON ZeltoDict (word)"_sql);
        addDBInfo(db, path);
    }
    if (!isTableExist(db, "config")) db.execute("CREATE TABLE config (key TEXT PRIMARY KEY NOT NULL, value TEXT)"_sql);
    if (!isTableExist(db, "systemfreq")) db.execute("CREATE TABLE systemfreq (word TEXT UNIQUE, reduce INTEGER)"_sql);
}

// Makes the info table if needed and writes the kernel version, replacing an older entry. It can
// be called repeatedly on one file. The result is an SQLite code, with the message of a failure
// kept in mLastError.
int ZtCorpusDBHelper::addDBInfo(SQLite3& db, const std::string& path) {
    // The message is copied at once, because the next call on the connection overwrites it.
    const auto failed = [&](int code) {
        mLastError = sqlite3_errmsg(db.handle);
        return code;
    };
    int rc = db.execute("CREATE TABLE IF NOT EXISTS dbinfo (key TEXT PRIMARY KEY NOT NULL, value TEXT)"_sql);
    if (rc != SQLITE_OK) return failed(rc);
    auto kernel = db.prepare("SELECT value FROM dbinfo where key='kernelversion'"_sql);
    if (!kernel) return failed(sqlite3_errcode(db.handle));
    const bool present = kernel->step() == SQLITE_ROW;
    // Ends the read on dbinfo before the same table is written.
    kernel.reset();
    const std::string version = std::to_string(mKernelMajor) + "." + std::to_string(mKernelMinor);
    rc = present ? db.execute("update dbinfo set value = %Q where key == 'kernelversion'"_sql, version)
                 : db.execute("INSERT INTO dbinfo (key , value ) VALUES('kernelversion',%Q)"_sql, version);
    if (rc != SQLITE_OK) return failed(rc);
    // Stores the path from the last occurrence of this name on: "/a/SearchTypingData/x.db" is
    // recorded as "SearchTypingData/x.db". The insert ignores an existing entry, so the first
    // recorded name stays. Other paths record nothing.
    const std::size_t at = path.rfind("SearchTypingData");
    if (at != std::string::npos) {
        rc = db.execute("INSERT OR IGNORE INTO dbinfo (key , value) VALUES('filename','%q')"_sql, path.substr(at));
        if (rc != SQLITE_OK) return failed(rc);
    }
    return SQLITE_OK;
}

// Brings an older file to the current version in ascending steps. A file can need several of them,
// so their order matters: rows written by an early step are changed again by later ones.
void ZtCorpusDBHelper::upgradeDB(SQLite3& db, int version) {
    if (version >= kCurrentVersion) return;
    // A savepoint: a transaction of its own, or a part of the creation's.
    if (db.execute("SAVEPOINT upgrade"_sql) != SQLITE_OK) return;
    // Version 1 kept its entries in three tables, which are copied into ZeltoDict and left in
    // place. A table that does not exist gives no statement and is passed over. The hash function
    // has to suit the kind of entry: the phrase hash for Acronym, the word hash for SubSeq.
    if (version == 1) {
        if (auto rows = db.prepare("select seq, word, key, timestamp, freq from Acronym"_sql)) {
            while (rows->step() == SQLITE_ROW) {
                const std::string keys = lowerCopy(textOr(rows->column_text(2), ""));
                db.execute("insert into ZeltoDict (UserKeystroke, word, keystroke, timestamp, freq, type, code) "
                           "values ('%q', '%q', '%q', %d, %d, %d, %lld)"_sql,
                           lowerCopy(textOr(rows->column_text(0), "")), textOr(rows->column_text(1), ""), keys,
                           rows->column_int(3), rows->column_int(4), 10,
                           static_cast<long long>(mHashCodeUtil.GeneratePhraseHashCode(keys)));
            }
        }
        if (auto rows = db.prepare("select seq, word, key, timestamp, freq from SubSeq"_sql)) {
            while (rows->step() == SQLITE_ROW) {
                const std::string keys = lowerCopy(textOr(rows->column_text(2), ""));
                db.execute("insert into ZeltoDict (UserKeystroke, word, keystroke, timestamp, freq, type, code) "
                           "values ('%q', '%q', '%q', %d, %d, %d, %lld)"_sql,
                           lowerCopy(textOr(rows->column_text(0), "")), textOr(rows->column_text(1), ""), keys,
                           rows->column_int(3), rows->column_int(4), 6,
                           static_cast<long long>(mHashCodeUtil.GenerateWordHashCode(keys)));
            }
        }
        if (auto rows = db.prepare("select sentence, keystroke from CachedSentences"_sql)) {
            while (rows->step() == SQLITE_ROW) {
                const std::string keys = lowerCopy(textOr(rows->column_text(1), ""));
                db.execute("insert into ZeltoDict (word, keystroke, type, code) values ('%q', '%q', %d, %lld)"_sql,
                           textOr(rows->column_text(0), ""), keys, 26,
                           static_cast<long long>(mHashCodeUtil.GenerateHashCode(keys)));
            }
        }
    }
    // In version 2 the keystroke column could hold the user's own keys. It becomes the lower-cased
    // word, with a new hash to match. For word "Hello" with keystroke "hlo" and no user keys, the
    // row ends with keystroke "hello" and user keys "hlo"; user keys that are already set are
    // kept.
    if (version == 2) {
        auto rows = db.prepare("select id, word, keystroke, userkeystroke from ZeltoDict where type = ? or type = ?"_sql);
        auto withUser = db.prepare("UPDATE ZeltoDict SET keystroke = ?, code = ?, userkeystroke = ? WHERE id = ?"_sql);
        auto keysOnly = db.prepare("UPDATE ZeltoDict SET keystroke = ?, code = ? WHERE id = ?"_sql);
        // All three statements are needed before the first row is changed.
        if (rows && withUser && keysOnly) {
            rows->bind_int(1, 10);
            rows->bind_int(2, 6);
            while (rows->step() == SQLITE_ROW) {
                const std::string lw = lowerCopy(textOr(rows->column_text(1), ""));
                const double code = static_cast<double>(mHashCodeUtil.GenerateHashCode(lw));
                const char* user = rows->column_text(3);
                SQLite3Statement& update = !user || !*user ? *withUser : *keysOnly;
                update.reset();
                update.bind_text(1, lw);
                update.bind_double(2, code);
                // The two statements place the id differently: it is the fourth value when the
                // user keys are written and the third when they are not.
                if (&update == withUser.get()) {
                    update.bind_text(3, textOr(rows->column_text(2), ""));
                    update.bind_int(4, rows->column_int(0));
                } else {
                    update.bind_int(3, rows->column_int(0));
                }
                update.step();
            }
        }
    }
    // The presence of the column is tested, not the version, because a table just made by
    // createTables already has it.
    if (!hasColumn(db, "syllable")) db.execute("ALTER TABLE ZeltoDict ADD COLUMN syllable Text"_sql);
    if (version <= 4) db.execute("UPDATE ZeltoDict SET type = 26 WHERE type = 10"_sql);
    if (version <= 5) db.execute("UPDATE ZeltoDict SET userkeystroke = '' WHERE (type & 64) != 0"_sql);
    if (!hasColumn(db, "shorthand")) db.execute("ALTER TABLE ZeltoDict ADD COLUMN shorthand TEXT"_sql);
    // The insert covers a file with no recorded version and the update one with an older entry;
    // together they leave the current version in both cases.
    db.execute("INSERT OR IGNORE INTO dbinfo (key , value ) VALUES('dbversion','%d')"_sql, kCurrentVersion);
    db.execute("UPDATE dbinfo set value = '%d' where key = 'dbversion'"_sql, kCurrentVersion);
    // ROLLBACK TO undoes the work but keeps the savepoint open, so it still needs its own RELEASE.
    // An outer transaction goes on either way.
    if (db.execute("RELEASE upgrade"_sql) != SQLITE_OK) db.execute("ROLLBACK TO upgrade; RELEASE upgrade"_sql);
}

bool ZtCorpusDBHelper::GetUserCorpus(std::vector<ZtCandidateInfo>& list) { return getDBCorpus(mUserDB, list); }

bool ZtCorpusDBHelper::GetSyncCorpus(std::vector<ZtCandidateInfo>& list) { return getDBCorpus(mSyncDB, list); }

// Reads the rows that are neither removed nor aged and appends them to the list without clearing
// it. Words get extra work: their inflection pattern is checked and their syllables are built.
// Rows that cannot be used are skipped and do not make the call fail.
bool ZtCorpusDBHelper::getDBCorpus(SQLite3& db, std::vector<ZtCandidateInfo>& list) {
    if (!db.isOpen) return false;
    auto rows = db.prepare(
        "SELECT Word, Keystroke, UserKeystroke, freq, timestamp, type, code, id, syllable, tag, shorthand FROM "
        "ZeltoDict where (type & ?) == 0"_sql);
    if (!rows) return false;
    rows->bind_int(1, kZtTypeDeleted | kZtTypeAged);
    db.execute("begin"_sql);
    while (rows->step() == SQLITE_ROW) {
        const char* word = rows->column_text(0);
        const char* keystroke = rows->column_text(1);
        if (!word || !keystroke) continue;
        const std::string keys = keystroke;
        std::uint32_t type = static_cast<std::uint32_t>(rows->column_int(5));
        // A row with just these two bits does not say whether it is a word or a phrase, so the
        // keystrokes decide. The result is used in memory; the row keeps its type.
        if (type == (kZtTypeUserRow | kZtTypeLearned))
            type = mHashCodeUtil.IsPhrase(keys) ? 26 : 22;
        // Converting a double straight to a 32-bit type is undefined when the value does not fit.
        // Going through 64 bits keeps the low 32, so a stored -1 becomes 4294967295.
        std::uint32_t code = static_cast<std::uint32_t>(static_cast<std::int64_t>(rows->column_double(6)));
        // Zero stands for a missing hash, which is also what an empty column reads as, and the
        // hash is then made from the keystrokes.
        if (code == 0) code = mHashCodeUtil.GenerateHashCode(keys);
        // Such a row cannot be an entry; it stays in the file for the user's editor to see.
        if (!isASCIIString(keys) || !isASCIIString(word) || keys.size() > std::char_traits<char>::length(word))
            continue;
        ZtCandidateInfo candidate(word, keystroke, rows->column_text(2), rows->column_int(3),
                                  static_cast<std::int64_t>(rows->column_double(4)), type, code);
        if (type & kZtTypeWord) {
            candidate.mKeyLength = static_cast<std::uint32_t>(keys.size());
            candidate.mType |= kZtTypeUserRow;
            if (const char* shorthand = rows->column_text(10)) candidate.mShorthand = shorthand;
            std::string syllable = textOr(rows->column_text(8), "");
            // Rewrites two groupings so that the r stands outside the bracket, before the
            // syllables are built from the text. The first occurrence of each is changed.
            replaceFirst(syllable, "[shr]", "[sh]r");
            replaceFirst(syllable, "[thr]", "[th]r");
            if (const char* tag = rows->column_text(9)) candidate.mTag = tag;
            if (candidate.mType & kZtTypePattern) {
                if (hasPattern(candidate.mTag)) {
                    std::vector<ZtCandidateInfo> unused;
                    recoverTenseWord(unused, syllable, candidate, candidate.mFreq, false, nullptr, mPools, false);
                } else {
                    // The tag names no usable pattern, so the flag is taken away and the entry is
                    // handled as a plain word.
                    candidate.mType &= ~static_cast<std::uint32_t>(kZtTypePattern);
                }
            }
            generateSyllableList(candidate, syllable, mPools);
            // The flag is set even if no syllable could be built, so mSyllableCount has to be
            // checked before mSyllables is read.
            candidate.mType |= kZtTypeSyllables;
        }
        list.push_back(candidate);
    }
    // The statement is closed before the commit, so no read is left open when the transaction
    // ends.
    rows.reset();
    db.execute("commit"_sql);
    return true;
}

// Parses the stored syllable text: a digit for the count, one character that is not read, then
// groups separated by spaces, each with one leading character before its piece. "2 1hel 0lo" gives
// the mark 1 and the pieces "hel" and "lo". Null pools, or text that does not start with a digit,
// leave the count at 0.
void ZtCorpusDBHelper::generateSyllableList(ZtCandidateInfo& candidate, const std::string& text, DictAllocate* pools) {
    candidate.mSyllableCount = 0;
    if (!pools || text.empty() || text[0] < '0' || text[0] > '9') return;
    const int n = text[0] - '0';
    // The mark is the leading character of the first group, taken when it is a digit. The loop
    // below starts at the same position and steps over it.
    if (text.size() > 2 && text[2] >= '0' && text[2] <= '9') candidate.mSyllableMark = text[2] - '0';
    // The syllables live in the pools, not in the candidate. Copies of the candidate share them,
    // and they must not be used after the pools' memory is gone.
    candidate.mSyllables = pools->mSyllableInfos.newItem(static_cast<unsigned long>(n));
    const std::string& keys = candidate.mKeystroke;
    const std::string ending = keys.size() >= 2 ? keys.substr(keys.size() - 2) : std::string();
    std::size_t p = 2;
    std::uint64_t made = 0;
    for (int g = 0; g < n && p < text.size(); ++g) {
        std::size_t space = text.find(' ', p);
        if (space == std::string::npos) space = text.size();
        const std::string piece = p + 1 < space ? text.substr(p + 1, space - p - 1) : std::string();
        p = space + 1;
        // The place advances only when the piece was accepted, so a refused one is overwritten by
        // the next and the built syllables stay contiguous. The count can thus be lower than the
        // digit promised, as it is when the text ends early.
        if (candidate.mSyllables[made].setNoParseSyllableText(piece, keys, ending, pools->mSyllableChars,
                                                              pools->mStrings, pools->mChars))
            ++made;
    }
    candidate.mSyllableCount = made;
}

// Gives the positions in the word where syllables are marked. A word listed in mSyllableSpecial
// has its single position taken from there and the computation is passed over.
void ZtCorpusDBHelper::getWordSyllableHighlight(const std::string& word,
                                                ZudoveDudava::HighlightArray& highlight) const {
    highlight.clear();
    const auto special = mSyllableSpecial.find(word);
    if (special != mSyllableSpecial.end()) {
        highlight.push_back(special->second);
        return;
    }
    std::string onsets;
    int boundaries[EnglishSyllableUtil::kMaxBoundaries];
    EnglishSyllableUtil::getWordSyllable(onsets, word, boundaries);
    // The boundary list ends at -1, and at most ten positions are taken from it.
    for (int i = 0; i < 10 && boundaries[i] != -1; ++i) highlight.push_back(static_cast<std::uint64_t>(boundaries[i]));
    // A last position at or beyond the end of the word discredits the whole result, so nothing is
    // highlighted: for a five-letter word a last value of 5 clears the list, while 4 keeps it.
    if (highlight.mCount > 0 && highlight.mPositions[highlight.mCount - 1] >= word.size()) highlight.clear();
}
