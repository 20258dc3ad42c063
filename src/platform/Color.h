// Colours in the calibrated RGB space with alpha, and the named system colours.
#pragma once

#include <ostream>

namespace ZeltoPlatform {

/// Red, green, blue and alpha, each from 0 to 1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    /// Components are clamped to 0..1.
    static Color calibratedRGB(double red, double green, double blue, double alpha = 1);
    /// A colour of six hexadecimal digits RRGGBB, each byte / 255, alpha 1; black when the text
    /// is not six hexadecimal digits.
    static Color fromHexRGB(const char* hex);

    static Color clear() { return Color{0, 0, 0, 0}; }
    static Color black() { return Color{0, 0, 0, 1}; }
    static Color white() { return Color{1, 1, 1, 1}; }
    /// Two thirds of white.
    static Color lightGray() { return Color{2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color yellow() { return Color{1, 1, 0, 1}; }
    /// The system's text colour.
    static Color text() { return black(); }

    /// Painting with it changes nothing (source-over with alpha 0).
    bool isInvisible() const { return alpha <= 0; }
    bool operator==(const Color& o) const {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace ZeltoPlatform
