// A pop-up button.
#include "platform/PopUpButton.h"

namespace ZeltoPlatform {

// Keeps a list of distinct titles and the index of the selected one, -1 for none. Changes go
// through title lookup and then ask for a redraw; only chooseItemWithTitle also sends the action.
int PopUpButton::indexOf(const std::string& title) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == title) return static_cast<int>(i);
    }
    return -1;
}

void PopUpButton::addItemWithTitle(const std::string& title) {
    // The selection is remembered by title because erasing shifts indexes: with A, B and B
    // selected, adding A again gives B, A and moves the selection from 1 to 0.
    const std::string selected = titleOfSelectedItem();
    const int existing = indexOf(title);
    if (existing >= 0) m_items.erase(m_items.begin() + existing);
    m_items.push_back(title);
    m_selected = selected.empty() ? 0 : indexOf(selected);
    setNeedsDisplay();
}

void PopUpButton::addItemsWithTitles(const std::vector<std::string>& titles) {
    for (const auto& title : titles) addItemWithTitle(title);
}

void PopUpButton::removeAllItems() {
    m_items.clear();
    m_selected = -1;
    setNeedsDisplay();
}

bool PopUpButton::selectItemWithTitle(const std::string& title) {
    m_selected = indexOf(title);
    setNeedsDisplay();
    return m_selected >= 0;
}

std::string PopUpButton::titleOfSelectedItem() const {
    return m_selected < 0 ? std::string() : m_items[static_cast<std::size_t>(m_selected)];
}

bool PopUpButton::chooseItemWithTitle(const std::string& title) {
    const int index = indexOf(title);
    if (!acceptsUserInput() || index < 0) return false;
    m_selected = index;
    setNeedsDisplay();
    // Sent last, so the action's receiver already reads the new selection.
    sendAction();
    return true;
}

}  // namespace ZeltoPlatform
