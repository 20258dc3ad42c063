// Pango layouts of attributed text, shared by the pango measurer and the cairo canvas.
#include "platform/PangoText.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <string>

#include "platform/Font.h"

namespace ZeltoPlatform {

namespace {

// Turns attributed text into a pango layout, with each run's font and colour attached as
// attributes over its stretch of the text. The context fixes the fonts and resolution, and the
// smart pointers release the pango objects through g_object_unref. Colour channels are expected
// from 0 to 1 and scale to 16 bits, so 0.5 becomes 32768.
guint16 colourChannel(double v) { return static_cast<guint16>(std::lround(v * 65535)); }

}  // namespace

void GObjectDeleter::operator()(void* object) const {
    if (object != nullptr) g_object_unref(object);
}

PangoContextPtr makePangoContext(const FontSystem& fonts) {
    PangoContext* context = pango_font_map_create_context(fonts.pangoFontMap());
    // At 72 dots an inch a 12-point font is 12 pixels high, so points and pixels coincide.
    pango_cairo_context_set_resolution(context, 72);
    return PangoContextPtr(context);
}

PangoLayoutPtr makePangoLayout(PangoContext* context, const AttributedText& text, double width) {
    PangoLayout* layout = pango_layout_new(context);
    const std::string all = text.string();
    pango_layout_set_text(layout, all.c_str(), static_cast<int>(all.size()));
    // A width of zero or less turns wrapping off; 100 points become 102400 units.
    pango_layout_set_width(layout, width > 0 ? static_cast<int>(width * PANGO_SCALE) : -1);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, text.alignment() == TextAlignment::Center ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);

    PangoAttrList* list = pango_attr_list_new();
    guint start = 0;
    for (const TextRun& run : text.runs()) {
        // Attribute ranges are byte offsets, not characters: runs "ab" and "cde" cover 0 to 2 and
        // 2 to 5. The runs must join up to exactly the text set above.
        const guint end = start + static_cast<guint>(run.text.size());
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, run.attributes.font.family.c_str());
        pango_font_description_set_size(desc, static_cast<gint>(run.attributes.font.size * PANGO_SCALE));
        pango_font_description_set_weight(desc, run.attributes.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        PangoAttribute* font = pango_attr_font_desc_new(desc);
        // The attribute holds its own copy of the description.
        pango_font_description_free(desc);
        const Color& c = run.attributes.foreground;
        PangoAttribute* colour = pango_attr_foreground_new(colourChannel(c.red), colourChannel(c.green), colourChannel(c.blue));
        // Pango's renderer takes alpha 0 as unset and would draw the text opaque, so full
        // transparency becomes 1 of 65535.
        PangoAttribute* alpha = pango_attr_foreground_alpha_new(std::max<guint16>(1, colourChannel(c.alpha)));
        for (PangoAttribute* a : {font, colour, alpha}) {
            a->start_index = start;
            a->end_index = end;
            // The list takes ownership of the attribute, so it is not freed here.
            pango_attr_list_insert(list, a);
        }
        start = end;
    }
    pango_layout_set_attributes(layout, list);
    // The layout keeps its own reference to the list.
    pango_attr_list_unref(list);
    return PangoLayoutPtr(layout);
}

}  // namespace ZeltoPlatform
