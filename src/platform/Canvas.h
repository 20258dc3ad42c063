// Where views draw: fills, strokes, rounded rectangles and text, through a transform and a clip.
#pragma once

#include <optional>
#include <vector>

#include "platform/AttributedText.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

namespace ZeltoPlatform {

enum class LineCap { Butt, Round, Square };

/// A rectangle path with rounded corners (radii 0 give a plain rectangle) and how it is stroked.
struct Path {
    Rect rect;
    double xRadius = 0;
    double yRadius = 0;
    double lineWidth = 1;
    double flatness = 0.6;  ///< largest error, in device pixels, when curves become lines
    LineCap lineCap = LineCap::Butt;

    static Path roundedRect(const Rect& rect, double xRadius, double yRadius) {
        Path p;
        p.rect = rect;
        p.xRadius = xRadius;
        p.yRadius = yRadius;
        return p;
    }
    bool operator==(const Path& o) const {
        return rect == o.rect && xRadius == o.xRadius && yRadius == o.yRadius && lineWidth == o.lineWidth &&
               flatness == o.flatness && lineCap == o.lineCap;
    }
};

/// A drawing surface. Geometry is given in the current user space, which the transform maps to
/// the device's (origin top-left, y downward, one unit a point); painting is source-over, so the
/// clear colour changes nothing. Text is always drawn upright from the top-left of its rectangle.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void fillRect(const Rect& rect, const Color& color) = 0;
    /// Strokes the rectangle's outline, centred on its edges.
    virtual void strokeRect(const Rect& rect, const Color& color, double lineWidth) = 0;
    virtual void fillPath(const Path& path, const Color& color) = 0;
    /// Strokes at the path's line width, cap and flatness.
    virtual void strokePath(const Path& path, const Color& color) = 0;
    /// Draws the text from the rectangle's top-left corner, wrapped at its width and clipped to it.
    virtual void drawText(const AttributedText& text, const Rect& rect) = 0;

    /// Saves the transform and the clip; restore() brings back the last saved (does nothing
    /// when nothing is saved).
    void save();
    void restore();
    /// Moves the user space's origin by (dx, dy) user units.
    void translate(double dx, double dy);
    /// Turns the user space's y axis over within a height: y becomes height − y (a flipped view
    /// inside a view that is not, or the other way round).
    void flip(double height);
    /// Narrows the clip to the rectangle (user space).
    void clip(const Rect& rect);

    /// The rectangle in device space (its smallest corner as origin).
    Rect toDevice(const Rect& rect) const;
    /// The clip in device space; none when nothing narrowed it.
    const std::optional<Rect>& deviceClip() const { return m_state.clip; }

private:
    struct State {
        double tx = 0;
        double ty = 0;
        double sy = 1;  ///< 1 keeps y downward, −1 turns it upward
        std::optional<Rect> clip;
    };
    State m_state;
    std::vector<State> m_saved;
};

}  // namespace ZeltoPlatform
