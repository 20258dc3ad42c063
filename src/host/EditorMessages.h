// The dictionary editor's alerts: message keys of the string table shown through their localized text.
#pragma once

#include <string>

#include "platform/ModalResponder.h"

namespace EditorMessages {

/// The key's text in the application's string table; the key itself when it has none.
std::string localized(const std::string& key);
/// An alert of the key's text with the one button "Confirmed", run modally.
void showOKMessage(const std::string& key, const std::string& informativeText = std::string(),
                   ZeltoPlatform::AlertStyle style = ZeltoPlatform::AlertStyle::Normal);
/// An alert with the buttons "Confirmed" and "Cancel", run modally; true when "Confirmed" was pressed.
bool showAlertMessage(const std::string& key, const std::string& informativeText = std::string(),
                      ZeltoPlatform::AlertStyle style = ZeltoPlatform::AlertStyle::Normal);
/// The text of "Confirm Remove" with the entry in place of its "%@".
std::string removeConfirmation(const std::string& entry);

}  // namespace EditorMessages
