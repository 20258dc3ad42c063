// A text field: one string or attributed string drawn in a view, with its flags, colours and font.
#include "platform/TextField.h"

#include "platform/Font.h"
#include "platform/TextMeasurer.h"

namespace ZeltoPlatform {

// Holds one attributed value beside the field's own attributes and draws it over a background,
// with an optional bezel. While the value is plain, a new font, colour or alignment rebuilds it
// from its string; an attributed value is left as it was given. sizeToFit() and textRect() apply
// the same insets, so a fitted frame leaves the text its measured size.
TextField::TextField(const Rect& frame) : TextControl(frame) {
    m_attributes.font = FontSystem::shared().systemFont(FontSystem::kSystemFontSize);
}

void TextField::restyle() {
    // The callers have already changed m_attributes, so even when this is skipped the next plain
    // value takes the new style.
    if (m_plain) m_value = AttributedText(m_value.string(), m_attributes);
    setNeedsDisplay();
}

void TextField::setStringValue(const std::string& text) {
    m_plain = true;
    m_value = AttributedText(text, m_attributes);
    setNeedsDisplay();
}

void TextField::setAttributedStringValue(const AttributedText& text) {
    m_plain = false;
    m_value = text;
    setNeedsDisplay();
}

void TextField::setBezeled(bool bezeled) {
    m_bezeled = bezeled;
    setNeedsDisplay();
}

void TextField::setBackgroundColor(const Color& color) {
    m_background = color;
    setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
    m_attributes.font = font;
    restyle();
}

void TextField::setTextColor(const Color& color) {
    m_attributes.foreground = color;
    restyle();
}

void TextField::setAlignment(TextAlignment alignment) {
    m_attributes.alignment = alignment;
    restyle();
}

void TextField::sizeToFit() {
    const Size text = TextMeasurer::shared().measure(m_value, TextMeasurer::kLargeBox);
    // Needed for the height only, as horizontalInset() already includes the bezel. A bezeled text
    // of 50 by 15 gives a frame of 56 by 17.
    const double bezel = m_bezeled ? 2 * kBezelWidth : 0;
    setFrameSize(Size{text.width + 2 * horizontalInset(), text.height + bezel});
}

Rect TextField::textRect() const {
    const double bezel = m_bezeled ? kBezelWidth : 0;
    const Rect b = bounds();
    return Rect(horizontalInset(), bezel, b.width() - 2 * horizontalInset(), b.height() - 2 * bezel);
}

void TextField::draw(Canvas& canvas, const Rect& dirtyRect) {
    if (isHidden()) return;
    canvas.fillRect(bounds(), m_background);
    if (m_bezeled) {
        const double half = kBezelWidth / 2;
        // Inset by half the line's width, so a stroke centred on this rectangle stays within the
        // bounds.
        canvas.strokeRect(Rect(half, half, bounds().width() - kBezelWidth, bounds().height() - kBezelWidth),
                          Color::lightGray(), kBezelWidth);
    }
    if (!m_value.empty()) canvas.drawText(m_value, textRect());
}

}  // namespace ZeltoPlatform
