// The dictionary editor's pane of phrase templates, with the new-phrase sheet.
#pragma once

#include <memory>
#include <vector>

#include "host/BaseEditorViewController.h"
#include "host/NewPhraseEditorWindowController.h"
#include "host/PhraseController.h"

/// Lists the templates (columns "key", "text"), newest first; adds and changes them through the
/// sheet (keys lower-cased, CR LF stored as CR, text trimmed of spaces and tabs), removes them
/// after a confirmation.
class PhraseEditorViewController : public BaseEditorViewController {
public:
    PhraseEditorViewController();
    explicit PhraseEditorViewController(std::unique_ptr<PhraseController> store);

    void addData() override;
    void modifyData() override;
    void deleteData() override;
    void reload() override;
    int recordCount() const override { return static_cast<int>(m_records.size()); }

    void sheetDidEnd(int code, int context) override;
    NewPhraseEditorWindowController& sheet() { return m_sheet; }
    const std::vector<PhraseRecord>& records() const { return m_records; }

    /// The record as the store keeps it: the key lower-cased; in the text each CR LF becomes CR,
    /// and spaces and tabs go from both ends.
    static PhraseRecord normalized(const PhraseRecord& record);

protected:
    std::string recordValue(const std::string& column, int row) const override;

private:
    std::unique_ptr<PhraseController> m_store;
    NewPhraseEditorWindowController m_sheet;
    std::vector<PhraseRecord> m_records;
    PhraseRecord m_changing;
};
