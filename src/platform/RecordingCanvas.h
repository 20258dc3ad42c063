// A canvas that records every operation with its geometry and colour, for tests.
#pragma once

#include <optional>
#include <vector>

#include "platform/Canvas.h"

namespace ZeltoPlatform {

/// One drawing operation as it was asked for.
struct CanvasOperation {
    enum class Kind { FillRect, StrokeRect, FillPath, StrokePath, DrawText };
    Kind kind = Kind::FillRect;
    Rect rect;        ///< in the user space of the call (the path's rectangle for paths)
    Rect deviceRect;  ///< the same in device space
    Color color;      ///< fill or stroke colour; unused for text
    double lineWidth = 0;  ///< strokes only
    Path path;             ///< paths only
    AttributedText text;   ///< text only
    std::optional<Rect> clip;  ///< the device clip in force
};

/// Records; draws nothing. Its device space is its user space until transformed.
class RecordingCanvas : public Canvas {
public:
    void fillRect(const Rect& rect, const Color& color) override;
    void strokeRect(const Rect& rect, const Color& color, double lineWidth) override;
    void fillPath(const Path& path, const Color& color) override;
    void strokePath(const Path& path, const Color& color) override;
    void drawText(const AttributedText& text, const Rect& rect) override;

    const std::vector<CanvasOperation>& operations() const { return m_operations; }
    /// The operations of one kind, in order.
    std::vector<CanvasOperation> operations(CanvasOperation::Kind kind) const;
    /// The operations that paint something (their colour is not clear; every text).
    std::vector<CanvasOperation> visibleOperations() const;
    void clear() { m_operations.clear(); }

private:
    CanvasOperation make(CanvasOperation::Kind kind, const Rect& rect) const;
    std::vector<CanvasOperation> m_operations;
};

}  // namespace ZeltoPlatform
