// One prepared SQLite statement, finalized when its object ends.
#pragma once

#include <sqlite3.h>

#include <string>

class SQLite3;

/// A prepared statement handed out by SQLite3::prepare under a shared pointer; each operation is one SQLite call
/// and returns SQLite's result. Parameter indexes start at 1, column indexes at 0.
class SQLite3Statement {
public:
    virtual ~SQLite3Statement();
    SQLite3Statement(const SQLite3Statement&) = delete;
    SQLite3Statement& operator=(const SQLite3Statement&) = delete;

    /// Makes the statement ready to run again; the bindings stay. SQLite's result code.
    virtual int reset();
    /// Sets every parameter to NULL. SQLite's result code.
    virtual int clear();
    /// Binds the whole text (UTF-8 bytes, embedded NULs included), copied by SQLite at once. SQLite's result code.
    virtual int bind_text(int index, const std::string& text);
    /// Binds an integer. SQLite's result code.
    virtual int bind_int(int index, int value);
    /// Binds a 64-bit integer (timestamps past 2038, large counts). SQLite's result code.
    virtual int bind_int64(int index, long long value);
    /// Binds a floating-point value. SQLite's result code.
    virtual int bind_double(int index, double value);
    /// Binds NULL. SQLite's result code.
    virtual int bind_null(int index);
    /// Runs to the next row: SQLITE_ROW (100) while a row is ready, SQLITE_DONE (101) at the end, else a failure code.
    virtual int step();
    /// The column's UTF-8 text, owned by the statement until the next step or reset; null for a NULL value.
    virtual const char* column_text(int column);
    /// The column as an integer (0 for NULL).
    virtual int column_int(int column);
    /// The column as a 64-bit integer (0 for NULL).
    virtual long long column_int64(int column);
    /// The column as a floating-point value (0.0 for NULL).
    virtual double column_double(int column);
    /// Number of result columns.
    virtual int column_count();

protected:
    /// Takes ownership of a prepared handle (may be null, then every operation fails harmlessly).
    explicit SQLite3Statement(sqlite3_stmt* statement) : m_statement(statement) {}

private:
    friend class SQLite3;
    sqlite3_stmt* m_statement;
};
