// A responder that answers modals from a queue of answers a test or script gave in advance.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ModalResponder.h"

namespace ZeltoPlatform {

/// Answers each modal with the next queued answer. A modal with no answer queued, or one the
/// answer does not fit (a button it lacks, a path for an alert, a file an open panel does not
/// take), is a failure: it is recorded and the modal is cancelled, so nothing is consented to.
/// Answers never used are reported by unusedAnswers().
class ScriptedResponder : public ModalResponder {
public:
    /// Presses the button with the title ("Cancel" also presses a localized cancel button).
    void queueButton(const std::string& title);
    /// Answers a panel with OK and the path.
    void queuePath(const std::string& path);
    /// Cancels a panel, or presses an alert's "Cancel" button.
    void queueCancel();

    ModalAnswer answer(const ModalRequest& request) override;

    /// Every failure so far, one readable line each.
    const std::vector<std::string>& failures() const { return m_failures; }
    /// The answers still queued, as descriptions.
    std::vector<std::string> unusedAnswers() const;
    /// Drops the queue and the failures.
    void reset();

private:
    enum class Kind { Button, Path, Cancel };
    struct Answer {
        Kind kind;
        std::string value;
        std::string describe() const;
    };
    ModalAnswer fail(const ModalRequest& request, const std::string& why);

    std::deque<Answer> m_queue;
    std::vector<std::string> m_failures;
};

}  // namespace ZeltoPlatform
