// Text sizes measured with the real fonts through pango.
#pragma once

#include "platform/PangoText.h"
#include "platform/TextMeasurer.h"

namespace ZeltoPlatform {

/// Measures with pango over a font system's fonts (the shared one by default): the logical
/// extents of the laid-out text, wrapped at the box's width.
class PangoMetrics : public TextMeasurer {
public:
    PangoMetrics();
    /// The font system must outlive the measurer.
    explicit PangoMetrics(const FontSystem& fonts);

    Size measure(const AttributedText& text, Size box) const override;
    using TextMeasurer::measure;

private:
    PangoContextPtr m_context;
};

}  // namespace ZeltoPlatform
