// The tooltip next to the caret: a yellow, non-activating panel holding one text field.
#include "host/OVToolTipWindowController.h"

#include <memory>

#include "platform/Font.h"
#include "platform/TextField.h"

using namespace ZeltoPlatform;

// Builds the caret tooltip once and reuses it: the panel's content view owns the text field, and
// the raw pointer kept here lets setToolTipText change the text and refit the panel around it.
OVToolTipWindowController::OVToolTipWindowController() {
    auto panel = std::make_unique<Panel>(Rect(), kWindowBorderless | kWindowNonactivatingPanel);
    panel->setLevel(WindowLevel::kShielding + 1);
    panel->setHasShadow(true);
    auto field = std::make_unique<TextField>(Rect());
    field->setEditable(false);
    field->setSelectable(false);
    field->setBezeled(false);
    field->setBackgroundColor(Color::yellow());
    field->setFont(FontSystem::shared().systemFont(kFontSize));
    m_textField = static_cast<TextField*>(panel->contentView()->addSubview(std::move(field)));
    setWindow(std::move(panel));
}

void OVToolTipWindowController::setToolTipText(const std::string& text, Point origin, bool fromTopLeft) {
    m_textField->setStringValue(text);
    m_textField->sizeToFit();
    const Size size = m_textField->frame().size;
    m_textField->setFrameOrigin(Point{});
    // Screen y grows upwards, so a top-left anchor is lowered by the height: origin.y 500 with a
    // field 20 high puts the bottom edge at 480.
    const double y = fromTopLeft ? origin.y - size.height : origin.y;
    window()->setFrame(Rect(Point{origin.x, y}, size), true);
}
