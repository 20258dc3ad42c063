// A responder that answers modals from a queue.
#include "platform/ScriptedResponder.h"

#include <algorithm>

namespace ZeltoPlatform {

// Queues answers in advance and matches them, first in first out, against the modals passed to
// answer(). Each modal takes one answer off the queue, and an answer that does not suit it goes
// through fail(), which records a line and cancels. Panels accept a path or a cancel; other modals
// accept a button title or, if they have a cancel button, a cancel.
void ScriptedResponder::queueButton(const std::string& title) { m_queue.push_back(Answer{Kind::Button, title}); }
void ScriptedResponder::queuePath(const std::string& path) { m_queue.push_back(Answer{Kind::Path, path}); }
void ScriptedResponder::queueCancel() { m_queue.push_back(Answer{Kind::Cancel, std::string()}); }

std::string ScriptedResponder::Answer::describe() const {
    switch (kind) {
    case Kind::Button: return "answer \"" + value + "\"";
    case Kind::Path: return "path \"" + value + "\"";
    case Kind::Cancel: return "cancel";
    }
    return "answer";
}

ModalAnswer ScriptedResponder::fail(const ModalRequest& request, const std::string& why) {
    m_failures.push_back(why + ": " + request.describe());
    return ModalAnswer::cancelled();
}

ModalAnswer ScriptedResponder::answer(const ModalRequest& request) {
    if (m_queue.empty()) return fail(request, "no answer queued");
    const Answer next = m_queue.front();
    // Removed before it is checked, so an answer that does not fit is used up and later answers
    // stay matched to later modals.
    m_queue.pop_front();
    const auto buttonIndex = [&request](const std::string& title) {
        auto it = std::find(request.buttons.begin(), request.buttons.end(), title);
        return it == request.buttons.end() ? -1 : static_cast<int>(it - request.buttons.begin());
    };
    switch (next.kind) {
    case Kind::Cancel:
        if (request.isPanel() || request.cancelButton >= 0) return ModalAnswer::cancelled();
        return fail(request, "cancel for a modal without a \"Cancel\" button");
    case Kind::Path:
        if (!request.isPanel()) return fail(request, next.describe() + " for a modal that is not a panel");
        // An empty reason means the request accepts the path.
        if (const std::string why = request.whyRefused(next.value); !why.empty()) return fail(request, why);
        return ModalAnswer::chosen(next.value);
    case Kind::Button:
        if (request.isPanel()) {
            if (next.value == "Cancel") return ModalAnswer::cancelled();
            return fail(request, next.describe() + " for a panel");
        }
        // The exact title is tried first, so a button really titled "Cancel" is reported by its
        // index; the cancel button with another title is only the fallback.
        if (buttonIndex(next.value) >= 0) return ModalAnswer::pressed(buttonIndex(next.value));
        if (next.value == "Cancel" && request.cancelButton >= 0) return ModalAnswer::cancelled();
        return fail(request, "no button for " + next.describe());
    }
    return fail(request, "unknown answer");
}

std::vector<std::string> ScriptedResponder::unusedAnswers() const {
    std::vector<std::string> unused;
    for (const auto& a : m_queue) unused.push_back(a.describe());
    return unused;
}

void ScriptedResponder::reset() {
    m_queue.clear();
    m_failures.clear();
}

}  // namespace ZeltoPlatform
