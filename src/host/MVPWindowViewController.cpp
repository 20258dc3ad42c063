// The Window pane of the preferences.
#include "host/MVPWindowViewController.h"

#include <cstdlib>

#include "host/MVPConfigHandler.h"
#include "platform/PopUpButton.h"
#include "platform/RadioGroup.h"

using ZeltoPlatform::Control;
using ZeltoPlatform::PopUpButton;

// Fills the candidate-window pane from the handler and writes each choice back as it is made. The
// radio groups use the base class's binding. The two pop-up buttons are matched by item title, so
// they carry their own actions, which read the selected title back.
const char* const MVPWindowViewController::kLayoutName = "MVPWindowView";

const std::vector<std::string>& MVPWindowViewController::selectionKeySets() {
    // Built on the first call and shared by all later ones, so the returned reference stays valid
    // until the program ends.
    static const std::vector<std::string> sets = {MVPConfigHandler::kDefaultSelectKeys, "asdfghjkl", "12345678",
                                                  "asdfghjk"};
    return sets;
}

void MVPWindowViewController::loadPreferences(MVPConfigHandler* handler) {
    MVPBaseViewController::loadPreferences(handler);
    view();
    if (handler == nullptr) return;
    if (_fieldCandidateFontSize) {
        _fieldCandidateFontSize->selectItemWithTitle(std::to_string(handler->candidateFontSize()));
        // Captures the bare handler pointer, so the handler must outlive this action. The size
        // travels as text: 18 selects the item "18", and atoi turns that title back into 18, so
        // titles have to begin with the number.
        _fieldCandidateFontSize->setAction([handler](Control& sender) {
            handler->setCandidateFontSize(std::atoi(static_cast<PopUpButton&>(sender).titleOfSelectedItem().c_str()));
        });
    }
    bindRadioGroup(_fieldCandidateMode, &MVPConfigHandler::isVerticalMode, &MVPConfigHandler::setIsVerticalMode);
    bindRadioGroup(_fieldCandidateUpdownKey, &MVPConfigHandler::isCandidateUpdownKey,
                   &MVPConfigHandler::setIsCandidateUpdownKey);
    if (_fieldCandidateSelectKeys) {
        _fieldCandidateSelectKeys->selectItemWithTitle(handler->candidateSelectKey());
        _fieldCandidateSelectKeys->setAction([handler](Control& sender) {
            handler->setCandidateSelectKey(static_cast<PopUpButton&>(sender).titleOfSelectedItem());
        });
    }
}
