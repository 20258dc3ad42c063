// A text view: several lines of text in the system font, shown and, when editable, typed into.
#pragma once

#include <string>
#include <vector>

#include "platform/TextControl.h"

namespace ZeltoPlatform {

/// A text view. Its text (UTF-8) may hold line feeds; it is drawn in the system font of 13
/// points, wrapped at the view's width.
class TextView : public TextControl {
public:
    explicit TextView(const Rect& frame = Rect()) : TextControl(frame) {}

    const std::string& string() const { return m_text; }
    /// Sets the text; calls no action.
    void setString(const std::string& text);

    // TextControl
    std::string text() const override { return m_text; }
    bool isMultiline() const override { return true; }

protected:
    std::string displayText() const override { return m_text; }
    void replaceText(const std::string& text) override { setString(text); }

private:
    std::string m_text;
};

}  // namespace ZeltoPlatform
