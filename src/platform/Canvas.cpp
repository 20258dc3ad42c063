// Where views draw: fills, strokes, rounded rectangles and text, through a transform and a clip.
#include "platform/Canvas.h"

namespace ZeltoPlatform {

// Keeps an offset, a vertical sign and a device-space clip as one state, which save and restore
// stack together and toDevice applies to user rectangles.
void Canvas::save() { m_saved.push_back(m_state); }

void Canvas::restore() {
    if (m_saved.empty()) return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

void Canvas::translate(double dx, double dy) {
    m_state.tx += dx;
    m_state.ty += m_state.sy * dy;
}

// The offset moves before the sign turns: from the start state flip(100) gives ty 100 and sy −1,
// so y 10 lands on 90.
void Canvas::flip(double height) {
    m_state.ty += m_state.sy * height;
    m_state.sy = -m_state.sy;
}

void Canvas::clip(const Rect& rect) {
    const Rect device = toDevice(rect);
    m_state.clip = m_state.clip ? m_state.clip->intersection(device) : device;
}

Rect Canvas::toDevice(const Rect& rect) const {
    const double x = m_state.tx + rect.minX();
    const double y0 = m_state.ty + m_state.sy * rect.minY();
    const double y1 = m_state.ty + m_state.sy * rect.maxY();
    return Rect(x, y0 < y1 ? y0 : y1, rect.width(), rect.height());
}

}  // namespace ZeltoPlatform
