// An alert run modally or as a sheet.
#include "platform/Alert.h"

#include "platform/Bundle.h"
#include "platform/Modals.h"

namespace ZeltoPlatform {

int Alert::run(ModalKind kind) {
    if (m_request.buttons.empty()) m_request.buttons.push_back("OK");
    ModalRequest request = m_request;
    request.kind = kind;
    const std::string cancel = Bundle::main().localizedString("Cancel");
    for (std::size_t i = 0; i < request.buttons.size() && request.cancelButton < 0; ++i) {
        if (request.buttons[i] == "Cancel" || request.buttons[i] == cancel) request.cancelButton = static_cast<int>(i);
    }
    const ModalAnswer answer = Modals::ask(request);
    // Cancelling is never consent: it presses "Cancel", or no button at all.
    if (!answer.isCancelled()) return kAlertFirstButtonReturn + answer.button;
    return request.cancelButton >= 0 ? kAlertFirstButtonReturn + request.cancelButton : kAlertNoButtonReturn;
}

int Alert::runModal() { return run(ModalKind::Alert); }

void Alert::beginSheetModalForWindow(Window* parent, std::function<void(int response)> handler) {
    const int response = run(ModalKind::AlertSheet);
    if (handler) handler(response);
}

}  // namespace ZeltoPlatform
