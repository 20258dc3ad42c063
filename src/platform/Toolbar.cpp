// A window's toolbar.
#include "platform/Toolbar.h"

#include <algorithm>

namespace ZeltoPlatform {

// Finds items by a linear scan over unique identifiers. The selectable list and the selection hold
// identifiers, not pointers into m_items, so appending an item cannot leave them dangling. Items
// have to be added before they can be made selectable, and made selectable before they can be
// selected.
const Toolbar::Item* Toolbar::find(const std::string& identifier) const {
    for (const auto& item : m_items) {
        if (item.identifier == identifier) return &item;
    }
    return nullptr;
}

bool Toolbar::addItem(const std::string& identifier, const std::string& label, Action action) {
    if (identifier.empty() || find(identifier)) return false;
    m_items.push_back(Item{identifier, label, std::move(action)});
    return true;
}

void Toolbar::setSelectableItemIdentifiers(const std::vector<std::string>& identifiers) {
    m_selectable.clear();
    for (const auto& id : identifiers) {
        if (find(id) && std::find(m_selectable.begin(), m_selectable.end(), id) == m_selectable.end()) {
            m_selectable.push_back(id);
        }
    }
    // A selection missing from the new list is dropped, so m_selected stays either empty or
    // selectable.
    if (std::find(m_selectable.begin(), m_selectable.end(), m_selected) == m_selectable.end()) m_selected.clear();
}

bool Toolbar::setSelectedItemIdentifier(const std::string& identifier) {
    if (std::find(m_selectable.begin(), m_selectable.end(), identifier) == m_selectable.end()) return false;
    m_selected = identifier;
    return true;
}

bool Toolbar::clickItem(const std::string& identifier) {
    const Item* item = find(identifier);
    if (!item) return false;
    // The result is ignored: an unselectable item still runs its action.
    setSelectedItemIdentifier(identifier);
    Action action = item->action;  // the action may change the toolbar
    if (action) action(identifier);
    return true;
}

}  // namespace ZeltoPlatform
