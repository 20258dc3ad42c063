// The profile store over "profile.db".
#include "tables/Cache.h"

#include "util/AutoSQLite3Statement.h"
#include "util/GeneralUtility.h"
#include "util/PolicyLibraryBridge.h"

namespace {

// The detail log's byte rotation; it only has to stay the same for writing and reading.
constexpr int kRecordShift = 3;

// Indexed by Cache::StatementId.
constexpr SQLite3Format kStatements[] = {
    "UPDATE profile SET hits=hits+1, timestamp=strftime('%%s', 'now') WHERE keystrokes=?1 AND pattern=?2;"_sql,
    "SELECT hits, length(pattern) FROM profile WHERE isCustom=0 AND keystrokes=?1 AND pattern=?2;"_sql,
    "UPDATE profile SET isCustom=1 WHERE keystrokes=?1 AND pattern=?2;"_sql,
    "SELECT pattern, hits, isCustom, timestamp FROM profile WHERE keystrokes=?1 ORDER BY timestamp DESC LIMIT 3;"_sql,
    "SELECT pattern, apString FROM profileDetail ORDER BY timestamp;"_sql,
    "INSERT OR REPLACE INTO profile (keystrokes, pattern, hits, isCustom, timestamp) VALUES (?1, ?2, ?3, ?4, "
    "strftime('%%s', 'now'));"_sql,
    "INSERT INTO profileDetail (pattern, apString, addLearnInfo, timestamp) VALUES (?1, ?2, ?3, strftime('%%s', "
    "'now'));"_sql,
    "DELETE FROM profile WHERE keystrokes=?1 AND pattern=?2;"_sql,
    "SELECT COUNT(*) FROM profile WHERE isCustom=?1;"_sql,
    "DELETE FROM profile WHERE rowid IN (SELECT rowid FROM profile WHERE isCustom=?1 ORDER BY timestamp LIMIT ?2);"_sql,
    // Oldest rows beyond the limit go; rowid breaks ties between rows of the same second.
    "DELETE FROM profileDetail WHERE rowid IN (SELECT rowid FROM profileDetail ORDER BY timestamp, rowid LIMIT ?1);"_sql,
    "SELECT COUNT(*) FROM profileDetail"_sql,
    "SELECT keystrokes FROM profile WHERE keystrokes=?1 LIMIT 1;"_sql,
    "SELECT hits FROM profile WHERE keystrokes=?1 AND pattern=?2 AND isCustom=?3 LIMIT 1;"_sql,
    "PRAGMA data_version;"_sql,
    "SELECT DISTINCT keystrokes FROM profile;"_sql,
};
// Adjacent literals join when a comma is missing, which would shift the later statements; the
// count catches that. It does not check the order, which must follow StatementId.
static_assert(sizeof(kStatements) / sizeof(kStatements[0]) == 16, "one text per statement id");

std::string columnString(SQLite3Statement* s, int column)
{
    // A NULL column yields a null pointer, from which a std::string must not be built.
    const char* text = s->column_text(column);
    return text ? std::string(text) : std::string();
}

}  // namespace

// Read from the table's constants: a static initialiser must not load the capacity table.
const std::int64_t Cache::PERMANENT_PROFILE_LIMIT = PolicyLibraryBridge::kPermanentProfileLimit;
const std::int64_t Cache::MAXNNUMBER_RECORD = PolicyLibraryBridge::kMaxNumberOfUserLearningRecord;

Cache::Cache(const std::string& dbPath) : m_path(dbPath), m_shift(kRecordShift)
{
    open();
}

Cache::~Cache()
{
    disconnect();
}

void Cache::open()
{
    forgetStoredKeys();
    // Tables and statements are set up only on an open database; the methods below check each
    // statement before using it.
    if (m_db.open(m_path.c_str(), false) == SQLITE_OK) init();
}

void Cache::init()
{
    // A fresh store is made in one commit, not one journaled commit a statement.
    m_db.inOneTransaction([this] { createTables(); });
    // Preparing comes after createTables because SQLite resolves table and column names at that
    // moment and fails on missing ones.
    for (int i = 0; i < StatementCount; ++i) m_statements[i] = m_db.prepare(kStatements[i]);
}

