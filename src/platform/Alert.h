// An alert: a message, informative text, buttons and a style, run modally or as a sheet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ModalResponder.h"

namespace ZeltoPlatform {

class Window;

/// Responses of an alert: the first button answers 1000, the second 1001, and so on.
constexpr int kAlertFirstButtonReturn = 1000;
constexpr int kAlertSecondButtonReturn = 1001;
constexpr int kAlertThirdButtonReturn = 1002;
/// An alert that ended without any button pressed (nobody answered it).
constexpr int kAlertNoButtonReturn = -1001;

/// An alert. Its answer comes from the process's modal responder (Modals).
class Alert {
public:
    void setMessageText(const std::string& text) { m_request.message = text; }
    void setInformativeText(const std::string& text) { m_request.informativeText = text; }
    void setAlertStyle(AlertStyle style) { m_request.style = style; }
    /// Appends a button; the first is the default button.
    void addButtonWithTitle(const std::string& title) { m_request.buttons.push_back(title); }
    const ModalRequest& request() const { return m_request; }

    /// Shows the alert and answers kAlertFirstButtonReturn + the pressed button's index. An alert
    /// without buttons gets "OK". A cancelled answer presses the "Cancel" button (its title in
    /// English or in the bundle's language); without one no button is pressed and the answer is
    /// kAlertNoButtonReturn.
    int runModal();
    /// Shows the alert as a sheet over parent (logged as an alert sheet) and calls handler with the
    /// response when it ends; a null handler is allowed.
    void beginSheetModalForWindow(Window* parent, std::function<void(int response)> handler);

private:
    int run(ModalKind kind);

    ModalRequest m_request;
};

}  // namespace ZeltoPlatform
