// A text field: one string or attributed string drawn in a view, with its flags, colours and font.
#pragma once

#include <string>

#include "platform/AttributedText.h"
#include "platform/TextControl.h"

namespace ZeltoPlatform {

/// A field showing one line of text, which the user types into when it is editable (labels are
/// fields that are not). Its coordinates grow downward from the top. The text is drawn from the
/// top-left of the bounds inset by kTextInset on the left and right (and by the bezel when
/// bezeled), over the background colour (clear by default: nothing painted) and inside a light
/// grey bezel line when bezeled; a hidden field draws nothing.
class TextField : public TextControl {
public:
    /// Left and right inset of the text, in points.
    static constexpr double kTextInset = 2;
    /// Width of the bezel line, in points.
    static constexpr double kBezelWidth = 1;

    explicit TextField(const Rect& frame = Rect());

    bool isFlipped() const override { return true; }

    /// The text (UTF-8).
    std::string stringValue() const { return m_value.string(); }
    /// A plain value: drawn in the field's font, text colour and alignment, and restyled when
    /// they change.
    void setStringValue(const std::string& text);
    const AttributedText& attributedStringValue() const { return m_value; }
    /// An attributed value keeps its own attributes whatever the field's font or colour.
    void setAttributedStringValue(const AttributedText& text);

    // TextControl
    std::string text() const override { return stringValue(); }
    bool isMultiline() const override { return false; }

    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool isBezeled() const { return m_bezeled; }
    void setBezeled(bool bezeled);
    const Color& backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);
    const Font& font() const { return m_attributes.font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_attributes.foreground; }
    void setTextColor(const Color& color);
    TextAlignment alignment() const { return m_attributes.alignment; }
    void setAlignment(TextAlignment alignment);

    /// Resizes the field to its text as the shared measurer measures it (kLargeBox), plus the
    /// insets; the origin stays.
    void sizeToFit();
    /// Where the text is drawn, in the field's coordinates.
    Rect textRect() const;

    void draw(Canvas& canvas, const Rect& dirtyRect) override;

protected:
    void replaceText(const std::string& text) override { setStringValue(text); }

private:
    void restyle();
    double horizontalInset() const { return kTextInset + (m_bezeled ? kBezelWidth : 0); }

    AttributedText m_value;
    bool m_plain = true;
    TextAttributes m_attributes;
    bool m_selectable = true;
    bool m_bezeled = true;
    Color m_background = Color::clear();
};

}  // namespace ZeltoPlatform
