// Points, sizes and rectangles in points, as windows, views and screens use them.
#pragma once

#include <ostream>

namespace ZeltoPlatform {

/// A position in points. Screen coordinates have their origin at the main screen's bottom-left
/// corner with y growing upward; a flipped view's coordinates grow downward from its top-left.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
};

/// A width and a height in points.
struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

/// A rectangle: an origin (its corner with the smallest coordinates) and a size.
struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    /// True when the width or the height is 0 or less.
    bool isEmpty() const { return !(size.width > 0 && size.height > 0); }

    /// The pointer's rule: the minimum edges are inside, the maximum edges outside; an empty
    /// rectangle contains nothing.
    bool contains(Point p) const {
        return !isEmpty() && p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    /// Every edge counts as inside (a screen's area when a window is placed).
    bool containsWithEdges(Point p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    Rect offsetBy(double dx, double dy) const { return Rect(origin.x + dx, origin.y + dy, size.width, size.height); }
    /// The common part; the empty rectangle at 0,0 when there is none.
    Rect intersection(const Rect& o) const;
    /// The smallest rectangle holding both; an empty operand is left out.
    Rect unionWith(const Rect& o) const;

    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Point& p);
std::ostream& operator<<(std::ostream& out, const Size& s);
std::ostream& operator<<(std::ostream& out, const Rect& r);

}  // namespace ZeltoPlatform
