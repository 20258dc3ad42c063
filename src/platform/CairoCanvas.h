// A canvas that paints pixels with cairo and pango into an offscreen image, written out as PNG.
#pragma once

#include <string>

#include "platform/Canvas.h"
#include "platform/PangoText.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace ZeltoPlatform {

class FontSystem;

/// An ARGB image of the size (whole points rounded up, one pixel a point), fully transparent
/// at the start. Text uses the font system's fonts (the shared one by default); a family that
/// is not installed falls back to fontconfig's default face.
class CairoCanvas : public Canvas {
public:
    explicit CairoCanvas(Size size);
    /// The font system must outlive the canvas.
    CairoCanvas(Size size, const FontSystem& fonts);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    void fillRect(const Rect& rect, const Color& color) override;
    void strokeRect(const Rect& rect, const Color& color, double lineWidth) override;
    void fillPath(const Path& path, const Color& color) override;
    void strokePath(const Path& path, const Color& color) override;
    void drawText(const AttributedText& text, const Rect& rect) override;

    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    /// Writes the image as a PNG file; false, with cairo's reason in error, when it cannot.
    bool writePng(const std::string& path, std::string* error = nullptr) const;

private:
    void begin(const Color& color);
    void end();
    void addRoundedRect(const Path& path);

    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    PangoContextPtr m_text;
};

}  // namespace ZeltoPlatform
