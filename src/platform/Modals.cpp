// The process's modal responder and log.
#include "platform/Modals.h"

namespace ZeltoPlatform {

namespace {
// Routes each modal question to one process-wide responder and keeps a log of the requests. The
// responder pointer and the log are function-local statics, created on first use, and a null
// pointer selects the default responder.
DefaultResponder& defaultResponder() {
    static DefaultResponder responder;
    return responder;
}
ModalResponder*& current() {
    static ModalResponder* responder = nullptr;
    return responder;
}
std::vector<ModalRequest>& entries() {
    static std::vector<ModalRequest> log;
    return log;
}
}  // namespace

void Modals::setResponder(ModalResponder* responder) { current() = responder; }

ModalResponder& Modals::responder() {
    return current() ? *current() : static_cast<ModalResponder&>(defaultResponder());
}

ModalAnswer Modals::ask(const ModalRequest& request) {
    // Logged before asking, so a modal that the responder itself raises comes later in the log.
    record(request);
    ModalAnswer answer = responder().answer(request);
    // With two buttons, index 2 becomes cancelled; without buttons, every answer does.
    if (!request.isPanel() && answer.button >= static_cast<int>(request.buttons.size())) {
        return ModalAnswer::cancelled();
    }
    // A panel's OK means nothing without a path.
    if (request.isPanel() && !answer.isCancelled() && answer.path.empty()) return ModalAnswer::cancelled();
    return answer;
}

void Modals::record(const ModalRequest& request) { entries().push_back(request); }

const std::vector<ModalRequest>& Modals::log() { return entries(); }

void Modals::clearLog() { entries().clear(); }

}  // namespace ZeltoPlatform
