// The input menu an input controller hands the system: items with actions, and separators.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ZeltoPlatform {

struct MenuItem;

/// What a menu action receives: the chosen item under kMenuItemKey.
using MenuActionInfo = std::map<std::string, MenuItem>;
using MenuAction = std::function<void(const MenuActionInfo&)>;

/// The key under which the chosen item reaches its action.
extern const char* const kMenuItemKey;  // "IMKCommandMenuItem"

/// One entry of a menu.
struct MenuItem {
    std::string title;                ///< UTF-8
    std::string keyEquivalent;        ///< "" for none
    std::uint64_t modifierMask = 0;   ///< modifier bits of the key equivalent
    MenuAction action;                ///< empty: choosing the item does nothing
    std::string representedObject;    ///< e.g. an input-method identifier
    bool checked = false;
    bool separator = false;

    static MenuItem separatorItem();
};

/// Items top to bottom.
class Menu {
public:
    /// Appends an item; returns it for further setting.
    MenuItem& addItem(const std::string& title, MenuAction action = MenuAction(), const std::string& keyEquivalent = "",
                      std::uint64_t modifierMask = 0);
    void addSeparator() { m_items.push_back(MenuItem::separatorItem()); }
    const std::vector<MenuItem>& items() const { return m_items; }
    std::vector<MenuItem>& items() { return m_items; }

private:
    std::vector<MenuItem> m_items;
};

}  // namespace ZeltoPlatform
