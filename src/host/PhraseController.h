// The editor's store of phrase templates: table uddTable of "phrase.db" in the user-data folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/PhraseRecord.h"

class SQLiteHelper;

/// "phrase.db" holds
///   uddTable (uddkey TEXT, uddtext TEXT, timestamp INTEGER)
///     no key, no index: a key may carry several texts; timestamp in seconds since 1970 of the
///     last insert or change. Phrase mode offers the uddtext of every row whose uddkey equals the
///     typed key byte for byte, in table order.
/// While uddTable is missing, queries answer empty and only insertPhrase creates it.
class PhraseController {
public:
    /// The orders a list can come in; each picks one fixed statement.
    enum class Order { Unordered, TimestampDesc };

    /// Opens the user-data folder's "phrase.db", copied from the installed seed when it is missing
    /// or empty, as phrase mode does (created empty when there is no seed either).
    PhraseController();
    /// Opens the file at path (UTF-8).
    explicit PhraseController(const std::string& path);
    ~PhraseController();
    PhraseController(const PhraseController&) = delete;
    PhraseController& operator=(const PhraseController&) = delete;

    /// True when a row with the record's key and text exists.
    bool hasPhrase(const PhraseRecord& record);
    /// Adds one row stamped with the current time, creating uddTable first when it is missing.
    void insertPhrase(const PhraseRecord& record);
    /// Removes every row with the record's key and text.
    void deletePhrase(const PhraseRecord& record);
    /// Gives every row with the old key and text the new ones and the current time.
    void updatePhrase(const PhraseRecord& oldRecord, const PhraseRecord& newRecord);
    /// The rows in the order asked for.
    std::vector<PhraseRecord> selectPhrasesOrderBy(Order order);
    /// The rows, most recently stored or changed first.
    std::vector<PhraseRecord> selectPhrasesOrderByTimestamp() { return selectPhrasesOrderBy(Order::TimestampDesc); }
    /// The number of rows; 0 while the table is missing.
    int countPhrases();

private:
    // Runs a write of key and text pairs bound in order; nothing while the table is missing.
    void write(int statement, const std::vector<const std::string*>& values);

    std::unique_ptr<SQLiteHelper> m_db;
};
