// Text sizes measured with the real fonts through pango.
#include "platform/PangoMetrics.h"

#include <pango/pangocairo.h>

#include "platform/Font.h"

namespace ZeltoPlatform {

// Measures attributed text by laying it out with pango in a context made once per measurer and
// reused by each measure call.
PangoMetrics::PangoMetrics() : PangoMetrics(FontSystem::shared()) {}

PangoMetrics::PangoMetrics(const FontSystem& fonts) : m_context(makePangoContext(fonts)) {}

Size PangoMetrics::measure(const AttributedText& text, Size box) const {
    // Pango gives even an empty layout the height of a line, so empty text is answered here.
    if (text.empty()) return Size{};
    PangoLayoutPtr layout = makePangoLayout(m_context.get(), text, box.width);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    // Extents come in pango units, 1024 to the point: 51200 becomes 50.
    return Size{static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

}  // namespace ZeltoPlatform
