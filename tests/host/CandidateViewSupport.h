// Shared set-up of the candidate view tests: table metrics with the sizes the examples give, pages and events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Candidates.h"
#include "host/ZTBaseCandidateView.h"
#include "platform/RecordingCanvas.h"
#include "platform/TableMetrics.h"

namespace HostTest {

/// Installs a TableMetrics as the shared measurer for the test and removes it after.
class CandidateViewTest : public testing::Test {
protected:
    void SetUp() override {
        metrics = std::make_shared<ZeltoPlatform::TableMetrics>();
        ZeltoPlatform::TextMeasurer::setShared(metrics);
    }
    void TearDown() override { ZeltoPlatform::TextMeasurer::setShared(nullptr); }
    /// Every text measures size.
    void sizes(const std::vector<std::string>& texts, ZeltoPlatform::Size size) {
        for (const std::string& t : texts) metrics->setSize(t, size);
    }
    std::shared_ptr<ZeltoPlatform::TableMetrics> metrics;
};

/// A one-dimensional page of the candidates, keys "123456789", page 1 of 1.
inline Candidates listPage(const std::vector<std::string>& texts, bool indexRegion = true) {
    Candidates c;
    c.reset();
    CandidateCategory category;
    for (const std::string& t : texts) category.candidates.emplace_back(t);
    c.categories.push_back(category);
    c.caption.push_back("");
    c.rows = static_cast<std::int64_t>(texts.size()) + 1;
    c.isContainsIndexRegion = indexRegion;
    for (char k : std::string("123456789")) c.index.push_back(std::string(1, k));
    c.currentPage = 1;
    c.totalPages = 1;
    return c;
}

/// A pointer event at a point of the view's own (flipped) coordinates; the view has no window, so
/// its coordinates are found from the window's by its frame.
inline ZeltoPlatform::MouseEvent eventAt(const ZeltoPlatform::View& view, ZeltoPlatform::Point local,
                                         ZeltoPlatform::MouseEventType type = ZeltoPlatform::MouseEventType::LeftMouseUp) {
    ZeltoPlatform::MouseEvent e;
    e.type = type;
    e.locationInWindow = view.convertToWindow(local);
    return e;
}

/// Records the clicks the view sends.
class ClickTarget : public ZTCandidateViewTarget {
public:
    void candidateViewMouseDidClick(ZTBaseCandidateView* view) override { clicks.push_back(view->highlightedPoint()); }
    std::vector<ZeltoPlatform::Point> clicks;
};

/// The text operations of a canvas, in order.
inline std::vector<ZeltoPlatform::CanvasOperation> texts(const ZeltoPlatform::RecordingCanvas& canvas) {
    return canvas.operations(ZeltoPlatform::CanvasOperation::Kind::DrawText);
}

}  // namespace HostTest
