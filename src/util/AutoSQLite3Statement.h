// Scope guard that resets a borrowed, cached statement on every way out of a scope.
#pragma once

#include "util/SQLite3Statement.h"

/// Holds a statement it does not own and resets it when it lets go; never finalizes or deletes it.
class AutoSQLite3Statement {
public:
    /// Holds nothing.
    AutoSQLite3Statement() = default;
    /// Holds the statement (may be null); nothing is reset now.
    explicit AutoSQLite3Statement(SQLite3Statement* statement) : m_statement(statement) {}
    AutoSQLite3Statement(const AutoSQLite3Statement&) = delete;
    /// Resets the held statement, if any.
    ~AutoSQLite3Statement() { resetHeld(); }

    /// Resets the statement held so far, then holds the given one (the same one stays held, reset).
    AutoSQLite3Statement& operator=(SQLite3Statement* statement) {
        resetHeld();
        m_statement = statement;
        return *this;
    }
    /// Resets the statement held so far, then holds the other guard's statement too; both reset it when they end.
    AutoSQLite3Statement& operator=(AutoSQLite3Statement& other) { return *this = other.m_statement; }

    /// The held statement, possibly null.
    SQLite3Statement* get() const { return m_statement; }

private:
    void resetHeld() {
        if (m_statement) m_statement->reset();
    }

    SQLite3Statement* m_statement = nullptr;
};