void Cache::createTables()
{
    m_db.execute("CREATE TABLE IF NOT EXISTS profile (keystrokes TEXT, pattern TEXT, hits INTEGER, isCustom INTEGER, "
                 "timestamp INTEGER);"_sql);
    m_db.execute("CREATE TABLE IF NOT EXISTS profileDetail (pattern BLOB, apString BLOB, addLearnInfo BLOB, "
                 "timestamp INTEGER);"_sql);
    // This index is what lets INSERT OR REPLACE overwrite the row of the same keystrokes and
    // pattern instead of adding a second one.
    m_db.execute("CREATE UNIQUE INDEX IF NOT EXISTS index_profile_unique ON profile(keystrokes, pattern);"_sql);
    m_db.execute("CREATE INDEX IF NOT EXISTS index_profile_keystrokes ON profile(keystrokes);"_sql);
    m_db.execute("CREATE INDEX IF NOT EXISTS index_profile_keystrokes_hits_timestamp ON profile(keystrokes, hits, "
                 "timestamp);"_sql);
    m_db.execute("CREATE TABLE IF NOT EXISTS DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT)"_sql);
    // OR IGNORE keeps the version already stored when an existing file is opened again.
    m_db.execute("INSERT OR IGNORE INTO DbInfo (key, value) VALUES ('kernelversion','%d.%d')"_sql, m_kernelMajor,
                 m_kernelMinor);
    m_db.execute("INSERT OR IGNORE INTO DbInfo (key, value) VALUES ('filename','profile.db')"_sql);
}

void Cache::disconnect()
{
    forgetStoredKeys();
    // The statements go before the connection, since SQLite cannot fully close a connection that
    // still has prepared statements.
    for (auto& s : m_statements) s.reset();
    m_db.close();
}

bool Cache::reconnect()
{
    disconnect();
    open();
    return !m_db.isOpen;
}

// Separates "no row" from "could not read", which add() depends on: SQLITE_DONE without a row is
// None, and any code other than a row or done is Error.
Cache::Lookup Cache::lookupKey(const std::string& keystrokes)
{
    AutoSQLite3Statement s(statement(SelectKey));
    if (!s.get()) return Lookup::Error;
    s.get()->bind_text(1, keystrokes);
    const int rc = s.get()->step();
    if (rc == SQLITE_ROW) return Lookup::Found;
    return rc == SQLITE_DONE ? Lookup::None : Lookup::Error;
}

Cache::Lookup Cache::lookupHits(const Profile& profile, std::int64_t& hits)
{
    // Cleared first, so None and Error leave 0 behind; hasProfile relies on that.
    hits = 0;
    AutoSQLite3Statement s(statement(SelectHits));
    if (!s.get()) return Lookup::Error;
    s.get()->bind_text(1, profile.keystrokes);
    s.get()->bind_text(2, profile.pattern);
    s.get()->bind_int(3, profile.isCustom);
    const int rc = s.get()->step();
    if (rc == SQLITE_ROW) {
        hits = s.get()->column_int(0);
        return Lookup::Found;
    }
    return rc == SQLITE_DONE ? Lookup::None : Lookup::Error;
}

// Serves the statements that take keystrokes as ?1 and pattern as ?2. True means the statement
// ran, even if it matched no row. A null caller keeps a failure silent.
bool Cache::runOnPair(StatementId id, const Profile& p, const char* caller)
{
    AutoSQLite3Statement s(statement(id));
    if (!s.get()) return false;
    s.get()->bind_text(1, p.keystrokes);
    s.get()->bind_text(2, p.pattern);
    const int rc = s.get()->step();
    if (rc == SQLITE_DONE) return true;
    if (caller) _grumbleOnly("%s SQLite3 error! code=%d", caller, rc);
    return false;
}

// Counts a learned word or toggles a custom one. A learned word gains a hit and may become custom;
// a custom word that is already stored with hits is deleted instead.
bool Cache::add(Profile& p)
{
    forgetAnswers();
    // An error in a check must not be taken for "no row": the insert would reset the row.
    const Lookup key = lookupKey(p.keystrokes);
    if (key == Lookup::Error) return false;
    if (key == Lookup::None) return insert(p);

    if (p.isCustom == Profile::Learned) {
        if (!runOnPair(UpdateHits, p, "Cache::add()")) return false;
        // The key string exists, but perhaps only with other patterns. Zero changed rows means
        // this pair is new and must be inserted.
        if (sqlite3_changes(m_db.handle) == 0 && !insert(p)) return false;

        AutoSQLite3Statement s(statement(SelectLearnedHits));
        if (s.get()) {
            s.get()->bind_text(1, p.keystrokes);
            s.get()->bind_text(2, p.pattern);
            // Promotes a learned word of two or more characters at its third hit. If it came with
            // hits 0, insert stored 1, and the next two calls make it 2 and 3. The statement reads
            // only rows with isCustom=0, so a promoted word is not promoted again.
            if (s.get()->step() == SQLITE_ROW && s.get()->column_int(0) >= 3 && s.get()->column_int(1) >= 2) {
                // The select is let go before the update touches the row it stands on.
                s = nullptr;
                runOnPair(Promote, p, "Cache::add()");
            }
        }
        // A failed promotion does not alter the result, as the hit itself is already stored.
        return true;
    }

    std::int64_t hits = 0;
    // The lookup includes the type, so a learned row of the same pair is not found here; the
    // insert below then replaces it with a custom one.
    const Lookup custom = lookupHits(p, hits);
    if (custom == Lookup::Error) return false;
    if (custom == Lookup::Found && hits != 0) {
        // False either way: the word was removed, or nothing was written.
        runOnPair(DeleteProfile, p, "Cache::add()");
        return false;
    }
    return insert(p);
}

