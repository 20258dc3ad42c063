// Each statement operation is one call of SQLite on the held handle.
#include "util/SQLite3Statement.h"

// Forwards each operation to SQLite on the one handle taken at construction, which is finalized
// here together with its bindings; finalizing null does nothing. A run binds the parameters,
// steps, and reads columns while step reports a row. Reset must come before new bindings, and
// since it keeps the old ones, clear is needed when a parameter should fall back to NULL.
SQLite3Statement::~SQLite3Statement() { sqlite3_finalize(m_statement); }

int SQLite3Statement::reset() { return sqlite3_reset(m_statement); }

int SQLite3Statement::clear() { return sqlite3_clear_bindings(m_statement); }

// On a statement that has been stepped and not reset, SQLite refuses the binding with
// SQLITE_MISUSE.
int SQLite3Statement::bind_text(int index, const std::string& text) {
    // The whole value: a length of -1 would cut it at an embedded NUL.
    return sqlite3_bind_text64(m_statement, index, text.data(), static_cast<sqlite3_uint64>(text.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SQLite3Statement::bind_int(int index, int value) { return sqlite3_bind_int(m_statement, index, value); }

int SQLite3Statement::bind_int64(int index, long long value) {
    return sqlite3_bind_int64(m_statement, index, static_cast<sqlite3_int64>(value));
}

int SQLite3Statement::bind_double(int index, double value) {
    return sqlite3_bind_double(m_statement, index, value);
}

int SQLite3Statement::bind_null(int index) { return sqlite3_bind_null(m_statement, index); }

int SQLite3Statement::step() { return sqlite3_step(m_statement); }

// Reading the same column as another type may convert the value and invalidate this pointer, so
// copy the text first.
const char* SQLite3Statement::column_text(int column) {
    return reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
}

int SQLite3Statement::column_int(int column) { return sqlite3_column_int(m_statement, column); }

long long SQLite3Statement::column_int64(int column) {
    return static_cast<long long>(sqlite3_column_int64(m_statement, column));
}

double SQLite3Statement::column_double(int column) { return sqlite3_column_double(m_statement, column); }

int SQLite3Statement::column_count() { return sqlite3_column_count(m_statement); }
