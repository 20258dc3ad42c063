// The content view of a notice: a rounded panel filled with one colour and edged with another.
#pragma once

#include "platform/Color.h"
#include "platform/View.h"

class CVFloatingBackground : public ZeltoPlatform::View {
public:
    /// Corner radius of the panel, in points.
    static constexpr double kCornerRadius = 12;
    /// Width of the border line, in points.
    static constexpr double kBorderWidth = 2;

    /// Filled black and edged white until told otherwise.
    explicit CVFloatingBackground(const ZeltoPlatform::Rect& frame = ZeltoPlatform::Rect());

    const ZeltoPlatform::Color& backgroundFillColor() const { return m_fill; }
    void setBackgroundFillColor(const ZeltoPlatform::Color& color);
    const ZeltoPlatform::Color& borderColor() const { return m_border; }
    void setBorderColor(const ZeltoPlatform::Color& color);

    /// Clears the bounds, then fills and strokes the rounded rectangle over them.
    void draw(ZeltoPlatform::Canvas& canvas, const ZeltoPlatform::Rect& dirtyRect) override;

private:
    ZeltoPlatform::Color m_fill = ZeltoPlatform::Color::black();
    ZeltoPlatform::Color m_border = ZeltoPlatform::Color::white();
};
