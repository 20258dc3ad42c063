// The base of the search typing's user stores: recent sentences, the row capacity and the version record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "search_typing/ChineseCandidate.h"
#include "search_typing/Database.h"
#include "search_typing/TextKeystrokesPair.h"

/// A read-write store. Its file holds
///   CachedSentences (sentence TEXT, keystroke TEXT, ime TEXT, timestamp INTEGER DEFAULT 0)
///     recently committed sentences; ime is NULL when none was given; timestamp in seconds since 1970
///     (files of an older version lack it; opening adds it and their rows read 0, the oldest)
///   DbInfo, the version record (see Database), with "kernelversion" and "filename".
/// The oldest rows are those of the smallest timestamp, then of the smallest row id.
class UserDatabase : public Database {
public:
    UserDatabase();

    /// Stores a sentence with the current time; ime empty stores NULL. 101 when stored; 1 for an empty
    /// sentence or keystroke, or when the statement is missing.
    int insertCachedSentences(const std::string& sentence, const std::string& keystroke, const std::string& ime);
    /// Deletes every sentence of ime. The step's code; 1 when the statement cannot be prepared.
    int clearCachedSentencesByIME(const std::string& ime);
    /// 0 while table has room (or the capacity is 0); else its row count, with the store-full message in
    /// lastError. Only the store's own tables are counted: any other name answers 0.
    int checkIfExceedCapacity(const std::string& table);
    /// Trims the rows without input method to capacity, then appends them to out, oldest first, until out
    /// holds capacity sentences. Always true.
    bool restoreCachedSentencesNoIME(std::deque<TextKeystrokesPair>& out, int capacity);
    /// Deletes the oldest rows of ime (ime empty: of the rows without input method) beyond capacity.
    void deleteOverCapacityCachedSentences(std::size_t capacity, const std::string& ime);
    /// Trims every input method to capacity, then appends every row, oldest first, to its method's queue
    /// (NULL is the empty name) while that queue holds fewer than capacity.
    void restoreCachedSentencesAnyIME(std::map<std::string, std::deque<TextKeystrokesPair>>& out,
                                      std::size_t capacity);
    /// Deletes the oldest sentence of ime (ime empty: the oldest without input method). The step's code.
    int popOldestCachedSentences(const std::string& ime);

    /// Whether an entry with c's text, keystroke and ime exists; fills in its frequency. The base: false.
    virtual bool isChineseSeqExist(ChineseCandidate& c);
    /// Updates an entry. The base: 1.
    virtual int updateChineseSeq(const ChineseCandidate& c);
    /// Inserts an entry. The base: 1.
    virtual int insertChineseSeq(const ChineseCandidate& c);

    /// Writes the version record once: "kernelversion" of this class and the "filename"; never changes
    /// an existing row. 0, or SQLite's code.
    int addDBInfo() override;

    /// The most rows a learned-entry table may hold; 0 means no limit.
    std::uint64_t capacity() const { return m_capacity; }
    void setCapacity(std::uint64_t n) { m_capacity = n; }

    /// The message of a full store.
    static const char* const kStoreFullMessage;

protected:
    /// The "CachedSentences" step of the subclasses' table creation. 0, or SQLite's code.
    int createCachedSentencesTable();
    /// Whether name is one of this store's own tables (only those are ever counted).
    virtual bool isOwnTable(const std::string& name) const;

    std::uint64_t m_capacity = 0;

private:
    long long countRows(const char* name, SQLite3Format sql, const std::string* ime);
};
