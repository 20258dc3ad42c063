// Key scripts: blank-separated key names and quoted texts read into the engines' key commands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "util/AVInputCommand.h"

namespace KeyScript {

/// One key of a script: the command and the script text it came from.
struct Key {
    AVInputCommand command;
    std::string name;
};

/// A script read into keys, or the first word it could not read.
struct Parsed {
    std::vector<Key> keys;
    std::string error;       ///< empty when the whole script was read
    std::size_t position = 0;  ///< byte offset (from 0) of the word in error
};

/// Reads a script. Words: "text" (each character one key with its code; Shift on capitals and on
/// ~!@#$%^&*()_+{}|:"<>?; a blank is Space; \" and \\ inside quotes), Return Esc BS Del Tab Space
/// Left Right Up Down Home End PgUp PgDn, KP0..KP9 (keypad digits), C-x S-x A-x C-A-x (x one
/// character or a key name, with Control, Shift, Alt), Alnum (the mode-switch command, which also
/// turns the alphanumeric bit of the following keys on or off), Full (turns their full-width bit
/// on or off), Click:N (the digit 1 + N from a list click), Cell:R,C (a grid click), Type:T
/// (command type T).
Parsed parse(const std::string& script);

}  // namespace KeyScript
