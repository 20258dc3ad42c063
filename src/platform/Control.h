// Base of the controls: a view with a title, a tag, an outlet name, enabled and hidden states and one action.
#pragma once

#include <functional>
#include <string>

#include "platform/AttributedText.h"
#include "platform/View.h"

namespace ZeltoPlatform {

/// A control. Its action is called when the user changes it (never by the setters), so code that
/// sets a control from stored values does not store them again.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    explicit Control(const Rect& frame = Rect(), const std::string& title = std::string());
    ~Control() override;

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    /// The name the layout gave the control (its outlet), used to find it by name.
    const std::string& outletName() const { return m_outletName; }
    void setOutletName(const std::string& name) { m_outletName = name; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    /// 0 (transparent) to 1; values outside are clamped.
    double alphaValue() const { return m_alpha; }
    void setAlphaValue(double alpha);

    void setAction(Action action) { m_action = std::move(action); }
    /// Whether the user can act on it now: enabled and not hidden.
    bool acceptsUserInput() const { return m_enabled && !m_hidden; }
    /// Calls the action, if any.
    void sendAction();

    /// Makes this the control the user types into; the control that had the focus is told first.
    void takeFocus();
    bool hasFocus() const;

    /// Draws a plain frame and the title; hidden controls draw nothing.
    void draw(Canvas& canvas, const Rect& dirtyRect) override;

protected:
    /// Called when another control takes the focus; does nothing by default.
    virtual void resignFocus() {}
    /// The title's attributes: the system font, 13 points.
    const TextAttributes& textAttributes() const { return m_attributes; }
    /// What a control shows as its text; the title by default.
    virtual std::string displayText() const { return m_title; }

private:
    std::string m_title;
    std::string m_outletName;
    int m_tag = 0;
    bool m_enabled = true;
    bool m_hidden = false;
    double m_alpha = 1;
    Action m_action;
    TextAttributes m_attributes;
};

/// The control of a view tree whose outlet name, or else title, is name; null when none is.
Control* findControl(View& root, const std::string& name);

}  // namespace ZeltoPlatform
