// A pop-up button: a list of item titles, one of them selected.
#pragma once

#include <vector>

#include "platform/Control.h"

namespace ZeltoPlatform {

/// A pop-up button.
class PopUpButton : public Control {
public:
    explicit PopUpButton(const Rect& frame = Rect()) : Control(frame) {}

    /// Appends an item; the first item added becomes the selected one. A title already present is
    /// moved to the end, as titles name the items.
    void addItemWithTitle(const std::string& title);
    void addItemsWithTitles(const std::vector<std::string>& titles);
    void removeAllItems();
    const std::vector<std::string>& itemTitles() const { return m_items; }

    /// Selects the item with the title; false, with no item selected, when none has it.
    bool selectItemWithTitle(const std::string& title);
    /// -1 when no item is selected.
    int indexOfSelectedItem() const { return m_selected; }
    /// The selected item's title; empty when none is selected.
    std::string titleOfSelectedItem() const;

    /// What a user's choice does: selects the item and calls the action. False, changing nothing,
    /// for a title not in the list or a disabled or hidden pop-up.
    bool chooseItemWithTitle(const std::string& title);

protected:
    std::string displayText() const override { return titleOfSelectedItem(); }

private:
    int indexOf(const std::string& title) const;

    std::vector<std::string> m_items;
    int m_selected = -1;
};

}  // namespace ZeltoPlatform
