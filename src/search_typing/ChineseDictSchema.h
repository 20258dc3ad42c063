// The layout of the read-only Chinese search-typing dictionary "DictZH.db", with its CREATE statements.
#pragma once

#include "util/SQLite3Format.h"

/// DictZH.db (UTF-8 text throughout; the program only reads it, the data build writes it)
///   ChineseDict (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, keystroke TEXT NOT NULL, text TEXT NOT NULL,
///                ime TEXT NOT NULL, freq INTEGER DEFAULT 1)
///       One row per text, keystroke and input method. keystroke holds one group of keys per word of the
///       text, groups separated by single blanks; freq is read clamped to 0..65535.
///       index ChineseDict_ime_text (ime, text), ChineseDict_ime_keystroke (ime, keystroke).
///   ChineseIndex (Idx TEXT, IME TEXT, Texts TEXT, Keystrokes TEXT)
///       One row per index key and input method. Idx is the first three typed keys (fewer when fewer
///       were typed), lower case. Texts and Keystrokes are line lists ("\n" between lines, none after
///       the last): line n of Keystrokes is the keystroke of line n of Texts.
///       index ChineseIndex_idx_ime (Idx, IME).
///   DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT)
///       "kernelversion" = "2.0"; a file without it passes the version check.
struct ChineseDictSchema {
    /// Every table and index of the file, as one SQL script.
    static constexpr SQLite3Format CreateSQL =
        "CREATE TABLE ChineseDict (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, keystroke TEXT NOT NULL, "
        "text TEXT NOT NULL, ime TEXT NOT NULL, freq INTEGER DEFAULT 1);"
        "CREATE TABLE ChineseIndex (Idx TEXT, IME TEXT, Texts TEXT, Keystrokes TEXT);"
        "CREATE TABLE DbInfo (key TEXT PRIMARY KEY NOT NULL, value TEXT);"_sql;
    /// The look-up indexes, made after the rows are in.
    static constexpr SQLite3Format IndexSQL =
        "CREATE INDEX ChineseDict_ime_text ON ChineseDict (ime, text);"
        "CREATE INDEX ChineseDict_ime_keystroke ON ChineseDict (ime, keystroke);"
        "CREATE INDEX ChineseIndex_idx_ime ON ChineseIndex (Idx, IME);"_sql;
};
