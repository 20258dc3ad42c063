// The removal sheet: its layout in code and its two buttons.
#include "host/RemoveCINWindowController.h"

#include <memory>

#include "host/IMTableController.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/LayoutRegistry.h"
#include "platform/PopUpButton.h"
#include "platform/Sheets.h"
#include "platform/View.h"
#include "platform/Window.h"

using namespace ZeltoPlatform;

namespace {

// Builds the small sheet in which the user picks a custom input table to remove, and reports the
// choice through the code the sheet ends with. The builder makes the window and its controls,
// connects both buttons to the owner and gives the owner its window and pop-up. awakeFromNib()
// needs that pop-up to fill in the table names, and the button actions need the window to end the
// sheet. No table is removed here.
bool buildRemoveSheet(LayoutLoad& load) {
    auto* owner = load.ownerAs<RemoveCINWindowController>();
    if (owner == nullptr) return false;
    const Rect content(0, 0, 320, 110);
    auto* window = load.make<Window>(content);
    window->setTitle(Bundle::main().localizedString("Remove"));
    window->setContentView(std::make_unique<View>(content));
    View* root = window->contentView();
    auto* popUp = static_cast<PopUpButton*>(root->addSubview(std::make_unique<PopUpButton>(Rect(20, 20, 280, 26))));
    popUp->setOutletName("buttonCustomIM");
    auto remove = std::make_unique<Button>(Rect(210, 66, 90, 28), Bundle::main().localizedString("Remove"));
    remove->setOutletName("removeButton");
    // The action holds a plain pointer, so the owner must outlive the button.
    remove->setAction([owner](Control&) { owner->removeButtonAction(); });
    auto cancel = std::make_unique<Button>(Rect(110, 66, 90, 28), Bundle::main().localizedString("Cancel"));
    cancel->setOutletName("cancelButton");
    cancel->setAction([owner](Control&) { owner->cancelButtonAction(); });
    // The buttons are handed over last, after their set-up, because the local pointers are empty
    // once moved.
    root->addSubview(std::move(remove));
    root->addSubview(std::move(cancel));
    owner->setWindowOutlet(window);
    owner->setButtonCustomIM(popUp);
    return true;
}

}  // namespace

void RemoveCINWindowController::registerLayout() { LayoutRegistry::shared().add(kLayoutName, buildRemoveSheet); }

void RemoveCINWindowController::awakeFromNib() {
    if (!m_buttonCustomIM) return;
    // Emptied first, so filling the list again does not show names twice.
    m_buttonCustomIM->removeAllItems();
    IMTableController tables(IMTableController::imTablePath(), true);
    m_buttonCustomIM->addItemsWithTitles(tables.selectCustomTable());
}

void RemoveCINWindowController::removeButtonAction() {
    // With no pop-up or no selected title, Remove ends the sheet with the same code as Cancel, so
    // a continue code means a table was chosen.
    const bool chosen = m_buttonCustomIM && !m_buttonCustomIM->titleOfSelectedItem().empty();
    Sheets::end(window(), chosen ? kModalResponseContinue : kModalResponseAbort);
}

void RemoveCINWindowController::cancelButtonAction() { Sheets::end(window(), kModalResponseAbort); }
