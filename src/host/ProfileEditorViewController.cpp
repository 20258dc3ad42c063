// The dictionary editor's pane of permanent words, with the new-word sheet.
#include "host/ProfileEditorViewController.h"

#include "host/EditorMessages.h"

using ZTUserDict::Profile;

// Shows the user's permanent words and passes additions, changes and removals on to the store.
// Rows are indexes into m_records, the copy made by the last reload(), so each path that writes
// reloads at its end. Adding and changing share one sheet: the record is placed in it before it
// opens, and sheetDidEnd() checks and stores the outcome, using the context to tell the two apart.
ProfileEditorViewController::ProfileEditorViewController()
    : ProfileEditorViewController(std::make_unique<ProfileController>()) {}

ProfileEditorViewController::ProfileEditorViewController(std::unique_ptr<ProfileController> store)
    : m_store(std::move(store)) {}

std::string ProfileEditorViewController::recordValue(const std::string& column, int row) const {
    const Profile& record = m_records[static_cast<std::size_t>(row)];
    if (column == "pattern") return record.pattern;
    if (column == "keystrokes") return record.keystrokes;
    // The store's int becomes text for display; an unknown column gives an empty string.
    if (column == "hits") return std::to_string(record.hits);
    return "";
}

void ProfileEditorViewController::reload() {
    m_records = m_store->selectProfilesOrderByTimestampAndHits();
    redisplay();
}

void ProfileEditorViewController::addData() {
    m_sheet.profile() = Profile{};
    beginEditorSheet(m_sheet, EditorSheetController::kAddContext);
}

void ProfileEditorViewController::modifyData() {
    const int row = requireSelection();
    if (row < 0) return;
    // Kept apart from the sheet's record, which the user edits: updateProfile() needs the old
    // reading and word to find the row.
    m_changing = m_records[static_cast<std::size_t>(row)];
    m_sheet.profile() = m_changing;
    beginEditorSheet(m_sheet, EditorSheetController::kModifyContext);
}

void ProfileEditorViewController::deleteData() {
    const int row = requireSelection();
    if (row < 0) return;
    // Copied before the question, so the answer applies to the row that was shown.
    const Profile record = m_records[static_cast<std::size_t>(row)];
    if (!confirmRemove(record.pattern, ZeltoPlatform::AlertStyle::Critical)) return;
    m_store->deleteProfile(record);
    reload();
}

void ProfileEditorViewController::sheetDidEnd(int code, int context) {
    if (code == ZeltoPlatform::kModalResponseAbort) return;
    const Profile& record = m_sheet.profile();
    if (record.pattern.empty() || record.keystrokes.empty()) {
        EditorMessages::showOKMessage("Some Column Missing");
        return;
    }
    // Comes before the learned row is removed, so a refused entry changes nothing. It also stops a
    // change that leaves both reading and word as they were.
    if (m_store->hasProfile(record)) {
        EditorMessages::showOKMessage("Data already Exists");
        return;
    }
    // A learned twin would block the user row on the store's uniqueness.
    if (m_store->hasTempProfile(record)) m_store->deleteTempProfile(record);
    if (context == EditorSheetController::kAddContext) {
        m_store->insertProfile(record);
    } else {
        // Hits edited in the sheet would not be stored, since the update writes just the reading
        // and the word.
        m_store->updateProfile(m_changing, record);
    }
    reload();
}