bool Cache::insert(const Profile& p)
{
    {
        AutoSQLite3Statement s(statement(InsertProfile));
        if (!s.get()) return false;
        s.get()->bind_text(1, p.keystrokes);
        s.get()->bind_text(2, p.pattern);
        // The stored count includes this use: a profile with hits 0 is written with 1.
        s.get()->bind_int(3, static_cast<int>(p.hits + 1));
        s.get()->bind_int(4, p.isCustom);
        const int rc = s.get()->step();
        if (rc != SQLITE_DONE) {
            _grumbleOnly("Cache::insert() SQLite3 error! code=%d", rc);
            return false;
        }
    }
    // Evictions may leave a key string without rows; a few too many known keys only cost a read.
    if (m_storedKeysRead) m_storedKeys.insert(p.keystrokes);
    // Learned and custom rows have separate limits, so only the type just written can have grown
    // past its own.
    ejectLeastFrequentlyUsedEntries(p.isCustom);
    return true;
}

// Picks rows by oldest timestamp, not by hits. With a limit of 100 and 103 rows of the type, the
// three oldest go.
void Cache::ejectLeastFrequentlyUsedEntries(Profile::ProfileType type)
{
    // Stays 0 if the count cannot be read, so a failed read evicts nothing.
    std::int64_t count = 0;
    {
        AutoSQLite3Statement s(statement(CountByType));
        if (!s.get()) return;
        s.get()->bind_int(1, type);
        if (s.get()->step() == SQLITE_ROW) count = s.get()->column_int(0);
    }
    const std::int64_t limit = type == Profile::Custom ? getPermanentLimit() : getTempLimit();
    if (count <= limit) return;

    AutoSQLite3Statement s(statement(EvictOldestOfType));
    if (!s.get()) return;
    s.get()->bind_int(1, type);
    s.get()->bind_int(2, static_cast<int>(count - limit));
    s.get()->step();
}

bool Cache::addRecord(const Profile& p)
{
    forgetAnswers();
    {
        AutoSQLite3Statement s(statement(InsertRecord));
        if (!s.get()) return false;
        // Both texts are rotated before storage; fetchRec undoes this with circularShiftRight by
        // the same amount, so the two must change together.
        s.get()->bind_text(1, m_shift.circularShiftLeft(p.pattern));
        s.get()->bind_text(2, m_shift.circularShiftLeft(p.apString));
        s.get()->bind_text(3, std::string());
        const int rc = s.get()->step();
        if (rc != SQLITE_DONE) {
            _grumbleOnly("Cache::insertRecord() SQLite3 error! code=%d", rc);
            return false;
        }
    }
    // Runs after the new record is stored, so the count includes it.
    ejectOverLimitUsedEntries();
    return true;
}

std::int64_t Cache::getRecordCount()
{
    AutoSQLite3Statement s(statement(CountRecords));
    // A failure counts as 0, which makes ejectOverLimitUsedEntries leave the records alone.
    if (!s.get()) return 0;
    return s.get()->step() == SQLITE_ROW ? s.get()->column_int(0) : 0;
}

void Cache::ejectOverLimitUsedEntries()
{
    const std::int64_t count = getRecordCount();
    const std::int64_t limit = getRecordLimit();
    if (count <= limit) return;

    AutoSQLite3Statement s(statement(EvictOldestRecords));
    if (!s.get()) return;
    // Binds just the excess: 12 records over a limit of 10 remove the two oldest.
    s.get()->bind_int(1, static_cast<int>(count - limit));
    s.get()->step();
}

