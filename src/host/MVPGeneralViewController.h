// The General pane of the preferences: alphanumeric mode, Space, candidates at the cursor, typing errors, the modes.
#pragma once

#include "host/MVPBaseViewController.h"

/// The General pane. Outlets (set by its layout) carry the names the layout gives the controls.
class MVPGeneralViewController : public MVPBaseViewController {
public:
    static const char* const kLayoutName;  // "MVPGeneralView"

    MVPGeneralViewController() : MVPBaseViewController(kLayoutName) {}

    /// Sets every control from the handler; the phrase-mode box is checked every time.
    void loadPreferences(MVPConfigHandler* handler) override;

    ZeltoPlatform::RadioGroup* _fieldSwitchingAlphanumericModeByCapsLock = nullptr;
    ZeltoPlatform::RadioGroup* _fieldNotifyAlphanumericMode = nullptr;
    ZeltoPlatform::RadioGroup* _fieldSpaceKeyFunc = nullptr;
    ZeltoPlatform::RadioGroup* _fieldShowCandidateBeforeCurrentCursor = nullptr;
    ZeltoPlatform::CheckBox* _fieldClearOnError = nullptr;
    ZeltoPlatform::CheckBox* _fieldWarningBeep = nullptr;
    ZeltoPlatform::CheckBox* _fieldSubSeqMode = nullptr;
    ZeltoPlatform::CheckBox* _fieldAcronymMode = nullptr;
    ZeltoPlatform::CheckBox* _fieldAlphanumericModeUsingSearchTyping = nullptr;
    ZeltoPlatform::CheckBox* _fieldPhraseMode = nullptr;
};
