// Linear weights between two frequency anchors.
#include "common/ReadingWeights.h"

#include <cmath>

namespace DataBuild {
namespace {

// Position between the anchors, from 0 to 1. With the default anchors -5.75 lies at 2.25 / 4.5 =
// 0.5, which gives weight A 11 and weight B 7.
double place(const ReadingWeights& w, double log10Frequency) {
    // The negated test also sends NaN to 0. Past both returns the rare anchor is below the common
    // one, so the divisor is positive.
    if (!(log10Frequency > w.rareLog10)) return 0;
    if (log10Frequency >= w.commonLog10) return 1;
    return (log10Frequency - w.rareLog10) / (w.commonLog10 - w.rareLog10);
}

}  // namespace

std::uint8_t ReadingWeights::weightA(double f) const {
    return static_cast<std::uint8_t>(std::lround(rareA + (commonA - rareA) * place(*this, f)));
}

std::uint8_t ReadingWeights::weightB(double f) const {
    return static_cast<std::uint8_t>(std::lround(rareB + (commonB - rareB) * place(*this, f)));
}

std::uint32_t ReadingWeights::score(double f) const {
    return static_cast<std::uint32_t>(std::lround(0xEFFFF * place(*this, f)));
}

// When several rules are broken the first one is reported; on success *why is set to null.
bool ReadingWeights::valid(const char** why) const {
    const char* reason = nullptr;
    if (!(rareLog10 < commonLog10)) reason = "the rare anchor must lie below the common one";
    else if (rareA < 0 || commonA > 255 || rareA > commonA) reason = "weight A must rise within 0..255";
    else if (rareB < 0 || commonB > 15 || rareB > commonB) reason = "weight B must rise within 0..15";
    if (why) *why = reason;
    return reason == nullptr;
}

}  // namespace DataBuild