// Answers from remembered results first, then from the set of stored key strings, and only then
// from the table, which gives at most three rows, newest first. The returned pointer refers to
// m_result, which the next fetch or fetchRec overwrites; null means no rows.
std::vector<Profile>* Cache::fetch(const std::string& keystrokes)
{
    if (const std::vector<Profile>* known = m_fetched.find(keystrokes)) {
        // Copies the remembered rows, so changes a caller makes through the pointer do not reach
        // the remembered answer.
        m_result = *known;
        // A remembered empty list is an answer too: the key string has no rows, and the table is
        // not asked again.
        return m_result.empty() ? nullptr : &m_result;
    }
    m_result.clear();
    // Most key strings the phraseologist asks for have no row at all: one read of the stored
    // key strings answers them.
    if (!m_storedKeysRead) readStoredKeys();
    // The set may hold too many keys but must not lack one, or existing rows would be reported as
    // absent.
    if (m_storedKeysRead && m_storedKeys.count(keystrokes) == 0) return nullptr;
    AutoSQLite3Statement s(statement(SelectNewest));
    if (s.get()) {
        s.get()->bind_text(1, keystrokes);
        int rc;
        while ((rc = s.get()->step()) == SQLITE_ROW) {
            Profile p(keystrokes, columnString(s.get(), 0));
            p.hits = s.get()->column_int(1);
            p.isCustom = s.get()->column_int(2) != 0 ? Profile::Custom : Profile::Learned;
            p.timestamp = s.get()->column_int(3);
            m_result.push_back(p);
        }
        // A failed read is asked again next time.
        if (rc == SQLITE_DONE) m_fetched.remember(keystrokes, m_result);
    }
    // Rows read before a failure are still returned, although they were not remembered.
    return m_result.empty() ? nullptr : &m_result;
}

void Cache::readStoredKeys()
{
    m_storedKeys.clear();
    AutoSQLite3Statement s(statement(StoredKeys));
    if (!s.get()) return;
    int rc;
    while ((rc = s.get()->step()) == SQLITE_ROW) m_storedKeys.insert(columnString(s.get(), 0));
    // Without the whole list every key string is read on its own.
    m_storedKeysRead = rc == SQLITE_DONE;
    if (!m_storedKeysRead) m_storedKeys.clear();
}

// Drops the key set along with the answers, for cases where the file's contents may have changed
// from outside: opening, disconnecting, or a new data version.
void Cache::forgetStoredKeys()
{
    forgetAnswers();
    m_storedKeys.clear();
    m_storedKeysRead = false;
}

// Enough before this object's own writes, since insert adds new keys to the set itself and a
// deletion only leaves a harmless extra key.
void Cache::forgetAnswers()
{
    m_fetched.forget();
    // Moves on at every call, even if nothing was remembered.
    ++m_answerStamp;
}

// SQLite's data_version changes when another connection commits, not for writes on this one; those
// clear the answers in add, addRecord and remove.
void Cache::refresh()
{
    std::int64_t version = -1;
    {
        AutoSQLite3Statement s(statement(DataVersion));
        if (s.get() && s.get()->step() == SQLITE_ROW) version = s.get()->column_int64(0);
    }
    // A version that cannot be read counts as a change.
    if (version < 0 || version != m_dataVersion) forgetStoredKeys();
    // A failed read stores -1, so the next successful one differs and clears the memory once more.
    m_dataVersion = version;
}

std::vector<Profile>* Cache::fetchRec()
{
    // Shares m_result with fetch, so a pointer from an earlier call now sees these records, oldest
    // first.
    m_result.clear();
    AutoSQLite3Statement s(statement(SelectRecords));
    if (s.get()) {
        while (s.get()->step() == SQLITE_ROW) {
            Profile p;
            p.pattern = m_shift.circularShiftRight(columnString(s.get(), 0));
            p.apString = m_shift.circularShiftRight(columnString(s.get(), 1));
            m_result.push_back(p);
        }
    }
    return m_result.empty() ? nullptr : &m_result;
}

std::int64_t Cache::getPermanentLimit()
{
    return PERMANENT_PROFILE_LIMIT;
}

std::int64_t Cache::getTempLimit()
{
    return TEMPORARY_PROFILE_LIMIT;
}

std::int64_t Cache::getRecordLimit()
{
    return MAXNNUMBER_RECORD;
}

std::int64_t Cache::hasProfile(const Profile& p)
{
    std::int64_t hits = 0;
    // The lookup result is dropped: 0 stands for a missing row as well as a failed read.
    lookupHits(p, hits);
    return hits;
}

bool Cache::remove(const Profile& p)
{
    forgetAnswers();
    // Also true when no such row existed. The key string stays in m_storedKeys, which costs at
    // most one needless read.
    return runOnPair(DeleteProfile, p, nullptr);
}

bool Cache::hasKey(const std::string& keystrokes)
{
    // A read error counts as not found here, unlike in add(), which stops on it.
    return lookupKey(keystrokes) == Lookup::Found;
}
