// A push button and a check box: pressing calls the action; a check box flips its state first.
#pragma once

#include "platform/Control.h"

namespace ZeltoPlatform {

/// A push button.
class Button : public Control {
public:
    explicit Button(const Rect& frame = Rect(), const std::string& title = std::string()) : Control(frame, title) {}

    /// What a user's press does: nothing when the button is disabled or hidden; otherwise the
    /// button's own change (none for a push button), then the action. True when it acted.
    bool performClick();
    void mouseUp(const MouseEvent& event) override { performClick(); }

protected:
    virtual void clicked() {}
};

/// A check box: state 0 (off) or 1 (on).
class CheckBox : public Button {
public:
    explicit CheckBox(const Rect& frame = Rect(), const std::string& title = std::string()) : Button(frame, title) {}

    int state() const { return m_state; }
    /// Any value other than 0 is taken as 1. Calls no action.
    void setState(int state);

protected:
    void clicked() override { setState(m_state == 0 ? 1 : 0); }
    std::string displayText() const override { return (m_state ? "[x] " : "[ ] ") + title(); }

private:
    int m_state = 0;
};

}  // namespace ZeltoPlatform
