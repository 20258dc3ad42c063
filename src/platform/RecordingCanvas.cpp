// A canvas that records every operation with its geometry and colour, for tests.
#include "platform/RecordingCanvas.h"

namespace ZeltoPlatform {

// Turns each drawing call into a stored CanvasOperation instead of pixels. The drawing methods
// start from make, which captures the rectangle, its device position and the clip as they are at
// that moment, then add their own fields and append, so the list keeps call order. The query
// methods return filtered copies.
CanvasOperation RecordingCanvas::make(CanvasOperation::Kind kind, const Rect& rect) const {
    CanvasOperation op;
    op.kind = kind;
    op.rect = rect;
    op.deviceRect = toDevice(rect);
    op.clip = deviceClip();
    return op;
}

void RecordingCanvas::fillRect(const Rect& rect, const Color& color) {
    CanvasOperation op = make(CanvasOperation::Kind::FillRect, rect);
    op.color = color;
    m_operations.push_back(op);
}

void RecordingCanvas::strokeRect(const Rect& rect, const Color& color, double lineWidth) {
    CanvasOperation op = make(CanvasOperation::Kind::StrokeRect, rect);
    op.color = color;
    op.lineWidth = lineWidth;
    m_operations.push_back(op);
}

void RecordingCanvas::fillPath(const Path& path, const Color& color) {
    CanvasOperation op = make(CanvasOperation::Kind::FillPath, path.rect);
    op.color = color;
    op.path = path;
    m_operations.push_back(op);
}

void RecordingCanvas::strokePath(const Path& path, const Color& color) {
    // The path's rectangle stands in for its shape in rect and deviceRect; the full path is stored
    // below.
    CanvasOperation op = make(CanvasOperation::Kind::StrokePath, path.rect);
    op.color = color;
    op.path = path;
    // Copied out of the path so that both kinds of stroke report their width in the same field.
    op.lineWidth = path.lineWidth;
    m_operations.push_back(op);
}

void RecordingCanvas::drawText(const AttributedText& text, const Rect& rect) {
    CanvasOperation op = make(CanvasOperation::Kind::DrawText, rect);
    op.text = text;
    m_operations.push_back(op);
}

std::vector<CanvasOperation> RecordingCanvas::operations(CanvasOperation::Kind kind) const {
    std::vector<CanvasOperation> out;
    for (const CanvasOperation& op : m_operations)
        if (op.kind == kind) out.push_back(op);
    return out;
}

std::vector<CanvasOperation> RecordingCanvas::visibleOperations() const {
    std::vector<CanvasOperation> out;
    // Text is accepted before the colour is looked at, because drawText leaves op.color at its
    // default and that says nothing about whether the text shows.
    for (const CanvasOperation& op : m_operations)
        if (op.kind == CanvasOperation::Kind::DrawText || !op.color.isInvisible()) out.push_back(op);
    return out;
}

}  // namespace ZeltoPlatform
