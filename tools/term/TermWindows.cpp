// The windows on screen read back through the window server and the candidate views' own models and cells.
#include "term/TermWindows.h"

#include "host/ZT1DCandidateView.h"
#include "host/ZT1DHorizontalCandidateView.h"
#include "host/ZT1DVerticalCandidateView.h"
#include "host/ZT2DCandidateView.h"
#include "term/TermControls.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"

namespace ZeltoTerm {

using ZeltoPlatform::Point;
using ZeltoPlatform::Rect;
using ZeltoPlatform::View;
using ZeltoPlatform::Window;

namespace {

ZTBaseCandidateView* findCandidateView(View* view)
{
    if (view == nullptr) return nullptr;
    if (auto* candidates = dynamic_cast<ZTBaseCandidateView*>(view)) return candidates;
    for (const auto& sub : view->subviews()) {
        if (ZTBaseCandidateView* found = findCandidateView(sub.get())) return found;
    }
    return nullptr;
}

// The view's origin in the window, measured from the window's top-left corner (views are placed
// with y upward in their superview).
Point originInWindow(const View& view, const Window& window)
{
    double x = 0, top = 0;
    const View* v = &view;
    double height = window.frame().height();
    std::vector<const View*> chain;
    for (; v != nullptr; v = v->superview()) chain.push_back(v);
    // From the content view down: each frame's top edge below its superview's top edge.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Rect& f = (*it)->frame();
        x += f.minX();
        top += height - f.maxY();
        height = f.height();
    }
    return Point{x, top};
}

// A cell of the candidate view (flipped, from its top-left) to a screen point at its centre.
Point screenPoint(const Window& window, const ZTBaseCandidateView& view, const Rect& cell)
{
    const Point origin = originInWindow(view, window);
    const Rect& frame = window.frame();
    return Point{frame.minX() + origin.x + cell.midX(), frame.maxY() - (origin.y + cell.midY())};
}

// The text of the first text field in the view tree (a notice's message, a tooltip's text).
bool fieldText(View* view, std::string& text)
{
    if (view == nullptr) return false;
    if (auto* field = dynamic_cast<ZeltoPlatform::TextField*>(view)) {
        text = field->stringValue();
        return true;
    }
    for (const auto& sub : view->subviews()) {
        if (fieldText(sub.get(), text)) return true;
    }
    return false;
}

std::string candidateKind(const ZTBaseCandidateView& view)
{
    if (dynamic_cast<const ZT2DCandidateView*>(&view)) return "candidates-grid";
    if (dynamic_cast<const ZT1DHorizontalCandidateView*>(&view)) return "candidates-horizontal";
    return "candidates-vertical";
}

}  // namespace

ZTBaseCandidateView* candidateView(Window& window) { return findCandidateView(window.contentView()); }

WindowRecord windowRecord(Window& window)
{
    WindowRecord r;
    const Rect& f = window.frame();
    r.x = f.minX();
    r.y = f.minY();
    r.width = f.width();
    r.height = f.height();
    r.alpha = window.alpha();
    r.kind = window.kind();
    ZTBaseCandidateView* view = candidateView(window);
    std::vector<ControlEntry> controls;
    if (view == nullptr && !(controls = listControls(window)).empty()) {
        r.title = window.title();
        for (const ControlEntry& entry : controls) r.controls.push_back(describeControl(entry));
        return r;
    }
    if (view == nullptr) {
        // The notify window is the host's own class; a tooltip is a panel holding a text field.
        const bool hasText = fieldText(window.contentView(), r.text);
        if (r.kind == "CVNotifyWindow") r.kind = "notice";
        else if (hasText) r.kind = "tooltip";
        return r;
    }
    r.kind = candidateKind(*view);
    const Candidates* page = view->candidates();
    if (page == nullptr) return r;
    r.keys = page->index;
    const bool grid = r.kind == "candidates-grid";
    for (const CandidateCategory& category : page->categories) {
        for (const CandidateTerm& term : category.candidates) r.items.push_back(term.rawCandidate);
        if (grid) r.rows.push_back(category.candidates.size());
    }
    // A grid's current index is its current row.
    const std::int64_t limit = static_cast<std::int64_t>(grid ? r.rows.size() : r.items.size());
    if (page->currentIndex >= 0 && page->currentIndex < limit)
        (grid ? r.currentRow : r.highlighted) = static_cast<long>(page->currentIndex);
    r.page = page->getPageString();
    return r;
}

std::vector<WindowRecord> visibleWindowRecords()
{
    std::vector<WindowRecord> out;
    for (Window* w : ZeltoPlatform::WindowServer::shared().visibleWindows()) out.push_back(windowRecord(*w));
    return out;
}

Window* candidateWindow()
{
    for (Window* w : ZeltoPlatform::WindowServer::shared().visibleWindows()) {
        if (candidateView(*w) != nullptr) return w;
    }
    return nullptr;
}

bool candidateCentre(int number, Point& point)
{
    Window* window = candidateWindow();
    if (window == nullptr || number < 1) return false;
    ZTBaseCandidateView* view = candidateView(*window);
    const auto* oneD = dynamic_cast<ZT1DCandidateView*>(view);
    const std::vector<Rect>* cells = nullptr;
    if (oneD != nullptr) cells = &oneD->layout().candidateRegion;
    else if (const auto* grid = dynamic_cast<ZT2DCandidateView*>(view)) cells = &grid->layout().candidateRegion;
    if (cells == nullptr || static_cast<std::size_t>(number) > cells->size()) return false;
    point = screenPoint(*window, *view, (*cells)[number - 1]);
    return true;
}

bool gridCellCentre(int column, int row, Point& point)
{
    Window* window = candidateWindow();
    if (window == nullptr) return false;
    auto* grid = dynamic_cast<ZT2DCandidateView*>(candidateView(*window));
    if (grid == nullptr) return false;
    const ZT2DCandidateLayout& layout = grid->layout();
    // The grid numbers its candidate columns from 2 (column 1 is the back cell) and its rows from 0.
    for (std::size_t i = 0; i < layout.candidateRegionIndex.size() && i < layout.candidateRegion.size(); ++i) {
        const Point& at = layout.candidateRegionIndex[i];
        if (static_cast<int>(at.x) == column + 1 && static_cast<int>(at.y) == row - 1) {
            point = screenPoint(*window, *grid, layout.candidateRegion[i]);
            return true;
        }
    }
    return false;
}

}  // namespace ZeltoTerm
