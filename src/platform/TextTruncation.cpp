// Shortening one line of text to a width with a trailing ellipsis.
#include "platform/TextTruncation.h"

#include <vector>

namespace ZeltoPlatform {

namespace {
const char kEllipsis[] = "\xE2\x80\xA6";

double widthOf(const std::string& text, const TextAttributes& attributes, const TextMeasurer& measurer) {
    return measurer.measure(text, attributes).width;
}
}  // namespace

std::string truncateToWidth(const std::string& text, const TextAttributes& attributes, double width,
                            const TextMeasurer& measurer) {
    if (widthOf(text, attributes, measurer) <= width) return text;
    // Cut only between characters: a UTF-8 continuation byte never starts one.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
    }
    // Widths grow with the prefix, so the longest prefix that fits is found by halving.
    std::size_t low = 0, high = cuts.size();  // cuts[low] characters fit; more than high do not
    if (widthOf(kEllipsis, attributes, measurer) > width) return std::string();
    while (low + 1 < high) {
        const std::size_t mid = (low + high) / 2;
        if (widthOf(text.substr(0, cuts[mid]) + kEllipsis, attributes, measurer) <= width) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return text.substr(0, cuts[low]) + kEllipsis;
}

}  // namespace ZeltoPlatform
