// The profile store "profile.db": learned and custom words per key string, and the detail log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "tables/CacheInterface.h"
#include "util/LookupMemo.h"
#include "tables/circularShift.h"
#include "util/SQLite3.h"

/// The profile store over one SQLite file, opened read-write with a rollback journal. When the
/// file cannot be opened the store behaves as an empty one that refuses every write.
class Cache : public CacheInterface {
public:
    /// Most custom rows kept (from the capacity table).
    static const std::int64_t PERMANENT_PROFILE_LIMIT;
    /// Most detail-log rows kept (from the capacity table).
    static const std::int64_t MAXNNUMBER_RECORD;
    /// Most learned rows kept.
    static constexpr std::int64_t TEMPORARY_PROFILE_LIMIT = 50;

    /// Opens (creating when missing) the file at dbPath (UTF-8), creates the schema and prepares
    /// the statements.
    explicit Cache(const std::string& dbPath);
    ~Cache() override;
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    /// A learned profile gains a hit (created with hits 1; custom on its third sighting when it
    /// has two or more characters); a custom profile is added, or removed when it exists (false).
    /// False, with nothing written, when a statement fails.
    bool add(Profile& profile) override;
    /// Appends the rotated word and annotation to the detail log; false when the write fails.
    bool addRecord(const Profile& profile) override;
    std::vector<Profile>* fetch(const std::string& keystrokes) override;
    std::vector<Profile>* fetchRec() override;
    std::int64_t getPermanentLimit() override;
    std::int64_t getTempLimit() override;
    std::int64_t getRecordLimit() override;
    std::int64_t hasProfile(const Profile& profile) override;
    /// fetch remembers its answers and the stored key strings, forgotten at each write of this store
    /// and, here, when another connection committed a change to the file since the last refresh
    /// (SQLite's data_version).
    void refresh() override;
    /// Changes at each write of this store and when refresh found another connection's change.
    std::uint64_t answerStamp() override { return m_answerStamp; }

    /// Deletes the row of the profile's keystrokes and pattern; false when the statement fails.
    bool remove(const Profile& profile);
    /// Whether any row has the key string.
    bool hasKey(const std::string& keystrokes);
    /// Releases the statements and closes the file.
    void disconnect();
    /// Closes and reopens the file; true when reopening FAILED.
    bool reconnect();
    /// Whether the file is open and usable.
    bool isOpen() const { return m_db.isOpen; }

protected:
    enum StatementId {
        UpdateHits,
        SelectLearnedHits,
        Promote,
        SelectNewest,
        SelectRecords,
        InsertProfile,
        InsertRecord,
        DeleteProfile,
        CountByType,
        EvictOldestOfType,
        EvictOldestRecords,
        CountRecords,
        SelectKey,
        SelectHits,
        DataVersion,
        StoredKeys,
        StatementCount
    };
    /// The prepared statement of an id; null when it could not be prepared. Every use goes
    /// through here, so that a test can put a failing statement in its place.
    virtual SQLite3Statement* statement(StatementId id) const { return m_statements[id].get(); }

private:
    enum class Lookup { Error, None, Found };

    void open();
    void init();
    void createTables();
    void readStoredKeys();
    void forgetStoredKeys();
    // Forgets the remembered fetch answers and moves the answer stamp on.
    void forgetAnswers();
    bool insert(const Profile& profile);
    void ejectLeastFrequentlyUsedEntries(Profile::ProfileType type);
    void ejectOverLimitUsedEntries();
    std::int64_t getRecordCount();
    Lookup lookupKey(const std::string& keystrokes);
    Lookup lookupHits(const Profile& profile, std::int64_t& hits);
    /// Runs the statement with the profile's keystrokes and pattern as ?1 and ?2; true when it ran
    /// to its end. A failed step is reported under caller's name, when one is given.
    bool runOnPair(StatementId id, const Profile& profile, const char* caller);

    std::string m_path;
    std::int16_t m_kernelMajor = 4;
    std::int16_t m_kernelMinor = 1;
    circularShift m_shift;
    SQLite3 m_db;
    std::shared_ptr<SQLite3Statement> m_statements[StatementCount];
    std::vector<Profile> m_result;
    // The phraseologist asks for the same key strings at every key of a line.
    LookupMemo<std::vector<Profile>> m_fetched{4096};
    // Every key string with rows (or a few more), read once; fetch of any other finds nothing.
    std::unordered_set<std::string> m_storedKeys;
    bool m_storedKeysRead = false;
    std::int64_t m_dataVersion = -1;
    std::uint64_t m_answerStamp = 0;
};
