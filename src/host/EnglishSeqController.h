// The editor's store of English words: the user's explicit entries (type 10) of "SearchTypingDataENG2.db".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/UserDictRecords.h"

class SQLiteHelper;

/// Reads and marks the ZeltoDict table of the English user store (unique on type and word). Type
/// 10 rows are the user's entries; a deleted one becomes type 11 and stays. The table is the
/// English engine's to create: while it is missing, the list is empty and nothing is written.
class EnglishSeqController {
public:
    /// The orders a list can come in; each picks one fixed statement.
    enum class Order { Unordered, TimestampAndFreqDesc };

    /// Over the user-data folder's "SearchTypingDataENG2.db".
    EnglishSeqController();
    /// Over the file at path (UTF-8).
    explicit EnglishSeqController(const std::string& path);
    ~EnglishSeqController();
    EnglishSeqController(const EnglishSeqController&) = delete;
    EnglishSeqController& operator=(const EnglishSeqController&) = delete;

    /// Marks the word's type 10 row deleted (type 11, current time). An older deleted mark of the
    /// same word would block that on the table's uniqueness, so it goes first, in one transaction.
    /// False, changing nothing, when no type 10 row of the word was marked.
    bool deleteEnglishSeq(const EnglishSeq& entry);
    /// The type 10 rows in the order asked for; key is the 1-based place.
    std::vector<EnglishSeq> selectEnglishSeqsOrderBy(Order order);
    /// The type 10 rows, newest first, then by frequency.
    std::vector<EnglishSeq> selectEnglishSeqsOrderByTimestampAndFreq() {
        return selectEnglishSeqsOrderBy(Order::TimestampAndFreqDesc);
    }

private:
    std::unique_ptr<SQLiteHelper> m_db;
};
