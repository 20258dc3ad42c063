// Shortening one line of text to a width with a trailing ellipsis, as cells and labels show it.
#pragma once

#include <string>

#include "platform/AttributedText.h"
#include "platform/TextMeasurer.h"

namespace ZeltoPlatform {

/// The text (UTF-8) unchanged when it measures at most width points in the attributes;
/// otherwise its longest prefix of whole characters followed by "…" that fits, or "" when not
/// even the ellipsis fits.
std::string truncateToWidth(const std::string& text, const TextAttributes& attributes, double width,
                            const TextMeasurer& measurer = TextMeasurer::shared());

}  // namespace ZeltoPlatform
