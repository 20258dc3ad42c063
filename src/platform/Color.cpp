// Colours in the calibrated RGB space with alpha, and the named system colours.
#include "platform/Color.h"

#include <algorithm>
#include <cstring>

namespace ZeltoPlatform {

namespace {

// Builds colours from clamped components or from hexadecimal text, where a wrong length or digit
// makes the whole colour black, and prints them.
double clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// A not-a-number component becomes 0, because std::max keeps its first argument when the
// comparison is false.
Color Color::calibratedRGB(double red, double green, double blue, double alpha) {
    return Color{clamp01(red), clamp01(green), clamp01(blue), clamp01(alpha)};
}

Color Color::fromHexRGB(const char* hex) {
    if (hex == nullptr || std::strlen(hex) != 6) return black();
    double parts[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = hexDigit(hex[2 * i]);
        const int lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return black();
        // "ff8000" gives 255/255 = 1, 128/255 ≈ 0.502 and 0.
        parts[i] = (hi * 16 + lo) / 255.0;
    }
    return Color{parts[0], parts[1], parts[2], 1};
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "rgba(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

}  // namespace ZeltoPlatform
