// The phrase-template mode over the user's "phrase.db".
#include "chinese/PhraseMode.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

#include "util/AVFolder.h"
#include "util/AVUtf8.h"

namespace {

// Answers a typed key with the user's template texts, opening the database anew for the lookup. A
// search calls preSearch first, which leaves m_db open or returns true to stop, and then
// generateCandidates, which reads the rows and closes m_db again. Table creation uses a connection
// of its own, so m_db is open only between those two calls.
const char* const kModeName = "文字範本";

SpecialModeConfig configOver(const std::string& path)
{
    SpecialModeConfig config;
    config.userDbPath = path;
    return config;
}

std::string userCopy()
{
    return U16ToU8(AVFolder::getInstance()->getCopiedUserDataFile(L"phrase.db", true));
}

// Advances by the length the decoder reports; the first bad sequence fails the whole text, and an
// empty text passes.
bool isValidUtf8(const char* text)
{
    const char* end = text + std::strlen(text);
    std::uint32_t cp = 0;
    std::size_t len = 0;
    for (const char* it = text; it < end; it += len) {
        if (!AVUtf8Detail::decodeNext(it, end, cp, len)) return false;
    }
    return true;
}

}  // namespace

PhraseMode::PhraseMode() : PhraseMode(userCopy()) {}

PhraseMode::PhraseMode(const std::string& path) : SpecialMode(U8ToB5(kModeName), nullptr, configOver(path))
{
    // The lookup query names this table, and SQLite cannot prepare a statement over a missing one,
    // so it is created before the first search.
    createCommonPhraseTableIfNotExist();
    m_displayPrefix = kModeName;
    m_ready = true;
}

PhraseMode::~PhraseMode() = default;

bool PhraseMode::createCommonPhraseTableIfNotExist()
{
    SQLite3 db;
    if (db.open(m_config.userDbPath.c_str(), false) != SQLITE_OK) return false;
    const int rc = db.execute(
        "CREATE TABLE IF NOT EXISTS CommonPhraseTable (uddkey TEXT, uddtext TEXT, categoryID INT, timestamp INTEGER);"_sql);
    db.close();
    return rc == SQLITE_OK;
}

bool PhraseMode::commitBufferAfterSelectingCandidate() { return true; }

std::string PhraseMode::KeystrokesRepresentation(const std::string& keys, const std::string&) { return keys; }

bool PhraseMode::preSearch()
{
    if (m_db.open(m_config.userDbPath.c_str(), false) == SQLITE_OK) return false;
    const char* error = m_db.handle ? sqlite3_errmsg(m_db.handle) : "out of memory";
    std::fprintf(stderr, "phrase templates: cannot open %s: %s\n", m_config.userDbPath.c_str(), error);
    // SQLite may hand out a handle even when opening fails, so it is closed here, after its error
    // text has been read.
    m_db.close();
    return true;
}

std::vector<CandidateInfo> PhraseMode::generateCandidates(const std::string& keys)
{
    std::vector<std::string> texts;
    if (m_db.isOpen) {
        std::shared_ptr<SQLite3Statement> query = m_db.prepare(
            "SELECT uddtext FROM uddTable WHERE uddkey = ?1 "
            "UNION ALL SELECT uddtext FROM CommonPhraseTable WHERE uddkey = ?1;"_sql);
        // Both halves of the query use ?1, so one bind serves them.
        if (query && query->bind_text(1, keys) == SQLITE_OK) {
            std::set<std::string> seen;
            while (query->step() == SQLITE_ROW) {
                const char* text = query->column_text(0);
                if (!text || !isValidUtf8(text)) continue;
                // The set only filters; the vector keeps the order of first appearance, so rows A,
                // B, A give A, B.
                if (seen.insert(text).second) texts.emplace_back(text);
            }
        }
        // The statement goes before the connection, because SQLite does not fully close a
        // connection that still has live statements.
        query.reset();
    }
    m_db.close();
    return CandidateInfo::FromStringVectorToDisplaycandidate(texts, keys, CandidateSourceSpecialMode);
}

int PhraseMode::selectCandidate(const std::string&, const std::string&) { return 0; }
