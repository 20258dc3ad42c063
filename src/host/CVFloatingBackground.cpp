// The content view of a notice: a rounded panel filled with one colour and edged with another.
#include "host/CVFloatingBackground.h"

using namespace ZeltoPlatform;

CVFloatingBackground::CVFloatingBackground(const Rect& frame) : View(frame) {}

void CVFloatingBackground::setBackgroundFillColor(const Color& color) {
    m_fill = color;
    setNeedsDisplay();
}

void CVFloatingBackground::setBorderColor(const Color& color) {
    m_border = color;
    setNeedsDisplay();
}

void CVFloatingBackground::draw(Canvas& canvas, const Rect&) {
    canvas.fillRect(bounds(), Color::clear());
    Path panel = Path::roundedRect(bounds(), kCornerRadius, kCornerRadius);
    panel.flatness = 0.1;
    panel.lineCap = LineCap::Butt;
    panel.lineWidth = kBorderWidth;
    canvas.fillPath(panel, m_fill);
    canvas.strokePath(panel, m_border);
}
