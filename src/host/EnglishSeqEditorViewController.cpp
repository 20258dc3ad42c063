// The dictionary editor's pane of English entries: listed and removed, never added or changed here.
#include "host/EnglishSeqEditorViewController.h"

// Shows the stored English words as table rows and removes the selected one on request. The pane
// keeps a copy of the store's list, and the table's cells are read from that copy. After a
// deletion the list is fetched again, so rows and records stay in step.
EnglishSeqEditorViewController::EnglishSeqEditorViewController()
    : EnglishSeqEditorViewController(std::make_unique<EnglishSeqController>()) {}

EnglishSeqEditorViewController::EnglishSeqEditorViewController(std::unique_ptr<EnglishSeqController> store)
    : m_store(std::move(store)) {}

std::string EnglishSeqEditorViewController::recordValue(const std::string& column, int row) const {
    // The row is not checked here; it must lie between 0 and recordCount() - 1.
    const EnglishSeq& record = m_records[static_cast<std::size_t>(row)];
    if (column == "key") return record.key;
    if (column == "word") return record.word;
    return "";
}

void EnglishSeqEditorViewController::reload() {
    m_records = m_store->selectEnglishSeqsOrderByTimestampAndFreq();
    redisplay();
}

void EnglishSeqEditorViewController::deleteData() {
    const int row = requireSelection();
    if (row < 0) return;
    // A copy, because reload replaces the vector that a reference would point into.
    const EnglishSeq record = m_records[static_cast<std::size_t>(row)];
    if (!confirmRemove(record.word, ZeltoPlatform::AlertStyle::Critical)) return;
    m_store->deleteEnglishSeq(record);
    reload();
}
