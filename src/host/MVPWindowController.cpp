// The preferences window.
#include "host/MVPWindowController.h"

#include "host/MVPConfigHandler.h"
#include "host/MVPGeneralViewController.h"
#include "host/MVPOtherViewController.h"
#include "host/MVPWindowViewController.h"
#include "platform/Bundle.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"

using ZeltoPlatform::Rect;
using ZeltoPlatform::View;

namespace {

// Keeps one settings handler and three panes, and shows one pane at a time. awakeFromNib hands the
// handler to the panes and shows General, and changeView picks a pane by its toolbar identifier;
// both go through setActiveView, which swaps the views and resizes the window. setPanes has to
// come before awakeFromNib, since a pane not set by then is skipped and gets no handler. The panes
// own their views, so a view is shown and taken out through its pane.
const char* const kGeneral = "General";
const char* const kWindow = "Window";
const char* const kOther = "Other";

std::string localized(const char* key) { return ZeltoPlatform::Bundle::main().localizedString(key); }

}  // namespace

MVPWindowController::MVPWindowController() : MVPWindowController(std::make_unique<MVPConfigHandler>()) {}

// The panes are given a bare pointer to this handler. m_config is declared before them and members
// are destroyed in reverse order, so the handler outlives them.
MVPWindowController::MVPWindowController(std::unique_ptr<MVPConfigHandler> handler) : m_config(std::move(handler)) {}

// The panes go first, taking their views out of the window that the base still holds.
MVPWindowController::~MVPWindowController() = default;

void MVPWindowController::setPanes(std::unique_ptr<MVPGeneralViewController> general,
                                   std::unique_ptr<MVPWindowViewController> window,
                                   std::unique_ptr<MVPOtherViewController> other) {
    _generalViewController = std::move(general);
    _windowViewController = std::move(window);
    _otherViewController = std::move(other);
}

void MVPWindowController::awakeFromNib() {
    MVPBaseViewController* panes[] = {_generalViewController.get(), _windowViewController.get(),
                                      _otherViewController.get()};
    for (MVPBaseViewController* pane : panes) {
        if (pane) pane->loadPreferences(m_config.get());
    }
    // Follows the loop so that General's preferences are loaded before its view is shown.
    if (_generalViewController) setActiveView(_generalViewController->view(), false);
    if (window()) window()->setTitle(localized("General Settings"));
    // Comes last because centring has to work with the size setActiveView has just given the
    // window.
    windowDidLoad();
}

void MVPWindowController::windowDidLoad() {
    if (window() == nullptr) return;
    window()->center();
    if (ZeltoPlatform::Toolbar* toolbar = window()->toolbar()) toolbar->setSelectedItemIdentifier(kGeneral);
}

std::vector<std::string> MVPWindowController::toolbarSelectableItemIdentifiers() const {
    return {kGeneral, kWindow, kOther};
}

void MVPWindowController::changeView(const std::string& identifier) {
    const struct {
        const char* identifier;
        MVPBaseViewController* pane;
        const char* title;
    } panes[] = {
        {kGeneral, _generalViewController.get(), "General Settings"},
        {kWindow, _windowViewController.get(), "Candidate Settings"},
        {kOther, _otherViewController.get(), "Other Settings"},
    };
    for (const auto& entry : panes) {
        // A pane that is not set is treated like an unknown identifier: the loop runs out, and the
        // view and title stay as they were.
        if (identifier != entry.identifier || entry.pane == nullptr) continue;
        setActiveView(entry.pane->view(), true);
        if (window()) window()->setTitle(localized(entry.title));
        return;
    }
}

MVPBaseViewController* MVPWindowController::paneOf(const View* view) const {
    MVPBaseViewController* panes[] = {_generalViewController.get(), _windowViewController.get(),
                                      _otherViewController.get()};
    for (MVPBaseViewController* pane : panes) {
        // A pane that has loaded no view cannot own this one, so it is passed over before view()
        // is asked.
        if (pane && pane->isViewLoaded() && pane->view() == view) return pane;
    }
    return nullptr;
}

void MVPWindowController::setActiveView(View* view, bool animate) {
    ZeltoPlatform::Window* shown = window();
    if (shown == nullptr) return;
    View* content = shown->contentView();
    // Looks only at the front subview, which is enough as long as the content view holds one pane
    // at a time. If that is already the requested view, it stays in place and only the sizes are
    // set again.
    if (!content->subviews().empty()) {
        View* first = content->subviews().front().get();
        if (first != view) {
            // A pane's view goes back to its owner so that it can be shown again later.
            if (MVPBaseViewController* pane = paneOf(first)) {
                pane->takeViewBack();
            } else {
                first->removeFromSuperview();  // not a pane's: dropped
            }
        }
    }
    const ZeltoPlatform::Size size = view ? view->frame().size : ZeltoPlatform::Size{0, 0};
    const Rect old = shown->frame();
    const double height = size.height + kTitleAndToolbarHeight;
    // The origin is the bottom left corner, so y is worked out from the top edge. With the old top
    // at 800 and a view of 400 by 300, the height is 375 and y is 425, which leaves the top at
    // 800.
    shown->setFrame(Rect(old.minX(), old.maxY() - height, size.width, height), true, animate);
    if (view == nullptr) return;
    // Uses the size copied before the window changed, so the view keeps its own measure whatever
    // the resize did to its frame.
    content->setFrame(Rect(ZeltoPlatform::Point{}, size));
    view->setFrame(Rect(ZeltoPlatform::Point{}, size));
    if (MVPBaseViewController* pane = paneOf(view)) pane->showIn(*content);
}
