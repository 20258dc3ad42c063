// The dictionary editor's pane of English entries: listed and removed, never added or changed here.
#pragma once

#include <memory>
#include <vector>

#include "host/BaseEditorViewController.h"
#include "host/EnglishSeqController.h"

/// Lists the user's explicit English entries (columns "key", "word"), newest first; deleting
/// marks the selected one deleted after a confirmation.
class EnglishSeqEditorViewController : public BaseEditorViewController {
public:
    EnglishSeqEditorViewController();
    explicit EnglishSeqEditorViewController(std::unique_ptr<EnglishSeqController> store);

    void deleteData() override;
    void reload() override;
    int recordCount() const override { return static_cast<int>(m_records.size()); }
    const std::vector<EnglishSeq>& records() const { return m_records; }

protected:
    std::string recordValue(const std::string& column, int row) const override;

private:
    std::unique_ptr<EnglishSeqController> m_store;
    std::vector<EnglishSeq> m_records;
};
