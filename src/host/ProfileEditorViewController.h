// The dictionary editor's pane of permanent words, with the new-word sheet.
#pragma once

#include <memory>
#include <vector>

#include "host/BaseEditorViewController.h"
#include "host/NewDictEditorWindowController.h"
#include "host/ProfileController.h"

/// Lists the user rows of the learning store (columns "pattern", "keystrokes", "hits"), newest
/// first; adds and changes them through the sheet, removes them after a confirmation.
class ProfileEditorViewController : public BaseEditorViewController {
public:
    /// Over the user-data folder's store.
    ProfileEditorViewController();
    /// Over another store (tests).
    explicit ProfileEditorViewController(std::unique_ptr<ProfileController> store);

    void addData() override;
    void modifyData() override;
    void deleteData() override;
    void reload() override;
    int recordCount() const override { return static_cast<int>(m_records.size()); }

    /// What the sheet's end does with its record (see the class's source).
    void sheetDidEnd(int code, int context) override;
    NewDictEditorWindowController& sheet() { return m_sheet; }
    const std::vector<ZTUserDict::Profile>& records() const { return m_records; }

protected:
    std::string recordValue(const std::string& column, int row) const override;

private:
    std::unique_ptr<ProfileController> m_store;
    NewDictEditorWindowController m_sheet;
    std::vector<ZTUserDict::Profile> m_records;
    ZTUserDict::Profile m_changing;  // the row a change started from
};
