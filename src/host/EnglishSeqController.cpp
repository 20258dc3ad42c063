// The editor's store of English words: the user's explicit entries (type 10) of "SearchTypingDataENG2.db".
#include "host/EnglishSeqController.h"

#include "host/SQLiteHelper.h"
#include "util/AVPath.h"

namespace {

// Lists the user's English words and marks them deleted by changing the row's type instead of
// removing the row. Both operations first check that the table exists and share one SQLite helper
// owned by the controller. Deletion runs two statements in one transaction, committed only when a
// row was marked.
constexpr int kUserEntryType = 10;
constexpr int kDeletedEntryType = 11;

}  // namespace

EnglishSeqController::EnglishSeqController()
    : EnglishSeqController(
          AVPath(SQLiteHelper::getUserDataDir()).addSubPath(std::string("SearchTypingDataENG2.db")).toU8()) {}

EnglishSeqController::EnglishSeqController(const std::string& path)
    : m_db(std::make_unique<SQLiteHelper>(path, "ZeltoDict")) {}

EnglishSeqController::~EnglishSeqController() = default;

bool EnglishSeqController::deleteEnglishSeq(const EnglishSeq& entry) {
    if (!m_db->hasTable()) return false;
    // The EXISTS test limits the cleanup to words that still have a user entry; otherwise the old
    // deleted mark stays.
    auto clearOld = m_db->executeCommand(
        "DELETE FROM ZeltoDict WHERE word=?1 AND type=?2 AND EXISTS (SELECT 1 FROM ZeltoDict WHERE word=?1 AND type=?3)"_sql);
    // The doubled percent sign becomes a single one when the statement is formatted, so SQLite
    // sees '%s', Unix time in seconds.
    auto mark = m_db->executeCommand(
        "UPDATE ZeltoDict SET type=?1, timestamp=strftime('%%s', 'now') WHERE word=?2 AND type=?3"_sql);
    // Both statements are prepared before BEGIN, so a failed prepare leaves no transaction open.
    if (!clearOld || !mark) return false;
    if (m_db->executeNonQueryCommand("BEGIN TRANSACTION;"_sql) != SQLITE_OK) return false;
    clearOld->bind_text(1, entry.word);
    clearOld->bind_int(2, kDeletedEntryType);
    clearOld->bind_int(3, kUserEntryType);
    bool done = clearOld->step() == SQLITE_DONE;
    if (done) {
        mark->bind_int(1, kDeletedEntryType);
        mark->bind_text(2, entry.word);
        mark->bind_int(3, kUserEntryType);
        // An UPDATE that matches no row also ends in SQLITE_DONE, so the change count tells
        // whether anything was marked.
        done = mark->step() == SQLITE_DONE && m_db->changes() > 0;
    }
    clearOld->reset();
    mark->reset();
    m_db->executeNonQueryCommand(done ? "COMMIT TRANSACTION;"_sql : "ROLLBACK TRANSACTION;"_sql);
    return done;
}

std::vector<EnglishSeq> EnglishSeqController::selectEnglishSeqsOrderBy(Order order) {
    std::vector<EnglishSeq> entries;
    if (!m_db->hasTable()) return entries;
    auto statement = order == Order::TimestampAndFreqDesc
                         ? m_db->executeCommand("SELECT word FROM ZeltoDict WHERE type=10 ORDER BY timestamp DESC, freq DESC"_sql)
                         : m_db->executeCommand("SELECT word FROM ZeltoDict WHERE type=10"_sql);
    if (!statement) return entries;
    while (statement->step() == SQLITE_ROW) {
        const char* word = statement->column_text(0);
        // The size is read before the row is added, so the first key is "1".
        entries.push_back({std::to_string(entries.size() + 1), word ? word : ""});
    }
    return entries;
}
