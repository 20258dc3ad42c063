// The dictionary editor's pane of phrase templates, with the new-phrase sheet.
#include "host/PhraseEditorViewController.h"

#include <cwctype>

#include "host/EditorMessages.h"
#include "util/AVUtf8.h"

// Shows the stored phrase templates and carries edits between the list, the sheet and the store.
// reload() fills m_records from the store, and the row numbers used elsewhere index that copy, so
// each successful write ends in another reload(). addData() and modifyData() load the sheet and
// open it; sheetDidEnd() then normalizes, checks and stores what was typed. A change also needs
// m_changing, set before the sheet opens, because the table has no row id and the old key and text
// are what find the row.
PhraseEditorViewController::PhraseEditorViewController()
    : PhraseEditorViewController(std::make_unique<PhraseController>()) {}

PhraseEditorViewController::PhraseEditorViewController(std::unique_ptr<PhraseController> store)
    : m_store(std::move(store)) {}

std::string PhraseEditorViewController::recordValue(const std::string& column, int row) const {
    const PhraseRecord& record = m_records[static_cast<std::size_t>(row)];
    if (column == "key") return record.key;
    if (column == "text") return record.text;
    return "";
}

// Lower-casing goes through wide characters because towlower takes one whole character and follows
// the current locale, hence the locale call first. The key is not trimmed.
PhraseRecord PhraseEditorViewController::normalized(const PhraseRecord& record) {
    AVUtf8Detail::ensureUtf8Locale();
    std::wstring key = U8ToU16(record.key);
    for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    std::string text;
    for (std::size_t i = 0; i < record.text.size(); ++i) {
        text += record.text[i];
        // Skips the LF after a CR already copied: "a\r\nb" becomes "a\rb", while a lone LF stays.
        if (record.text[i] == '\r' && i + 1 < record.text.size() && record.text[i + 1] == '\n') ++i;
    }
    const std::size_t first = text.find_first_not_of(" \t");
    // Text of nothing but spaces and tabs becomes empty, which sheetDidEnd() then refuses.
    text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    return PhraseRecord{U16ToU8(key), text};
}

void PhraseEditorViewController::reload() {
    m_records = m_store->selectPhrasesOrderByTimestamp();
    redisplay();
}

void PhraseEditorViewController::addData() {
    m_sheet.phraseRecord() = PhraseRecord{};
    beginEditorSheet(m_sheet, EditorSheetController::kAddContext);
}

void PhraseEditorViewController::modifyData() {
    const int row = requireSelection();
    if (row < 0) return;
    m_changing = m_records[static_cast<std::size_t>(row)];
    m_sheet.phraseRecord() = m_changing;
    beginEditorSheet(m_sheet, EditorSheetController::kModifyContext);
}

void PhraseEditorViewController::deleteData() {
    const int row = requireSelection();
    if (row < 0) return;
    // A copy, so the row deleted is the one named in the question even if m_records is refilled
    // meanwhile.
    const PhraseRecord record = m_records[static_cast<std::size_t>(row)];
    if (!confirmRemove(record.key, ZeltoPlatform::AlertStyle::Normal)) return;
    m_store->deletePhrase(record);
    reload();
}

void PhraseEditorViewController::sheetDidEnd(int code, int context) {
    if (code == ZeltoPlatform::kModalResponseAbort) return;
    const PhraseRecord record = normalized(m_sheet.phraseRecord());
    // The sheet gets the normalized values back even when a check below refuses them.
    m_sheet.phraseRecord() = record;
    if (record.key.empty() || record.text.empty()) {
        EditorMessages::showOKMessage("Some Column Missing");
        return;
    }
    // Runs for changes too, so confirming a row whose normalized key and text are already stored
    // ends here and leaves its timestamp alone.
    if (m_store->hasPhrase(record)) {
        EditorMessages::showOKMessage("Data already Exists");
        return;
    }
    if (context == EditorSheetController::kAddContext) {
        m_store->insertPhrase(record);
    } else {
        m_store->updatePhrase(m_changing, record);
    }
    reload();
}
