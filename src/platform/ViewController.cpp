// A view controller.
#include "platform/ViewController.h"

#include "platform/SystemLog.h"

namespace ZeltoPlatform {

// Loads the view on first use and then tracks it twice: m_view points to it, and m_ownedView holds
// it except while a superview does. A null m_ownedView beside a set m_view therefore means the
// view is lent, which the destructor, setView, showIn and takeViewBack test. Loading passes this
// controller as owner, and a call to setView during the load is what fills m_view.
ViewController::ViewController(std::string layoutName) : m_layoutName(std::move(layoutName)) {}

ViewController::~ViewController() {
    // A lent view is deleted here, not by its superview after we are gone.
    if (m_view != nullptr && !m_ownedView) m_view->removeFromSuperview();
}

View* ViewController::view() {
    if (m_view != nullptr || m_loading || m_layoutName.empty()) return m_view;
    m_loading = true;  // a factory asking for the view it is building gets null, not a loop
    LayoutObjects made;
    const LayoutStatus status = LayoutRegistry::shared().load(m_layoutName, this, made);
    m_loading = false;
    if (status != LayoutStatus::Loaded) {
        SystemLogClient::shared().log(LogLevel::Error, "Cannot load the view layout " + m_layoutName + ".");
        return nullptr;
    }
    for (auto& object : made) m_layoutObjects.push_back(std::move(object));
    if (m_view == nullptr)
        SystemLogClient::shared().log(LogLevel::Error, "The view layout " + m_layoutName + " gave no view.");
    return m_view;
}

void ViewController::setView(std::unique_ptr<View> view) {
    // A lent view is deleted here, since the returned pointer is discarded; one still owned goes
    // with the assignment below.
    if (m_view != nullptr && !m_ownedView) m_view->removeFromSuperview();
    m_ownedView = std::move(view);
    m_view = m_ownedView.get();
    if (m_view != nullptr) viewDidLoad();
}

View* ViewController::showIn(View& superview) {
    if (view() == nullptr) return nullptr;
    // Added to itself, the view would be its own superview, and View::window() would never end.
    if (&superview == m_view) return nullptr;
    if (!m_ownedView) {
        if (m_view->superview() == &superview) return m_view;
        m_ownedView = m_view->removeFromSuperview();
    }
    return superview.addSubview(std::move(m_ownedView));
}

bool ViewController::takeViewBack() {
    if (m_view == nullptr || m_ownedView) return false;
    m_ownedView = m_view->removeFromSuperview();
    return m_ownedView != nullptr;
}

}  // namespace ZeltoPlatform
