// The General pane of the preferences.
#include "host/MVPGeneralViewController.h"

#include "host/MVPConfigHandler.h"
#include "platform/Button.h"
#include "platform/RadioGroup.h"

// Ties the pane's controls to settings, one getter and setter pair of the handler for each.
// loadPreferences lists the radio groups and the check boxes in two tables and passes every row to
// the base class's bind methods, so another setting of either kind needs only another row. The
// phrase-mode box has no setting behind it and is simply checked.
const char* const MVPGeneralViewController::kLayoutName = "MVPGeneralView";

void MVPGeneralViewController::loadPreferences(MVPConfigHandler* handler) {
    MVPBaseViewController::loadPreferences(handler);
    // Called for its effect, the result being dropped: the tables below copy the outlet pointers
    // as they stand at that moment, so the layout must have set them first.
    view();
    using H = MVPConfigHandler;
    const struct {
        ZeltoPlatform::RadioGroup* group;
        Getter get;
        Setter set;
    } radios[] = {
        {_fieldSwitchingAlphanumericModeByCapsLock, &H::isSwitchingAlphanumericModeByCapsLock,
         &H::setIsSwitchingAlphanumericModeByCapsLock},
        {_fieldNotifyAlphanumericMode, &H::isNotifyAlphanumericMode, &H::setIsNotifyAlphanumericMode},
        {_fieldSpaceKeyFunc, &H::spaceBehavior, &H::setSpaceBehavior},
        {_fieldShowCandidateBeforeCurrentCursor, &H::isShowCandidateBeforeCurrentCursor,
         &H::setIsShowCandidateBeforeCurrentCursor},
    };
    for (const auto& radio : radios) bindRadioGroup(radio.group, radio.get, radio.set);
    const struct {
        ZeltoPlatform::CheckBox* box;
        Getter get;
        Setter set;
    } boxes[] = {
        {_fieldClearOnError, &H::isClearOnError, &H::setIsClearOnError},
        {_fieldWarningBeep, &H::isWarningBeep, &H::setIsWarningBeep},
        {_fieldSubSeqMode, &H::isSubSeqMode, &H::setIsSubSeqMode},
        {_fieldAcronymMode, &H::isAcronymMode, &H::setIsAcronymMode},
        {_fieldAlphanumericModeUsingSearchTyping, &H::isAlphanumericModeUsingSearchTyping,
         &H::setIsAlphanumericModeUsingSearchTyping},
    };
    for (const auto& box : boxes) bindCheckBox(box.box, box.get, box.set);
    // Phrase templates are always on; the box only shows it.
    if (_fieldPhraseMode) _fieldPhraseMode->setState(1);
}
