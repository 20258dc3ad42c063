// The tooltip next to the caret: a yellow, non-activating panel holding one text field.
#pragma once

#include <string>

#include "platform/Geometry.h"
#include "platform/WindowController.h"

namespace ZeltoPlatform {
class TextField;
}

class OVToolTipWindowController : public ZeltoPlatform::WindowController {
public:
    /// Font size of the tooltip text, in points.
    static constexpr double kFontSize = 14;

    /// An empty non-activating panel one level above the shielding window, with a shadow; its
    /// content holds the field: not editable, selectable or bezeled, yellow, system font at 14.
    OVToolTipWindowController();

    /// Sets the text (UTF-8), sizes the field to it and the panel to the field. The panel's
    /// bottom-left corner goes to the screen point, or with fromTopLeft its top-left corner.
    void setToolTipText(const std::string& text, ZeltoPlatform::Point origin, bool fromTopLeft);

    ZeltoPlatform::TextField* textField() const { return m_textField; }

private:
    ZeltoPlatform::TextField* m_textField;  // owned by the panel's content view
};
