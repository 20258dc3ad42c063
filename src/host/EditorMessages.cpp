// The dictionary editor's alerts: message keys of the string table shown through their localized text.
#include "host/EditorMessages.h"

#include "platform/Alert.h"
#include "platform/Bundle.h"

namespace EditorMessages {

namespace {

// Shows the dictionary editor's modal alerts. Both public alert calls go through one routine that
// localizes the key and leaves the informative text unset when it is empty. They differ in whether
// Cancel is offered and whether the answer is returned.
bool run(const std::string& key, const std::string& informativeText, ZeltoPlatform::AlertStyle style, bool withCancel) {
    ZeltoPlatform::Alert alert;
    alert.setMessageText(localized(key));
    if (!informativeText.empty()) alert.setInformativeText(informativeText);
    alert.setAlertStyle(style);
    // Must stay the first button added: the result below is true only for the first button's
    // return code.
    alert.addButtonWithTitle(localized("Confirmed"));
    if (withCancel) alert.addButtonWithTitle(localized("Cancel"));
    return alert.runModal() == ZeltoPlatform::kAlertFirstButtonReturn;
}

}  // namespace

std::string localized(const std::string& key) {
    return ZeltoPlatform::Bundle::main().localizedString(key, key);
}

void showOKMessage(const std::string& key, const std::string& informativeText, ZeltoPlatform::AlertStyle style) {
    run(key, informativeText, style, false);
}

bool showAlertMessage(const std::string& key, const std::string& informativeText, ZeltoPlatform::AlertStyle style) {
    return run(key, informativeText, style, true);
}

std::string removeConfirmation(const std::string& entry) {
    std::string text = localized("Confirm Remove");
    const std::size_t at = text.find("%@");
    // Without a placeholder the entry is appended: "Remove" with "abc" gives "Remove abc", while
    // "Remove %@?" gives "Remove abc?".
    if (at == std::string::npos) return text + " " + entry;
    return text.replace(at, 2, entry);
}

}  // namespace EditorMessages
