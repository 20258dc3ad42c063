// A PNG file read back with cairo, for checking the pixels a drawing test wrote.
#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace ZeltoPlatformTest {

/// The image of a PNG file; ok() is false when it could not be read.
class PngImage {
public:
    explicit PngImage(const std::string& path);
    ~PngImage();
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    bool ok() const;
    int width() const;
    int height() const;
    /// The pixel as premultiplied ARGB (0xAARRGGBB); x and y must lie in the image.
    std::uint32_t pixel(int x, int y) const;

private:
    cairo_surface_t* m_surface;
};

}  // namespace ZeltoPlatformTest
