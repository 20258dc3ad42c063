// A PNG file read back with cairo.
#include "platform/PngTestSupport.h"

#include <cairo.h>

namespace ZeltoPlatformTest {

// Loads a PNG into a cairo surface that the object owns until its destructor. A failed load still
// gives a surface, in an error state, which ok() reports.
PngImage::PngImage(const std::string& path) : m_surface(cairo_image_surface_create_from_png(path.c_str())) {}

PngImage::~PngImage() { cairo_surface_destroy(m_surface); }

bool PngImage::ok() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }

int PngImage::width() const { return cairo_image_surface_get_width(m_surface); }

int PngImage::height() const { return cairo_image_surface_get_height(m_surface); }

std::uint32_t PngImage::pixel(int x, int y) const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    // The stride is in bytes, so the row is added before the cast.
    return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(m_surface))[x];
}

}  // namespace ZeltoPlatformTest
