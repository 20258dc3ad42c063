// Key scripts of the terminal client: the platform's key names and quoted texts, and the client's own tokens.
#pragma once

#include <string>
#include <vector>

namespace ZeltoTerm {

/// One token of a script, with where it starts (1-based line and column, in bytes).
struct TermToken {
    enum class Kind {
        Keys, Click, ClickCell, Hover, Focus, Commit, Wait, Menu,
        Preferences,                  ///< the system's preferences command
        UiSet, UiPress, UiRow,        ///< ui:NAME=VALUE, ui:press:TITLE, ui:row:N
        Answer, OpenPath, SavePath, Cancel  ///< answers queued for the next modals
    };
    Kind kind = Kind::Keys;
    std::string text;  ///< the token as written (for Keys, a script the platform's KeyScript parses)
    int line = 1;
    int column = 1;
    int number = 0;       ///< click:N, hover:N, focus:N (from 1); the column of click:C,R
    int row = 0;          ///< the row of click:C,R and of ui:row:N (from 1)
    double seconds = 0;   ///< wait:S
    std::string title;    ///< menu:TITLE, the NAME of ui:NAME=VALUE, ui:press:TITLE, answer:TITLE; the path of open: and save:
    std::string value;    ///< the VALUE of ui:NAME=VALUE
};

/// Splits a script into tokens: blank-separated on any number of lines, "#" outside a quoted
/// text starting a comment up to the line's end. A quoted text (with \" and \\) may hold blanks.
/// Each token is checked: client tokens by their form, the others by the platform's KeyScript.
/// A NAME, VALUE, TITLE or PATH may be a quoted text (with \", \\ and \n for a line feed), to hold
/// blanks and lines.
/// False, with tokens untouched, on the first bad one; error then reads
/// "line L, column C: <what is wrong>".
bool parseTermScript(const std::string& script, std::vector<TermToken>& tokens, std::string& error);

}  // namespace ZeltoTerm
