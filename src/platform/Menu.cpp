// Menu items and separators.
#include "platform/Menu.h"

namespace ZeltoPlatform {

// Builds menu entries, either plain separators or items filled from addItem's arguments and
// appended to the menu's vector.
const char* const kMenuItemKey = "IMKCommandMenuItem";

MenuItem MenuItem::separatorItem() {
    MenuItem item;
    item.separator = true;
    return item;
}

MenuItem& Menu::addItem(const std::string& title, MenuAction action, const std::string& keyEquivalent,
                        std::uint64_t modifierMask) {
    MenuItem item;
    item.title = title;
    item.action = std::move(action);
    item.keyEquivalent = keyEquivalent;
    item.modifierMask = modifierMask;
    m_items.push_back(std::move(item));
    // The reference points into the vector, so a later addItem or addSeparator may invalidate it;
    // finish setting the item first.
    return m_items.back();
}

}  // namespace ZeltoPlatform
