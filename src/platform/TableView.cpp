// A table view with a data source and cell editing.
#include "platform/TableView.h"

#include <algorithm>

namespace ZeltoPlatform {

bool TableView::hasColumn(const std::string& identifier) const {
    for (const auto& column : m_columns) {
        if (column.identifier == identifier) return true;
    }
    return false;
}

bool TableView::addTableColumn(const Column& column) {
    if (column.identifier.empty() || hasColumn(column.identifier)) return false;
    m_columns.push_back(column);
    setNeedsDisplay();
    return true;
}

void TableView::setDataSource(TableDataSource* source) {
    m_source = source;
    reloadData();
}

void TableView::reloadData() {
    abortEditing();
    m_rows = m_source ? std::max(0, m_source->numberOfRows(*this)) : 0;
    if (m_selected >= m_rows) m_selected = -1;
    setNeedsDisplay();
}

std::string TableView::valueAt(const std::string& column, int row) const {
    if (!m_source || row < 0 || row >= m_rows || !hasColumn(column)) return std::string();
    return m_source->valueFor(*this, column, row);
}

bool TableView::selectRow(int row) {
    if (!acceptsUserInput() || row < 0 || row >= m_rows) return false;
    m_selected = row;
    setNeedsDisplay();
    sendAction();
    return true;
}

void TableView::deselectAll() {
    m_selected = -1;
    setNeedsDisplay();
}

bool TableView::doubleClickRow(int row) {
    if (!selectRow(row)) return false;
    if (m_doubleAction) m_doubleAction(*this);
    return true;
}

bool TableView::editColumn(const std::string& column, int row) {
    if (!acceptsUserInput() || row < 0 || row >= m_rows || !hasColumn(column)) return false;
    if (m_delegate && !m_delegate->shouldEdit(*this, column, row)) return false;
    commitEditing();
    m_editText = valueAt(column, row);
    m_editColumn = column;
    m_editRow = row;
    m_editing = true;
    takeFocus();
    setNeedsDisplay();
    return true;
}

void TableView::setEditingText(const std::string& text) {
    if (m_editing) m_editText = text;
}

bool TableView::commitEditing() {
    if (!m_editing) return false;
    m_editing = false;  // before the data source runs: it may reload
    const std::string text = m_editText;
    if (m_source) m_source->setValue(*this, text, m_editColumn, m_editRow);
    m_editText.clear();
    setNeedsDisplay();
    return true;
}

void TableView::abortEditing() {
    m_editing = false;
    m_editText.clear();
    setNeedsDisplay();
}

std::string TableView::displayText() const {
    std::string text;
    for (const auto& column : m_columns) text += (text.empty() ? "" : " | ") + column.title;
    return text;
}

}  // namespace ZeltoPlatform
