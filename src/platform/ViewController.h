// A view controller: owns one view, which a layout of the registry builds on first use.
#pragma once

#include <memory>
#include <string>

#include "platform/LayoutRegistry.h"
#include "platform/View.h"

namespace ZeltoPlatform {

/// A view controller. view() builds the view on first use by loading the layout named at
/// construction with the controller as owner; the layout's factory hands the view over with
/// setView, and the objects the layout made are kept with the controller. The controller owns
/// its view while the view has no superview; showIn() lends it to a superview and takeViewBack()
/// returns it. A view still lent when the controller goes is taken out of its superview and
/// deleted with the controller, so the superview must still be there then.
class ViewController : public LayoutObject {
public:
    /// A controller whose view comes from the layout; an empty name means setView is called
    /// before the view is used.
    explicit ViewController(std::string layoutName = std::string());
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    const std::string& layoutName() const { return m_layoutName; }
    /// The view, loaded first when needed; null when the layout is missing or failed (logged) or
    /// gave no view.
    View* view();
    bool isViewLoaded() const { return m_view != nullptr; }
    /// Takes the view (a previous one that is not lent is dropped); viewDidLoad follows.
    void setView(std::unique_ptr<View> view);

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }

    /// Adds the view (loaded first when needed) to superview on top of its subviews; the view
    /// when it is now there, null when there is no view. A view lent elsewhere moves.
    View* showIn(View& superview);
    /// Takes the view back from its superview; false when it is not in one.
    bool takeViewBack();

protected:
    /// Called once the view is set; does nothing by default.
    virtual void viewDidLoad() {}

private:
    std::string m_layoutName;
    std::string m_title;
    View* m_view = nullptr;
    std::unique_ptr<View> m_ownedView;  // null while the view is lent to a superview
    LayoutObjects m_layoutObjects;
    bool m_loading = false;
};

}  // namespace ZeltoPlatform
