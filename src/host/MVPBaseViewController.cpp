// Base of the preferences panes.
#include "host/MVPBaseViewController.h"

#include "host/MVPConfigHandler.h"
#include "platform/Button.h"
#include "platform/RadioGroup.h"

using ZeltoPlatform::CheckBox;
using ZeltoPlatform::Control;
using ZeltoPlatform::RadioGroup;

// Needs loadPreferences first, since without a handler nothing is bound. The value is shown before
// the action is attached, so showing it cannot run the new action.
void MVPBaseViewController::bindRadioGroup(RadioGroup* group, Getter get, Setter set) {
    if (group == nullptr || m_config == nullptr) return;
    group->selectCellWithTag((m_config->*get)());
    group->setAction([config = m_config, set](Control& sender) {
        (config->*set)(static_cast<RadioGroup&>(sender).selectedTag());
    });
}

void MVPBaseViewController::bindCheckBox(CheckBox* box, Getter get, Setter set) {
    if (box == nullptr || m_config == nullptr) return;
    box->setState((m_config->*get)());
    // The handler and setter are captured by value because the action runs long after this call
    // has returned.
    box->setAction([config = m_config, set](Control& sender) { (config->*set)(static_cast<CheckBox&>(sender).state()); });
}
