// The text-to-phonetic engine's message table and where its messages go.
#pragma once

#include <string>

namespace S2P {

/// The message of id as Big5 text (the engine's own form); "" for an id with no text.
const char* getAppTxt(int id);
/// The message of id as UTF-8.
std::string appTxtU8(int id);
/// Writes text (UTF-8) to standard output; a null text only marks standard output as failed.
void showMsg(const char* text);
/// Formats the message of id (a printf format) with the arguments and shows it in UTF-8.
void showAppMsg(int id, ...);
/// Selects the text of message 207 (2 or 1); set to 2 by initialCodePage.
void setCodePage(int page);
int codePage();

}  // namespace S2P
