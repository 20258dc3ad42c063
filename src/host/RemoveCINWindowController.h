// The removal sheet of the custom-table manager: a pop-up of the installed custom tables.
#pragma once

#include "platform/WindowController.h"

namespace ZeltoPlatform {
class PopUpButton;
}

class RemoveCINWindowController : public ZeltoPlatform::WindowController {
public:
    static constexpr const char* kLayoutName = "RemoveCIN";
    /// Registers the layout "RemoveCIN": the pop-up buttonCustomIM and the Remove and Cancel buttons.
    static void registerLayout();

    /// Fills the pop-up with the names CustomIMTable of the installed imtables.db lists.
    void awakeFromNib() override;
    /// Ends the sheet with -1002 (continue) when an item with a title is selected, else -1001.
    void removeButtonAction();
    /// Ends the sheet with -1001 (abort).
    void cancelButtonAction();

    ZeltoPlatform::PopUpButton* buttonCustomIM() const { return m_buttonCustomIM; }
    void setButtonCustomIM(ZeltoPlatform::PopUpButton* button) { m_buttonCustomIM = button; }

private:
    ZeltoPlatform::PopUpButton* m_buttonCustomIM = nullptr;
};
