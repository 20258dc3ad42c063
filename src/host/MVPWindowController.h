// The preferences window: a toolbar of three panes over one settings handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/WindowController.h"

class MVPConfigHandler;
class MVPBaseViewController;
class MVPGeneralViewController;
class MVPWindowViewController;
class MVPOtherViewController;

namespace ZeltoPlatform {
class View;
}

/// The preferences window's controller. The "preferences" layout makes it, its window with the
/// toolbar and its three panes (OVAppDelegate::kPreferencesLayoutName); awakeFromNib hands the handler to the panes and shows General.
class MVPWindowController : public ZeltoPlatform::WindowController {
public:
    /// Room above a pane for the title bar and the toolbar, in points.
    static constexpr double kTitleAndToolbarHeight = 75;

    /// Creates its handler over the user-data folder's "config.xml".
    MVPWindowController();
    /// The same over the given handler.
    explicit MVPWindowController(std::unique_ptr<MVPConfigHandler> handler);
    ~MVPWindowController() override;

    MVPConfigHandler& configHandler() { return *m_config; }
    /// The outlets the layout sets; the controller owns the panes.
    void setPanes(std::unique_ptr<MVPGeneralViewController> general, std::unique_ptr<MVPWindowViewController> window,
                  std::unique_ptr<MVPOtherViewController> other);
    MVPGeneralViewController* generalViewController() const { return _generalViewController.get(); }
    MVPWindowViewController* windowViewController() const { return _windowViewController.get(); }
    MVPOtherViewController* otherViewController() const { return _otherViewController.get(); }

    /// Loads the panes' preferences, shows General without animation, titles the window
    /// "General Settings", then windowDidLoad.
    void awakeFromNib() override;
    /// Centres the window and selects the toolbar item "General".
    void windowDidLoad();
    /// "General", "Window", "Other".
    std::vector<std::string> toolbarSelectableItemIdentifiers() const;
    /// Shows the pane of the toolbar item with its localized title, animated; any other
    /// identifier shows no pane and changes nothing.
    void changeView(const std::string& identifier);
    /// Puts view in the window in place of the pane shown; the window takes the view's width and
    /// its height + kTitleAndToolbarHeight, keeping its top edge. A null view leaves the window
    /// kTitleAndToolbarHeight high and 0 wide. Only a pane's view is put in the window (the panes
    /// own their views); any other only sizes it.
    void setActiveView(ZeltoPlatform::View* view, bool animate);

private:
    MVPBaseViewController* paneOf(const ZeltoPlatform::View* view) const;

    std::unique_ptr<MVPConfigHandler> m_config;
    std::unique_ptr<MVPGeneralViewController> _generalViewController;
    std::unique_ptr<MVPWindowViewController> _windowViewController;
    std::unique_ptr<MVPOtherViewController> _otherViewController;
};
