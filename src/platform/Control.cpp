// Base of the controls.
#include "platform/Control.h"

#include <algorithm>

#include "platform/Font.h"

namespace ZeltoPlatform {

// Holds a control's state, draws its frame and text, and tracks which control has the focus. The
// visible setters store the value and ask for a redraw without calling the action, which runs
// through sendAction. Focus is one pointer shared by the whole process, so destruction has to
// clear it.
Control::Control(const Rect& frame, const std::string& title) : View(frame), m_title(title) {
    m_attributes.font = FontSystem::shared().systemFont(FontSystem::kSystemFontSize);
}

namespace {
Control*& focused() {
    static Control* control = nullptr;
    return control;
}
}  // namespace

Control::~Control() {
    // Otherwise the next takeFocus() would call resignFocus() on a destroyed control.
    if (focused() == this) focused() = nullptr;
}

void Control::takeFocus() {
    Control* previous = focused();
    if (previous == this) return;
    // The pointer moves before the old owner is told, so hasFocus() is already false inside its
    // resignFocus().
    focused() = this;
    if (previous) previous->resignFocus();
}

bool Control::hasFocus() const { return focused() == this; }

void Control::setTitle(const std::string& title) {
    m_title = title;
    setNeedsDisplay();
}

void Control::setEnabled(bool enabled) {
    m_enabled = enabled;
    setNeedsDisplay();
}

void Control::setHidden(bool hidden) {
    m_hidden = hidden;
    setNeedsDisplay();
}

void Control::setAlphaValue(double alpha) {
    m_alpha = std::clamp(alpha, 0.0, 1.0);
    setNeedsDisplay();
}

void Control::sendAction() {
    if (m_action) m_action(*this);
}

void Control::draw(Canvas& canvas, const Rect& dirtyRect) {
    if (m_hidden || m_alpha <= 0) return;
    Color frameColor = m_enabled ? Color::text() : Color::lightGray();
    frameColor.alpha *= m_alpha;
    canvas.strokeRect(bounds(), frameColor, 1);
    const std::string text = displayText();
    if (text.empty()) return;
    TextAttributes attributes = m_attributes;
    attributes.foreground = frameColor;
    canvas.drawText(AttributedText(text, attributes), bounds());
}

// Searches depth first, a view before its subviews, so the first match in tree order wins.
static Control* findIn(View& view, const std::string& name, bool byOutlet) {
    if (auto* control = dynamic_cast<Control*>(&view)) {
        if (byOutlet ? control->outletName() == name : control->title() == name) return control;
    }
    for (const auto& sub : view.subviews()) {
        if (Control* found = findIn(*sub, name, byOutlet)) return found;
    }
    return nullptr;
}

Control* findControl(View& root, const std::string& name) {
    // An empty name would match the first control that has no outlet name.
    if (name.empty()) return nullptr;
    // The whole tree is searched by outlet name before titles count, so a deep outlet beats a
    // shallow title.
    if (Control* control = findIn(root, name, true)) return control;
    return findIn(root, name, false);
}

}  // namespace ZeltoPlatform
