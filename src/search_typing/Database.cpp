// Opening, closing, statements by name and the version check of a search-typing database.
#include "search_typing/Database.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

#include "search_typing/SearchTypingLog.h"
#include "util/AutoSQLite3Statement.h"

// Keeps one SQLite connection and a map of prepared statements for subclasses, which add their own
// tables and look-ups. Opening creates the connection object, opens the stored path and then hands
// over to the subclass through checkIfTableCreated. Statements are prepared against that
// connection and lent out as raw pointers, so they live no longer than it does. Failures end in a
// non-zero code with the text left in m_lastError.
Database::Database(bool readOnly) : m_readOnly(readOnly) {}

Database::~Database() { closeDB(); }

bool Database::setFilePath(const std::string& path) {
    if (path == m_filePath) return false;
    m_filePath = path;
    return true;
}

// The path is stored before closeDB, which does not touch it, so openDB() finds the new one. A 0
// for an unchanged path says nothing about the connection: it may be closed or failed, and
// openDB() is the call that opens it again.
int Database::openDB(const std::string& path) {
    if (!setFilePath(path)) return 0;
    closeDB();
    return openDB();
}

int Database::openDB() {
    // Held before opening, so that a failed open leaves a failed database rather than a closed one.
    m_DB.reset(new SQLite3);
    m_lastError.clear();
    int rc = m_DB->open(m_filePath.c_str(), m_readOnly);
    if (rc == SQLITE_OK) {
        // Set before the subclass runs, because setPrepareStatement and checkIfDBInfoConsist both
        // refuse to work while it is false.
        m_isOpen = true;
        // A fresh user store is made in one commit, not one journaled commit a statement.
        if (m_readOnly) {
            rc = checkIfTableCreated();
        } else {
            m_DB->inOneTransaction([&] { rc = checkIfTableCreated(); });
        }
        if (rc == 0) return 0;
    }
    if (m_DB->handle) {
        const int own = sqlite3_errcode(m_DB->handle);
        // Overwrites the text only when the connection itself reports an error; otherwise a
        // message already left by checkIfTableCreated stands.
        if (own != SQLITE_OK) m_lastError = sqlite3_errmsg(m_DB->handle);
    }
    if (m_lastError.empty()) m_lastError = "cannot open " + m_filePath;
    return rc;
}

int Database::closeDB() {
    for (auto& entry : m_statements)
        if (entry.second) entry.second->reset();
    // Statements go before the connection, since SQLite does not fully close a connection that
    // still has unfinalized statements. Pointers from getPrepareStatement are dead from here on.
    m_statements.clear();
    if (m_DB) m_DB->close();
    m_DB.reset();
    m_isOpen = false;
    m_ready = false;
    return 0;
}

int Database::ensureDBOpen() {
    if (!m_DB) return openDB();
    // A failed connection is not retried here; closeDB must drop it first, or openDB() replace it.
    return m_isOpen ? 0 : 4;
}

int Database::executeSQLCmd(SQLite3Format sql) {
    const int open = ensureDBOpen();
    if (open != 0) return open;
    const int rc = m_DB->execute(sql);
    if (rc != SQLITE_OK) {
        takeError();
        return rc;
    }
    return 0;
}

int Database::beginTransaction() { return executeSQLCmd("BEGIN;"_sql); }

int Database::endTransaction() { return executeSQLCmd("END;"_sql); }

int Database::keepStatement(const std::string& name, const std::shared_ptr<SQLite3Statement>& statement) {
    // Stored even when null: the preparing getPrepareStatement erases such an entry and tries
    // again.
    m_statements[name] = statement;
    if (statement) return 0;
    const int rc = m_isOpen ? takeError() : 4;
    if (!m_isOpen) m_lastError = "the database is not open: " + m_filePath;
    SearchTypingLog::stream() << "SQLite3 error! msg in setPrepareStatement for <" << name
                              << ">, msg: " << m_lastError << "\n";
    return rc;
}

SQLite3Statement* Database::getPrepareStatement(const std::string& name) const {
    auto it = m_statements.find(name);
    return it == m_statements.end() ? nullptr : it->second.get();
}

int Database::takeError() {
    int rc = SQLITE_ERROR;
    if (m_DB && m_DB->handle) {
        rc = sqlite3_errcode(m_DB->handle);
        m_lastError = sqlite3_errmsg(m_DB->handle);
        // Callers return this code straight from a failure path, so it must not read as success.
        if (rc == SQLITE_OK) rc = SQLITE_ERROR;
    } else {
        m_lastError = "no connection to " + m_filePath;
    }
    return rc;
}

std::string Database::kernelVersion() const {
    return std::to_string(m_kernelVersionMajor) + "." + std::to_string(m_kernelVersionMinor);
}

int Database::str2int(const std::string& text) {
    std::size_t i = 0;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value stays far below the limit of long: "12345678" stops at
        // 1234567 and gives 1000000.
        if (value > 1000000) return 1000000;  // no real version is this large; avoid overflow
    }
    return static_cast<int>(value);
}

int Database::checkIfDBInfoConsist(std::string& message) {
    m_lastError.clear();
    message.clear();
    if (!m_DB) {
        const int rc = openDB();
        if (rc != 0) {
            message = m_lastError;
            return rc;
        }
    }
    if (!m_isOpen) return 4;

    // The catalogue is asked first because preparing a query on a missing DbInfo would fail and
    // look like a read error.
    auto catalogue = m_DB->prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'DbInfo';"_sql);
    if (!catalogue) return takeError();
    int rc = catalogue->step();
    if (rc != SQLITE_ROW) return takeError();
    if (catalogue->column_int(0) == 0) return 0;

    auto version = m_DB->prepare("SELECT value FROM DbInfo WHERE key = 'kernelversion';"_sql);
    if (!version) return takeError();
    rc = version->step();
    if (rc == SQLITE_DONE) return 0;
    if (rc != SQLITE_ROW) return takeError();
    const char* raw = version->column_text(0);
    const std::string stored = raw ? raw : "";

    // The first word of the value, blanks before it skipped.
    std::size_t start = 0;
    while (start < stored.size() && std::isspace(static_cast<unsigned char>(stored[start]))) ++start;
    std::size_t end = start;
    while (end < stored.size() && !std::isspace(static_cast<unsigned char>(stored[end]))) ++end;
    // With major version 2, " 2.7 x" yields the word "2.7", then 2, and fits; "3.0" does not. A
    // null or blank value gives -1 from str2int and is refused too.
    if (str2int(stored.substr(start, end - start)) == m_kernelVersionMajor) return 0;

    m_lastError = "The Database version is invalid!! We need at least " + kernelVersion() + ". But got " + stored;
    message = m_lastError;
    return -1;
}

int Database::addDBInfo() { return 1; }

long long Database::fileChangeCounter() const {
    const int fd = ::open(m_filePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    unsigned char header[100];
    const ssize_t got = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    // Sixteen bytes take in the zero that ends the literal, which is part of the header's magic
    // string. A file shorter than 100 bytes also gives -1.
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) return -1;
    if (header[18] == 2 || header[19] == 2) return -1;  // WAL
    // Big-endian: bytes 0, 0, 1, 2 give 258. The first byte is widened before the shift so that a
    // high bit cannot make the result negative.
    return (static_cast<long long>(header[24]) << 24) | (header[25] << 16) | (header[26] << 8) | header[27];
}
