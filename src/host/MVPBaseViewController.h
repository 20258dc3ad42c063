// Base of the preferences panes: a view controller that shows and stores settings through the handler.
#pragma once

#include <string>

#include "platform/ViewController.h"

class MVPConfigHandler;

namespace ZeltoPlatform {
class CheckBox;
class RadioGroup;
}  // namespace ZeltoPlatform

/// A preferences pane. Its view comes from the layout named at construction; loadPreferences
/// keeps the handler (owned by the window controller, which outlives its panes) and, in a
/// subclass, sets every control from it and makes every change store at once.
class MVPBaseViewController : public ZeltoPlatform::ViewController {
public:
    using Getter = int (MVPConfigHandler::*)();
    using Setter = void (MVPConfigHandler::*)(int);

    explicit MVPBaseViewController(std::string layoutName) : ViewController(std::move(layoutName)) {}

    /// Keeps the handler; does nothing else here.
    virtual void loadPreferences(MVPConfigHandler* handler) { m_config = handler; }
    MVPConfigHandler* configHandler() const { return m_config; }

protected:
    /// Selects the cell tagged with the stored value; choosing a cell stores its tag. A null
    /// group is skipped (a layout without it).
    void bindRadioGroup(ZeltoPlatform::RadioGroup* group, Getter get, Setter set);
    /// Shows the stored value as the box's state; a click stores the state (1 or 0).
    void bindCheckBox(ZeltoPlatform::CheckBox* box, Getter get, Setter set);

private:
    MVPConfigHandler* m_config = nullptr;
};
