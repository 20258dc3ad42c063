// What a modal asks and who answers it: alerts, sheets and file panels put their question to a responder.
#pragma once

#include <string>
#include <vector>

namespace ZeltoPlatform {

enum class ModalKind { Alert, AlertSheet, Sheet, OpenPanel, SavePanel };
enum class AlertStyle { Normal, Critical };

/// "alert", "alert sheet", "sheet", "open panel", "save panel".
const char* modalKindName(ModalKind kind);

/// A modal as it is shown (and logged).
struct ModalRequest {
    ModalKind kind = ModalKind::Alert;
    std::string message;
    std::string informativeText;
    std::vector<std::string> buttons;          ///< alerts: in order, the first is the default
    int cancelButton = -1;                     ///< alerts: the button cancelling presses; -1: none
    AlertStyle style = AlertStyle::Normal;
    std::vector<std::string> allowedFileTypes; ///< panels: extensions without the dot; empty: any
    std::string proposedName;                  ///< save panels

    bool isPanel() const { return kind == ModalKind::OpenPanel || kind == ModalKind::SavePanel; }
    /// Panels: whether the path's extension is one of the allowed types (any, when none are set).
    bool hasAllowedType(const std::string& path) const;
    /// Panels: "" when the panel takes the path as its answer, else why not (an open panel takes an
    /// existing file of an allowed type; a save panel any path that names a file).
    std::string whyRefused(const std::string& path) const;
    /// One line naming the kind, the message and the buttons, for logs and failures.
    std::string describe() const;
};

/// The answer: the index of the button pressed (alerts), or OK with a path (panels); cancelled
/// otherwise.
struct ModalAnswer {
    int button = -1;   ///< index into the request's buttons; -1: cancelled
    std::string path;  ///< panels: the chosen file, when not cancelled

    static ModalAnswer cancelled() { return ModalAnswer{}; }
    static ModalAnswer pressed(int index) { return ModalAnswer{index, std::string()}; }
    static ModalAnswer chosen(const std::string& path) { return ModalAnswer{0, path}; }
    bool isCancelled() const { return button < 0; }
};

/// Answers modals in place of the user.
class ModalResponder {
public:
    virtual ~ModalResponder() = default;
    virtual ModalAnswer answer(const ModalRequest& request) = 0;
};

/// Cancels every modal: nobody answered, so nothing is consented to.
class DefaultResponder : public ModalResponder {
public:
    ModalAnswer answer(const ModalRequest& request) override;
};

}  // namespace ZeltoPlatform
