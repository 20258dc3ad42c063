// The process's modal responder and the log of every modal shown.
#pragma once

#include <vector>

#include "platform/ModalResponder.h"

namespace ZeltoPlatform {

/// Where alerts, sheets and panels put their questions. Without a responder set, a
/// DefaultResponder answers.
class Modals {
public:
    /// The responder is not owned and must outlive its use; null restores the default one.
    static void setResponder(ModalResponder* responder);
    static ModalResponder& responder();

    /// Logs the request, then asks the responder. An answer naming a button the request does not
    /// have is taken as cancelled.
    static ModalAnswer ask(const ModalRequest& request);
    /// Logs a modal that asks nobody (a sheet of the application's own controls).
    static void record(const ModalRequest& request);

    /// Every modal shown since the start or the last clearLog, in order.
    static const std::vector<ModalRequest>& log();
    static void clearLog();
};

}  // namespace ZeltoPlatform
