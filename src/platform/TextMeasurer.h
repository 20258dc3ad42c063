// Measuring text: the size of its bounding box when drawn from the line-fragment origin in a box.
#pragma once

#include <memory>
#include <string>

#include "platform/AttributedText.h"
#include "platform/Geometry.h"

namespace ZeltoPlatform {

/// A way of measuring text. Lines break at line feeds and where a line would pass the box's width.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    /// The box single-line texts are measured in.
    static constexpr Size kLargeBox{10240, 10240};
    /// The box of a text wrapped at a width.
    static Size wrappingBox(double width) { return Size{width, 1600}; }

    /// The size, in points, of the text's bounding box drawn from the line-fragment origin inside
    /// the box; an empty text measures 0 x 0.
    virtual Size measure(const AttributedText& text, Size box) const = 0;
    /// The text in one set of attributes, in kLargeBox.
    Size measure(const std::string& text, const TextAttributes& attributes) const {
        return measure(AttributedText(text, attributes), kLargeBox);
    }

    /// The process's measurer, which views and text fields use; a TableMetrics until one is set,
    /// so layouts are the same on every machine.
    static const TextMeasurer& shared();
    /// Replaces the process's measurer (a driver that draws real text sets a PangoMetrics);
    /// null restores the default.
    static void setShared(std::shared_ptr<const TextMeasurer> measurer);
};

}  // namespace ZeltoPlatform
