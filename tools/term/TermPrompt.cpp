// Questions at the terminal: lines typed key by key, numbered choices, modals as questions.
#include "term/TermPrompt.h"

#include <cstdlib>

#include <utf8.h>

namespace ZeltoTerm {

// Builds each kind of question on one loop that reads a key and redraws. readLine turns key names
// into text through typedText, choose reads a number with readLine, and TerminalResponder::answer
// maps an alert to choose and a file panel to readLine. A cancelled or lost prompt travels up as
// false, then -1, then a cancelled answer.
std::string TermPrompt::typedText(const std::string& key)
{
    if (key == "Space") return " ";
    if (key == "minus") return "-";
    if (key.size() == 1 && key[0] > ' ' && key[0] < 0x7F) return key;
    // The quotes are dropped and a backslash yields the character after it, so "a\"b" types a"b. A
    // backslash directly before the closing quote has nothing to escape and is kept.
    if (key.size() >= 3 && key.front() == '"' && key.back() == '"') {
        std::string out;
        for (std::size_t i = 1; i + 1 < key.size(); ++i) {
            if (key[i] == '\\' && i + 2 < key.size()) ++i;
            out += key[i];
        }
        return out;
    }
    return "";
}

bool TermPrompt::readLine(const std::vector<std::string>& question, std::string& text)
{
    // Edits go to a copy, so a cancelled prompt leaves the caller's text as it was.
    std::string typed = text;
    for (;;) {
        std::vector<std::string> lines = question;
        lines.push_back("> " + typed + "_   (Return accepts, Esc cancels)");
        m_show(lines);
        const std::string key = m_readKey();
        if (key.empty() || key == "Esc" || key == "Return") {
            m_show({});  // answered: the question goes
            if (key != "Return") return false;
            text = typed;
            return true;
        }
        if (key == "BS") {
            // Drop the last whole character, not its last byte.
            auto end = typed.end();
            if (!typed.empty() && utf8::is_valid(typed.begin(), typed.end())) {
                // prior moves end back to the start of the last code point: in "aé" it steps over
                // two bytes and leaves "a". It throws on malformed UTF-8, which is why the text is
                // checked first and otherwise loses a single byte.
                utf8::prior(end, typed.begin());
                typed.erase(end, typed.end());
            } else if (!typed.empty()) {
                typed.pop_back();
            }
            continue;
        }
        // Keys that type nothing add an empty string, and the question is simply drawn again.
        typed += typedText(key);
    }
}

int TermPrompt::choose(const std::vector<std::string>& question, const std::vector<std::string>& choices)
{
    if (choices.empty()) return -1;
    std::vector<std::string> lines = question;
    for (std::size_t i = 0; i < choices.size(); ++i) lines.push_back(" " + std::to_string(i + 1) + " " + choices[i]);
    for (std::string number;;) {
        if (!readLine(lines, number)) return -1;
        if (number.empty()) return 0;
        char* end = nullptr;
        const long index = std::strtol(number.c_str(), &end, 10);
        // The whole text must be a number in range: "2" gives index 1 of two or more choices,
        // while "2x", "0" and a number too large for long are asked again.
        if (end != nullptr && *end == '\0' && index >= 1 && index <= static_cast<long>(choices.size()))
            return static_cast<int>(index - 1);
        number.clear();  // not one of them: ask again
    }
}

ZeltoPlatform::ModalAnswer TerminalResponder::answer(const ZeltoPlatform::ModalRequest& request)
{
    std::vector<std::string> question{std::string(ZeltoPlatform::modalKindName(request.kind)) + ": " + request.message};
    if (!request.informativeText.empty()) question.push_back(request.informativeText);
    if (!request.isPanel()) {
        const int index = m_prompt.choose(question, request.buttons);
        return index < 0 ? ZeltoPlatform::ModalAnswer::cancelled() : ZeltoPlatform::ModalAnswer::pressed(index);
    }
    if (!request.allowedFileTypes.empty()) {
        std::string types;
        for (const std::string& type : request.allowedFileTypes) types += (types.empty() ? "" : ", ") + type;
        question.push_back("file types: " + types);
    }
    // Marks where the fixed lines end. With a message and a types line asked is 2, so each refusal
    // cuts back to 2 and adds its reason and the prompt, and old reasons do not pile up.
    const std::size_t asked = question.size();
    question.push_back("path of the file:");
    std::string path = request.proposedName;
    // A path the panel would refuse is asked again with the reason, not dropped.
    for (;;) {
        // path keeps what was typed, so after a refusal the person edits the rejected path instead
        // of starting over.
        if (!m_prompt.readLine(question, path) || path.empty()) return ZeltoPlatform::ModalAnswer::cancelled();
        const std::string why = request.whyRefused(path);
        if (why.empty()) return ZeltoPlatform::ModalAnswer::chosen(path);
        question.resize(asked);
        question.push_back(why);
        question.push_back("path of the file:");
    }
}

}  // namespace ZeltoTerm
