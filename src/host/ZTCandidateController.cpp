// The window controller of one candidate window: a floating panel holding one candidate view, sized to the page and placed at the caret.
#include "host/ZTCandidateController.h"

#include "platform/Screens.h"

using namespace ZeltoPlatform;

ZTCandidateController::ZTCandidateController(const ViewFactory& viewClass)
    : m_keyLabelFont(FontSystem::shared().systemFont(14)), m_candidateFont(FontSystem::shared().systemFont(18)) {
    // Starts with no size; layoutCandidateView gives it the size of the page.
    auto panel = std::make_unique<Panel>(Rect(128, 128, 0, 0), kWindowBorderless | kWindowNonactivatingPanel);
    panel->setLevel(WindowLevel::kShielding + 1);
    panel->setHasShadow(false);
    std::unique_ptr<ZTBaseCandidateView> view = viewClass();
    view->setFrame(Rect());
    // A click runs from the view's mouseUp through this action to candidateViewMouseDidClick, and
    // from there to the delegate.
    view->setTarget(this);
    view->setAction(&ZTCandidateViewTarget::candidateViewMouseDidClick);
    // The content view owns the candidate view; m_view only points to it.
    m_view = static_cast<ZTBaseCandidateView*>(panel->contentView()->addSubview(std::move(view)));
    setWindow(std::move(panel));
}

ZTCandidateController::~ZTCandidateController() = default;

void ZTCandidateController::layoutCandidateView() {
    // With nothing to show, the last page's layout and window size stay.
    if (m_delegate == nullptr || m_delegate->candidateCountForController(this) == 0) return;
    m_view->setCandidates(m_delegate->getCandidates());
    // Key labels are drawn in the candidate font too.
    m_view->setKeyLabelFont(m_candidateFont, m_candidateFont);
    // The order is fixed: measuring needs the page and the fonts, addPadding works on the measured
    // cells, and sizeForView reads the frame that padding computed.
    m_view->measureMaxSize();
    m_view->addPadding(kPadding);
    const Size size = m_view->sizeForView();
    m_view->setFrameSize(size);
    m_view->updateTrackingAreas();  // over the new bounds
    Window* w = window();
    const Rect old = w->frame();
    // Window coordinates grow upwards, so the origin moves to keep the top edge still: from bottom
    // 100 and height 60 to height 90 gives bottom 70, with the top at 160 both times.
    w->setFrame(Rect(old.minX(), old.minY() + old.height() - size.height, size.width, size.height), true);
    m_view->setNeedsDisplay();
}

bool ZTCandidateController::visible() const { return window()->isVisible(); }

void ZTCandidateController::setVisible(bool visible) {
    if (visible) {
        window()->orderFront();
    } else {
        window()->orderOut();
    }
}

Point ZTCandidateController::windowTopLeftPoint() const {
    const Rect f = window()->frame();
    return Point{f.minX(), f.maxY()};
}

void ZTCandidateController::setWindowTopLeftPoint(Point p, double adjustmentHeight) {
    const Screens& screens = Screens::shared();
    Rect area;
    if (const Screen* s = screens.screenWhoseVisibleFrameContains(p)) {
        area = s->visibleFrame;
    } else if (const Screen* main = screens.mainScreen()) {
        area = main->visibleFrame;
    }
    double a = adjustmentHeight;
    // An adjustment above half the screen area's height is dropped entirely, not shortened.
    if (a > area.height() / 2) a = 0;
    const double w = window()->frame().width();
    const double h = window()->frame().height();
    double y = p.y;
    // If the window would reach below the area it goes above the point instead: p.y 50, height 100
    // and adjustment 20 put the top at 170 and the bottom at 70.
    if (p.y - h < area.minY()) y = p.y + h + a;
    if (y >= area.maxY()) y = area.maxY() - 1;
    double x = p.x;
    if (p.x + w >= area.maxX()) x = area.maxX() - w;
    // Checked after the right edge, so a window wider than the area keeps its left edge visible.
    if (x < area.minX()) x = area.minX();
    window()->setFrameTopLeftPoint(Point{x, y});
}

void ZTCandidateController::candidateViewMouseDidClick(ZTBaseCandidateView* view) {
    if (m_delegate != nullptr) m_delegate->candidateControllerDidSelectCandidateAtPoint(this, view->highlightedPoint());
}
