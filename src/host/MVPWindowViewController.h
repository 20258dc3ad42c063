// The Window pane of the preferences: the candidate window's font size, direction, Up and Down keys and selection keys.
#pragma once

#include <string>
#include <vector>

#include "host/MVPBaseViewController.h"

namespace ZeltoPlatform {
class PopUpButton;
}

/// The candidate-window pane.
class MVPWindowViewController : public MVPBaseViewController {
public:
    static const char* const kLayoutName;  // "MVPWindowView"
    /// The font sizes offered, in points.
    static constexpr int kSmallestFontSize = 12;
    static constexpr int kLargestFontSize = 72;
    /// The selection key sets offered, the default first.
    static const std::vector<std::string>& selectionKeySets();

    MVPWindowViewController() : MVPBaseViewController(kLayoutName) {}

    void loadPreferences(MVPConfigHandler* handler) override;

    ZeltoPlatform::PopUpButton* _fieldCandidateFontSize = nullptr;
    ZeltoPlatform::RadioGroup* _fieldCandidateMode = nullptr;
    ZeltoPlatform::RadioGroup* _fieldCandidateUpdownKey = nullptr;
    ZeltoPlatform::PopUpButton* _fieldCandidateSelectKeys = nullptr;
};
