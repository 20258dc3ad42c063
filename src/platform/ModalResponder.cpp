// What a modal asks and the responder that takes the first button.
#include "platform/ModalResponder.h"

namespace ZeltoPlatform {

const char* modalKindName(ModalKind kind) {
    switch (kind) {
    case ModalKind::Alert: return "alert";
    case ModalKind::AlertSheet: return "alert sheet";
    case ModalKind::Sheet: return "sheet";
    case ModalKind::OpenPanel: return "open panel";
    case ModalKind::SavePanel: return "save panel";
    }
    return "modal";
}

std::string ModalRequest::describe() const {
    std::string text = std::string(modalKindName(kind)) + " \"" + message + "\"";
    if (!informativeText.empty()) text += " (" + informativeText + ")";
    if (!buttons.empty()) {
        text += " [";
        for (std::size_t i = 0; i < buttons.size(); ++i) text += (i ? "|" : "") + buttons[i];
        text += "]";
    }
    if (style == AlertStyle::Critical) text += " critical";
    return text;
}

ModalAnswer DefaultResponder::answer(const ModalRequest& request) {
    if (request.isPanel() || request.buttons.empty()) return ModalAnswer::cancelled();
    return ModalAnswer::pressed(0);
}

}  // namespace ZeltoPlatform
