// The notification window: a floating window whose every click asks its controller to fade it.
#pragma once

#include "host/CVFloatingWindow.h"

class CVNotifyController;

class CVNotifyWindow : public CVFloatingWindow {
public:
    using CVFloatingWindow::CVFloatingWindow;

    std::string kind() const override { return "CVNotifyWindow"; }
    /// A press anywhere in the window, over the message or not, goes to the controller's fade;
    /// other events reach the views as in any window.
    bool sendMouseEvent(ZeltoPlatform::MouseEventType type, ZeltoPlatform::Point windowPoint,
                        ZeltoPlatform::Point screenPoint, bool applicationActive) override;

    /// The outlet the layout sets: the controller that loaded the window (not owned).
    CVNotifyController* controller() const { return m_controller; }
    void setController(CVNotifyController* controller) { m_controller = controller; }

private:
    CVNotifyController* m_controller = nullptr;
};
