// Pango layouts of attributed text, shared by the pango measurer and the cairo canvas.
#pragma once

#include <memory>

#include "platform/AttributedText.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace ZeltoPlatform {

class FontSystem;

struct GObjectDeleter {
    void operator()(void* object) const;
};
using PangoContextPtr = std::unique_ptr<PangoContext, GObjectDeleter>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;

/// A pango context over the font system's fonts in which one pango unit of a point is one
/// device pixel (72 dots an inch).
PangoContextPtr makePangoContext(const FontSystem& fonts);

/// A layout of the text in the context: each run's font (family, size in points, bold) and
/// colour, the paragraph's alignment, lines wrapped at word or character boundaries to width
/// points.
PangoLayoutPtr makePangoLayout(PangoContext* context, const AttributedText& text, double width);

}  // namespace ZeltoPlatform
