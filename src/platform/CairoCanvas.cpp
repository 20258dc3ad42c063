// A canvas that paints pixels with cairo and pango into an offscreen image, written out as PNG.
#include "platform/CairoCanvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/Font.h"

namespace ZeltoPlatform {

namespace {

// Paints rectangles, rounded paths and text into an ARGB image whose sides are the given size
// rounded up, at least one pixel (10.2 gives 11, 0 gives 1). The drawing calls convert their
// rectangle with toDevice, then work between begin and end, which save and restore the cairo
// state. Clip, colour, line width and tolerance therefore last for one call. writePng can save the
// image at any point between drawing calls.
int pixels(double points) { return std::max(1, static_cast<int>(std::ceil(points))); }

cairo_line_cap_t cairoCap(LineCap cap) {
    switch (cap) {
    case LineCap::Round: return CAIRO_LINE_CAP_ROUND;
    case LineCap::Square: return CAIRO_LINE_CAP_SQUARE;
    case LineCap::Butt: break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

}  // namespace

CairoCanvas::CairoCanvas(Size size) : CairoCanvas(size, FontSystem::shared()) {}

// Members are initialized in the order the class declares them, so the width and height must be
// declared before the surface, and the surface before the context drawn on it.
CairoCanvas::CairoCanvas(Size size, const FontSystem& fonts)
    : m_width(pixels(size.width)),
      m_height(pixels(size.height)),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height)),
      m_cr(cairo_create(m_surface)),
      m_text(makePangoContext(fonts)) {
    // The image starts transparent; every paint is source-over.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
}

CairoCanvas::~CairoCanvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

// Must be paired with end: cairo_clip can only narrow the clip, and the restore in end is what
// widens it again.
void CairoCanvas::begin(const Color& color) {
    cairo_save(m_cr);
    if (deviceClip()) {
        const Rect& c = *deviceClip();
        cairo_rectangle(m_cr, c.minX(), c.minY(), c.width(), c.height());
        cairo_clip(m_cr);
    }
    cairo_set_source_rgba(m_cr, color.red, color.green, color.blue, color.alpha);
}

void CairoCanvas::end() { cairo_restore(m_cr); }

void CairoCanvas::fillRect(const Rect& rect, const Color& color) {
    const Rect d = toDevice(rect);
    begin(color);
    cairo_rectangle(m_cr, d.minX(), d.minY(), d.width(), d.height());
    cairo_fill(m_cr);
    end();
}

// The line is centred on the rectangle's edge, so a width of 2 paints one unit inside and one
// outside.
void CairoCanvas::strokeRect(const Rect& rect, const Color& color, double lineWidth) {
    const Rect d = toDevice(rect);
    begin(color);
    cairo_set_line_width(m_cr, lineWidth);
    cairo_rectangle(m_cr, d.minX(), d.minY(), d.width(), d.height());
    cairo_stroke(m_cr);
    end();
}

void CairoCanvas::addRoundedRect(const Path& path) {
    const Rect d = toDevice(path.rect);
    const double rx = std::min(std::max(path.xRadius, 0.0), d.width() / 2);
    const double ry = std::min(std::max(path.yRadius, 0.0), d.height() / 2);
    // Besides drawing square corners, this keeps a zero out of cairo_scale below, which would put
    // the context into a lasting error state. Radii are limited to half the side: 15 by 15 on a 40
    // by 20 rectangle becomes 15 by 10.
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(m_cr, d.minX(), d.minY(), d.width(), d.height());
        return;
    }
    // Each corner an elliptical quarter arc, drawn as a scaled circle.
    auto corner = [&](double cx, double cy, double from, double to) {
        cairo_save(m_cr);
        cairo_translate(m_cr, cx, cy);
        cairo_scale(m_cr, rx, ry);
        cairo_arc(m_cr, 0, 0, 1, from, to);
        // Restoring the scale before the caller strokes keeps the line width even; the arc's
        // points are already in the path and stay put.
        cairo_restore(m_cr);
    };
    // Starts afresh, so no line is drawn from an earlier current point to the first arc.
    cairo_new_sub_path(m_cr);
    // The corners run clockwise from the top right. cairo_arc joins each arc to the previous one
    // with a straight line, which makes the sides; closing the path adds the top edge.
    corner(d.maxX() - rx, d.minY() + ry, -M_PI / 2, 0);
    corner(d.maxX() - rx, d.maxY() - ry, 0, M_PI / 2);
    corner(d.minX() + rx, d.maxY() - ry, M_PI / 2, M_PI);
    corner(d.minX() + rx, d.minY() + ry, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void CairoCanvas::fillPath(const Path& path, const Color& color) {
    begin(color);
    cairo_set_tolerance(m_cr, std::max(path.flatness, 0.01));
    addRoundedRect(path);
    cairo_fill(m_cr);
    end();
}

void CairoCanvas::strokePath(const Path& path, const Color& color) {
    begin(color);
    cairo_set_tolerance(m_cr, std::max(path.flatness, 0.01));
    cairo_set_line_width(m_cr, path.lineWidth);
    cairo_set_line_cap(m_cr, cairoCap(path.lineCap));
    addRoundedRect(path);
    cairo_stroke(m_cr);
    end();
}

void CairoCanvas::drawText(const AttributedText& text, const Rect& rect) {
    if (text.empty()) return;
    const Rect d = toDevice(rect);
    // This colour serves glyphs for which the layout sets none.
    begin(Color::text());
    cairo_rectangle(m_cr, d.minX(), d.minY(), d.width(), d.height());
    cairo_clip(m_cr);
    PangoLayoutPtr layout = makePangoLayout(m_text.get(), text, d.width());
    pango_cairo_update_context(m_cr, m_text.get());
    // The layout was made before the context was matched to the cairo target, so it must drop what
    // it computed with the old settings.
    pango_layout_context_changed(layout.get());
    cairo_move_to(m_cr, d.minX(), d.minY());
    pango_cairo_show_layout(m_cr, layout.get());
    end();
}

bool CairoCanvas::writePng(const std::string& path, std::string* error) const {
    // Finishes pending drawing before the pixels are read.
    cairo_surface_flush(m_surface);
    const cairo_status_t status = cairo_surface_write_to_png(m_surface, path.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    if (error != nullptr) *error = std::string(cairo_status_to_string(status)) + ": " + path;
    return false;
}

}  // namespace ZeltoPlatform
