// Key scripts of the terminal client, split and checked before anything is typed.
#include "term/TermScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/KeyScript.h"

namespace ZeltoTerm {

namespace {

// A whole positive decimal number; false for anything else (sign, blanks, overflow).
bool positiveNumber(const std::string& text, int& value)
{
    // Six characters at most keep the value to 999999, so atoi cannot overflow an int; "0000001"
    // is refused for its length alone.
    if (text.empty() || text.size() > 6) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoi(text.c_str());
    // "0" and "000" pass the digit check and are refused here, after value has already been
    // written.
    return value > 0;
}

// A decimal number of seconds from 0 to one day, such as "2" or "0.5". Zero is accepted, unlike in
// positiveNumber.
bool seconds(const std::string& text, double& value)
{
    if (text.empty()) return false;
    for (char c : text) {
        // strtod by itself would also take signs, leading blanks, "1e3", "0x10", "inf" and "nan";
        // letting only digits and points through keeps those forms out.
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // "1.2.3" gets past the character check, but strtod stops at the second point, so *end is not
    // the terminator. A digit string too long for a double sets errno.
    return errno == 0 && end != nullptr && *end == '\0' && std::isfinite(value) && value <= 86400;
}

// A part of a token as written, or the text inside its quotes with \" \\ and \n undone.
std::string unquote(const std::string& text)
{
    // Text without both outer quotes keeps its backslashes as written. The size check stops a lone
    // quote from counting as both the opening and the closing one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return text;
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        // The closing quote is the last character, so i + 2 < size means the escaped character
        // still lies inside the text. Other than n, an escaped character stands for itself.
        if (text[i] == '\\' && i + 2 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// ui:NAME=VALUE, ui:press:TITLE, ui:row:N.
std::string classifyUi(TermToken& token, const std::string& value)
{
    const std::string usage = " (ui:NAME=VALUE, ui:press:TITLE or ui:row:N)";
    // The two prefixes are tried before the search for "=", so "press:a=b" presses the control
    // titled "a=b" and sets nothing. "press:" with no title falls through to the error at the end.
    if (value.compare(0, 6, "press:") == 0 && value.size() > 6) {
        token.kind = TermToken::Kind::UiPress;
        token.title = unquote(value.substr(6));
        return "";
    }
    if (value.compare(0, 4, "row:") == 0) {
        token.kind = TermToken::Kind::UiRow;
        if (positiveNumber(value.substr(4), token.row)) return "";
        return "bad row in " + token.text + usage;
    }
    // The name ends at the first "=" outside a quoted text.
    bool quoted = false;
    // In "a=b"=c, written with those quotes, the "=" at index 2 is inside the quotes and is passed
    // over; the one at index 5 splits the token into the name a=b and the value c.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && quoted) {
            ++i;
        } else if (value[i] == '"') {
            quoted = !quoted;
        } else if (value[i] == '=' && !quoted && i > 0) {
            token.kind = TermToken::Kind::UiSet;
            token.title = unquote(value.substr(0, i));
            // The value may be empty: after "Name=" the substr starts at the end of the text and
            // yields "".
            token.value = unquote(value.substr(i + 1));
            return "";
        }
    }
    return "bad control in " + token.text + usage;
}

// Fills the token's kind and values from its text; the reason when it is not a valid token.
std::string classify(TermToken& token)
{
    const std::string& t = token.text;
    const std::size_t colon = t.find(':');
    // Tokens without a colon, or with it first or last, and tokens that open with a quote are
    // client words or key scripts. So a quoted text holding a colon is typed, not read as
    // NAME:VALUE.
    if (t.empty() || t[0] == '"' || colon == std::string::npos || colon == 0 || colon + 1 == t.size()) {
        if (t == "commit") {
            token.kind = TermToken::Kind::Commit;
            return "";
        }
        if (t == "preferences") {
            token.kind = TermToken::Kind::Preferences;
            return "";
        }
        if (t == "cancel") {
            token.kind = TermToken::Kind::Cancel;
            return "";
        }
        // The parse is only a check: its events are dropped, and TermSession::typeKeys parses the
        // text again with the Caps Lock state of that moment.
        std::vector<ZeltoPlatform::Event> events;
        std::string error;
        if (!ZeltoPlatform::KeyScript::parse(t, false, events, error)) return "unknown token " + t;
        token.kind = TermToken::Kind::Keys;
        return "";
    }
    const std::string name = t.substr(0, colon), value = t.substr(colon + 1);
    if (name == "click") {
        // "click:3" puts 3 in number; "click:12,5" puts column 12 in number and 5 in row.
        const std::size_t comma = value.find(',');
        if (comma == std::string::npos) {
            token.kind = TermToken::Kind::Click;
            if (positiveNumber(value, token.number)) return "";
        } else {
            token.kind = TermToken::Kind::ClickCell;
            if (positiveNumber(value.substr(0, comma), token.number) &&
                positiveNumber(value.substr(comma + 1), token.row))
                return "";
        }
        return "bad candidate in " + t + " (click:N or click:COLUMN,ROW, from 1)";
    }
    if (name == "hover") {
        token.kind = TermToken::Kind::Hover;
        if (positiveNumber(value, token.number)) return "";
        return "bad candidate in " + t + " (hover:N, from 1)";
    }
    if (name == "focus") {
        token.kind = TermToken::Kind::Focus;
        // positiveNumber has already refused 0, so only the upper bound is left to test. The
        // number of fields in the session is not known here.
        if (positiveNumber(value, token.number) && token.number <= 2) return "";
        return "bad field in " + t + " (focus:1 or focus:2)";
    }
    if (name == "wait") {
        token.kind = TermToken::Kind::Wait;
        if (seconds(value, token.seconds)) return "";
        return "bad seconds in " + t + " (wait:S, at most 86400)";
    }
    if (name == "menu") {
        token.kind = TermToken::Kind::Menu;
        // Whether the menu has such an item is found out only when the token runs.
        token.title = unquote(value);
        return "";
    }
    if (name == "ui") return classifyUi(token, value);
    if (name == "answer" || name == "open" || name == "save") {
        token.kind = name == "answer" ? TermToken::Kind::Answer
                     : name == "open" ? TermToken::Kind::OpenPath
                                      : TermToken::Kind::SavePath;
        token.title = unquote(value);
        return "";
    }
    return "unknown token " + t;
}

}  // namespace

bool parseTermScript(const std::string& script, std::vector<TermToken>& tokens, std::string& error)
{
    // Tokens gather here and replace the caller's vector only at the end, which is what leaves it
    // untouched on an error. An empty script succeeds with no tokens.
    std::vector<TermToken> out;
    int line = 1, column = 1;
    std::size_t i = 0;
    // The position moves only through this function, so line and column stay in step with i.
    auto advance = [&](std::size_t n) {
        for (; n > 0 && i < script.size(); --n, ++i) {
            if (script[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
    };
    while (i < script.size()) {
        const char c = script[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            advance(1);
            continue;
        }
        // A comment can start only where a token could: in "a#b" the "#" is part of the token. The
        // line feed is left for the next turn to count.
        if (c == '#') {
            while (i < script.size() && script[i] != '\n') advance(1);
            continue;
        }
        TermToken token;
        token.line = line;
        token.column = column;
        // A token runs to the next blank; a quoted text inside it runs to its closing quote.
        std::size_t end = i;
        bool quoted = false;
        while (end < script.size()) {
            const char d = script[end];
            if (quoted) {
                if (d == '\\' && end + 1 < script.size()) {
                    // Stepping over the escaped pair keeps \" from closing the text.
                    end += 2;
                    continue;
                }
                if (d == '"') quoted = false;
                // Breaking off with quoted still set makes a text left open at the line's end an
                // error, instead of letting it swallow the following lines.
                if (d == '\n') break;
                ++end;
                continue;
            }
            if (d == ' ' || d == '\t' || d == '\r' || d == '\n') break;
            if (d == '"') quoted = true;
            ++end;
        }
        token.text = script.substr(i, end - i);
        if (quoted) {
            error = "line " + std::to_string(token.line) + ", column " + std::to_string(token.column) +
                    ": unterminated text " + token.text;
            return false;
        }
        const std::string reason = classify(token);
        if (!reason.empty()) {
            error = "line " + std::to_string(token.line) + ", column " + std::to_string(token.column) + ": " + reason;
            return false;
        }
        out.push_back(std::move(token));
        // The scan moved only end, so i is still at the token's start; this carries line and
        // column over the token.
        advance(end - i);
    }
    tokens = std::move(out);
    return true;
}

}  // namespace ZeltoTerm
