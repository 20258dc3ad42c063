// A window's toolbar: items by identifier, some selectable, one selected, an action per item.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/LayoutRegistry.h"

namespace ZeltoPlatform {

/// A toolbar.
class Toolbar : public LayoutObject {
public:
    using Action = std::function<void(const std::string& identifier)>;
    struct Item {
        std::string identifier;
        std::string label;
        Action action;
    };

    /// Appends an item; false, changing nothing, for an empty or repeated identifier.
    bool addItem(const std::string& identifier, const std::string& label, Action action);
    const std::vector<Item>& items() const { return m_items; }
    /// The items that stay selected once clicked, in order. Unknown identifiers are left out.
    void setSelectableItemIdentifiers(const std::vector<std::string>& identifiers);
    const std::vector<std::string>& selectableItemIdentifiers() const { return m_selectable; }

    /// Marks the item selected without calling its action; false, leaving the selection, when the
    /// identifier is not a selectable item.
    bool setSelectedItemIdentifier(const std::string& identifier);
    /// Empty when none is selected.
    const std::string& selectedItemIdentifier() const { return m_selected; }

    /// What a user's click does: selects the item when it is selectable, then calls its action.
    /// False for an unknown identifier.
    bool clickItem(const std::string& identifier);

private:
    const Item* find(const std::string& identifier) const;

    std::vector<Item> m_items;
    std::vector<std::string> m_selectable;
    std::string m_selected;
};

}  // namespace ZeltoPlatform
