// The dictionary editor's pane of symbol categories, with the new-category sheet and restoring the default.
#pragma once

#include <memory>
#include <vector>

#include "host/BaseEditorViewController.h"
#include "host/NewSymbolEditorWindowController.h"
#include "host/SymbolController.h"

/// Lists the categories of the user's symbol table (column "category" and the symbol columns
/// "01" … "48"). The first row is the default punctuation: it is never changed or removed.
/// Every change saves the whole list and reads the file back.
class SymbolEditorViewController : public BaseEditorViewController {
public:
    SymbolEditorViewController();
    explicit SymbolEditorViewController(std::unique_ptr<SymbolController> store);

    /// Adds the symbol columns to the table the layout made with its "category" column.
    void awakeFromNib() override;
    void addData() override;
    void modifyData() override;
    void deleteData() override;
    void reload() override;
    void restoreData() override;
    int recordCount() const override { return static_cast<int>(m_records.size()); }

    void sheetDidEnd(int code, int context) override;
    NewSymbolEditorWindowController& sheet() { return m_sheet; }
    const std::vector<SymbolRow>& records() const { return m_records; }

protected:
    std::string recordValue(const std::string& column, int row) const override;

private:
    // The selected row that may be changed; -1 after the message that refuses it.
    int editableSelection() const;

    std::unique_ptr<SymbolController> m_store;
    NewSymbolEditorWindowController m_sheet;
    std::vector<SymbolRow> m_records;
    int m_changing = -1;
};
