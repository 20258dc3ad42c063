// Reading key scripts.
#include "KeyScript.h"

#include <cctype>
#include <cstring>
#include <map>

namespace KeyScript {

namespace {

const char* const kShiftedSymbols = "~!@#$%^&*()_+{}|:\"<>?";

const std::map<std::string, unsigned>& namedKeys()
{
    static const std::map<std::string, unsigned> keys = {
        {"Return", 13}, {"Esc", 27},  {"BS", 8},    {"Del", 127}, {"Tab", 9},  {"Space", 32}, {"Left", 28},
        {"Right", 29},  {"Up", 30},   {"Down", 31}, {"Home", 1},  {"End", 4},  {"PgUp", 11},  {"PgDn", 12},
    };
    return keys;
}

// A whole non-negative number, or -1.
long number(const std::string& text)
{
    // Six digits at most keep the value under a million, so it cannot overflow here or when a
    // caller narrows it to int.
    if (text.empty() || text.size() > 6) return -1;
    long n = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

AVKeyModifiers shiftOf(unsigned char c)
{
    // The zero test is needed because strchr also finds the string's terminating null, which would
    // make a null byte count as shifted.
    const bool shifted = (c >= 'A' && c <= 'Z') || (c != 0 && std::strchr(kShiftedSymbols, c) != nullptr);
    return shifted ? AVKeyModifierShift : 0;
}

// The code of one character or key name ("minus" for "-", as the platform's scripts spell it);
// false when it is neither.
bool codeOf(const std::string& text, unsigned& code)
{
    if (text == "minus") {
        code = '-';
        return true;
    }
    // No key name has a single character, so this test cannot hide one. Control codes and bytes
    // from 127 up are refused.
    if (text.size() == 1) {
        code = static_cast<unsigned char>(text[0]);
        return code >= 32 && code < 127;
    }
    auto it = namedKeys().find(text);
    if (it == namedKeys().end()) return false;
    code = it->second;
    return true;
}

// Turns words and quoted texts into keys appended to the caller's Parsed. One Reader must serve a
// whole script, because the mode bits switched by Alnum and Full carry over from word to word.
class Reader {
public:
    explicit Reader(Parsed& out) : m_out(out) {}

    void add(unsigned code, AVKeyModifiers modifiers, const std::string& name,
             AVInputCommand::CommandType type = AVInputCommand::NormalKey)
    {
        // The modes are merged in when the key is added, so a later switch does not change keys
        // already read.
        AVInputCommand cmd(code, static_cast<AVKeyModifiers>(modifiers | m_modes), type);
        m_out.keys.push_back(Key{cmd, name});
    }

    // False when the word is no key.
    bool word(const std::string& w)
    {
        unsigned code = 0;
        if (w == "Alnum") {
            // The key is added before the bit flips, so it carries the state from before the
            // switch. In a script of Alnum, "a", Alnum, the first switch has the bit clear, while
            // the letter and the second switch have it set.
            add(0, 0, w, AVInputCommand::AlphanumericModeSwitch);
            m_modes = static_cast<AVKeyModifiers>(m_modes ^ AVKeyModifierAlphanumeric);
            return true;
        }
        if (w == "Full") {
            // Full only changes the state and adds no key of its own.
            m_modes = static_cast<AVKeyModifiers>(m_modes ^ AVKeyModifierFullWidth);
            return true;
        }
        if (w.size() == 3 && w.compare(0, 2, "KP") == 0 && std::isdigit(static_cast<unsigned char>(w[2]))) {
            add(static_cast<unsigned char>(w[2]), AVKeyModifierNumPad, w);
            return true;
        }
        if (w.compare(0, 4, "C-A-") == 0 && w.size() > 4 && codeOf(w.substr(4), code)) {
            add(code, AVKeyModifierCtrl | AVKeyModifierAlt, w);
            return true;
        }
        const struct {
            const char* prefix;
            AVKeyModifiers modifier;
        } single[] = {{"C-", AVKeyModifierCtrl}, {"S-", AVKeyModifierShift}, {"A-", AVKeyModifierAlt}};
        for (const auto& s : single) {
            // The code is taken as written and not raised to a capital: S-a gives code 97 with
            // Shift, whereas a quoted "A" gives 65 with Shift.
            if (w.size() > 2 && w.compare(0, 2, s.prefix) == 0 && codeOf(w.substr(2), code)) {
                add(code, s.modifier, w);
                return true;
            }
        }
        if (w.compare(0, 6, "Click:") == 0) {
            const long n = number(w.substr(6));
            // The limit keeps the code within the digits 1 to 9: Click:0 gives '1' and Click:8
            // gives '9'.
            if (n < 0 || n > 8) return false;
            add(static_cast<unsigned>('1' + n), 0, w);
            m_out.keys.back().command.m_sourceType = 1;
            return true;
        }
        if (w.compare(0, 5, "Cell:") == 0) {
            const std::string rest = w.substr(5);
            const std::size_t comma = rest.find(',');
            if (comma == std::string::npos) return false;
            // The split is at the first comma, so Cell:2,3 is row 2, column 3, while Cell:1,2,3
            // fails because "2,3" is not a number.
            const long row = number(rest.substr(0, comma)), column = number(rest.substr(comma + 1));
            if (row < 0 || column < 0) return false;
            add(0, 0, w);
            AVInputCommand& cmd = m_out.keys.back().command;
            cmd.m_sourceType = 2;
            cmd.m_candi2DRowIndex = static_cast<int>(row);
            cmd.m_candi2DColIndex = static_cast<int>(column);
            return true;
        }
        if (w.compare(0, 5, "Type:") == 0) {
            const long type = number(w.substr(5));
            if (type < 0 || type > 255) return false;
            add(0, 0, w, static_cast<AVInputCommand::CommandType>(type));
            return true;
        }
        // Bare words must be key names. A lone letter such as a is refused here and has to be
        // quoted.
        auto it = namedKeys().find(w);
        if (it == namedKeys().end()) return false;
        add(it->second, 0, w);
        return true;
    }

    void text(const std::string& t)
    {
        // Works byte by byte, so a character of several UTF-8 bytes becomes several keys. The cast
        // to unsigned char keeps bytes above 127 from turning into huge codes through sign
        // extension.
        for (char c : t) add(static_cast<unsigned char>(c), shiftOf(static_cast<unsigned char>(c)), std::string(1, c));
    }

private:
    Parsed& m_out;
    AVKeyModifiers m_modes = 0;
};

}  // namespace

Parsed parse(const std::string& script)
{
    Parsed out;
    Reader reader(out);
    std::size_t i = 0;
    while (i < script.size()) {
        if (std::isspace(static_cast<unsigned char>(script[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        // A quote opens a text only at the start of a word; in C-" it is the key itself. The text
        // ends at its closing quote, so the next word may follow without a blank.
        if (script[i] == '"') {
            std::string t;
            ++i;
            bool closed = false;
            while (i < script.size()) {
                // A backslash makes whatever follows literal, so \n gives the letter n. As the
                // script's last character it is kept as text, and the text is then reported as
                // unclosed.
                if (script[i] == '\\' && i + 1 < script.size()) {
                    t += script[i + 1];
                    i += 2;
                } else if (script[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    t += script[i++];
                }
            }
            if (!closed) {
                out.error = "unclosed text " + script.substr(start);
                out.position = start;
                return out;
            }
            reader.text(t);
            continue;
        }
        while (i < script.size() && !std::isspace(static_cast<unsigned char>(script[i]))) ++i;
        const std::string w = script.substr(start, i - start);
        // Reading stops at the first bad word, but the keys before it stay in the result, so
        // callers must look at error before using them.
        if (!reader.word(w)) {
            out.error = "unknown key name " + w;
            out.position = start;
            return out;
        }
    }
    return out;
}

}  // namespace KeyScript
