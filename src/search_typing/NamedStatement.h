// One entry of a store's table of statements: a cache name and its literal SQL.
#pragma once

#include <string>
#include <string_view>

#include "util/SQLite3Format.h"
#include "util/SQLite3Statement.h"

struct NamedStatement {
    const char* name;
    SQLite3Format sql;
};

/// The entry of table whose name is name; the table must hold it (the names are our own literals).
template <std::size_t N>
const NamedStatement& statementNamed(const NamedStatement (&table)[N], const char* name) {
    for (const NamedStatement& s : table)
        if (std::string_view(s.name) == name) return s;
    return table[0];  // unreachable for the names the stores use; the first entry keeps it defined
}

/// A text column of the current row; "" for NULL.
inline std::string columnText(SQLite3Statement* st, int column) {
    const char* t = st->column_text(column);
    return t ? t : "";
}
