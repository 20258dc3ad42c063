// A group of radio cells.
#include "platform/RadioGroup.h"

namespace ZeltoPlatform {

// Keeps the selection as an index into the cells, starting at -1 and moving to 0 with the first
// cell. Code selects by tag silently, while a user's choice passes through chooseCell, which also
// sends the action.
void RadioGroup::addCell(const std::string& title, int tag) {
    m_cells.push_back(Cell{title, tag});
    if (m_selected < 0) m_selected = 0;
    setNeedsDisplay();
}

bool RadioGroup::selectCellWithTag(int tag) {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].tag == tag) {
            m_selected = static_cast<int>(i);
            setNeedsDisplay();
            return true;
        }
    }
    return false;
}

int RadioGroup::selectedTag() const {
    // A cell may itself be tagged -1; selectedIndex() tells that apart from an empty group.
    return m_selected < 0 ? -1 : m_cells[static_cast<std::size_t>(m_selected)].tag;
}

bool RadioGroup::chooseCell(int index) {
    if (!acceptsUserInput() || index < 0 || index >= static_cast<int>(m_cells.size())) return false;
    m_selected = index;
    setNeedsDisplay();
    // Sent after the selection is stored, so the handler reads the new one. Choosing the already
    // selected cell sends it again.
    sendAction();
    return true;
}

bool RadioGroup::chooseCellWithTag(int tag) {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].tag == tag) return chooseCell(static_cast<int>(i));
    }
    return false;
}

std::string RadioGroup::displayText() const {
    std::string text;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (!text.empty()) text += "  ";
        text += (static_cast<int>(i) == m_selected ? "(o) " : "( ) ") + m_cells[i].title;
    }
    return text;
}

}  // namespace ZeltoPlatform
