// Points, sizes and rectangles in points, as windows, views and screens use them.
#include "platform/Geometry.h"

#include <algorithm>

namespace ZeltoPlatform {

// Works on edges: the overlap takes the larger minimums and the smaller maximums, the union the
// reverse, and the size is their difference. Rectangles that only touch have no overlap; (0, 0,
// 10, 10) and (5, 5, 10, 10) share (5, 5, 5, 5).
Rect Rect::intersection(const Rect& o) const {
    const double x0 = std::max(minX(), o.minX());
    const double y0 = std::max(minY(), o.minY());
    const double x1 = std::min(maxX(), o.maxX());
    const double y1 = std::min(maxY(), o.maxY());
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::unionWith(const Rect& o) const {
    // Without these checks an empty rectangle's origin would stretch the result; two empty ones
    // give o.
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    const double x0 = std::min(minX(), o.minX());
    const double y0 = std::min(minY(), o.minY());
    return Rect(x0, y0, std::max(maxX(), o.maxX()) - x0, std::max(maxY(), o.maxY()) - y0);
}

std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }

std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << " x " << s.height; }

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
}

}  // namespace ZeltoPlatform
