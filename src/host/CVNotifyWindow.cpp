// The notification window: a floating window whose every click asks its controller to fade it.
#include "host/CVNotifyWindow.h"

#include "host/CVNotifyController.h"

using namespace ZeltoPlatform;

bool CVNotifyWindow::sendMouseEvent(MouseEventType type, Point windowPoint, Point screenPoint, bool applicationActive) {
    if (type == MouseEventType::LeftMouseDown && isVisible() && m_controller != nullptr) {
        m_controller->fade();
        return true;
    }
    return Window::sendMouseEvent(type, windowPoint, screenPoint, applicationActive);
}
