// An alert run modally or as a sheet.
#include "platform/Alert.h"

#include "platform/Modals.h"

namespace ZeltoPlatform {

int Alert::run(ModalKind kind) {
    if (m_request.buttons.empty()) m_request.buttons.push_back("OK");
    ModalRequest request = m_request;
    request.kind = kind;
    const ModalAnswer answer = Modals::ask(request);
    // Escape presses the last button of an alert, as closing it would.
    const int index = answer.isCancelled() ? static_cast<int>(m_request.buttons.size()) - 1 : answer.button;
    return kAlertFirstButtonReturn + index;
}

int Alert::runModal() { return run(ModalKind::Alert); }

void Alert::beginSheetModalForWindow(Window* parent, std::function<void(int response)> handler) {
    const int response = run(ModalKind::AlertSheet);
    if (handler) handler(response);
}

}  // namespace ZeltoPlatform
