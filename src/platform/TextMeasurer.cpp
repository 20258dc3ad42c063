// Measuring text: the size of its bounding box when drawn from the line-fragment origin in a box.
#include "platform/TextMeasurer.h"

#include <utility>

#include "platform/TableMetrics.h"

namespace ZeltoPlatform {

namespace {

std::shared_ptr<const TextMeasurer>& sharedMeasurer() {
    static std::shared_ptr<const TextMeasurer> measurer = std::make_shared<TableMetrics>();
    return measurer;
}

}  // namespace

const TextMeasurer& TextMeasurer::shared() { return *sharedMeasurer(); }

void TextMeasurer::setShared(std::shared_ptr<const TextMeasurer> measurer) {
    sharedMeasurer() = measurer ? std::move(measurer) : std::make_shared<TableMetrics>();
}

}  // namespace ZeltoPlatform
