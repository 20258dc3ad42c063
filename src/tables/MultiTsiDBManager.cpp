// The phrase look-up over the installed and extra phrase databases.
#include "tables/MultiTsiDBManager.h"

#include <stdexcept>

#include "util/GeneralUtility.h"

// Looks words up in one required main database and then in the extra ones, in the order they were
// added, so that the earliest source of a word wins. The constructor runs update, which can be
// called again later: it adds sources and does not remove them.
MultiTsiDBManager::MultiTsiDBManager(SQLite3* mainConnection, const std::string& name,
                                     const std::vector<SQLite3*>& extraConnections)
    : m_name(name), m_main(mainConnection, name)
{
    update(extraConnections);
}

bool MultiTsiDBManager::isSource(SQLite3* connection) const
{
    if (connection == m_main.connection()) return true;
    for (const auto& extra : m_extras) {
        if (extra->connection() == connection) return true;
    }
    return false;
}

void MultiTsiDBManager::update(const std::vector<SQLite3*>& connections)
{
    // The setting is applied at every activation: a database given again must not be added again.
    for (SQLite3* connection : connections) {
        // isSource also sees the sources pushed earlier in this loop, so a connection listed twice
        // in one call is added once.
        if (!connection || isSource(connection)) continue;
        try {
            m_extras.push_back(std::make_shared<TsiDB>(connection, m_name));
        } catch (const std::runtime_error& e) {
            _grumbleOnly("MultiTsiDBManager: extra phrase database skipped: %s", e.what());
        }
    }
}

std::vector<Vocabulary> MultiTsiDBManager::getWordsByFullCodeset(const std::string& codes, ProfileManager* profiles,
                                                                 bool limited, std::size_t minLength)
{
    std::vector<Vocabulary> result = m_main.getWordsByFullCodeset(codes, profiles, limited, 0);
    for (const auto& extra : m_extras) {
        for (const Vocabulary& v : extra->getWordsByFullCodeset(codes, profiles, limited, minLength)) {
            bool present = false;
            // The comparison runs over the growing result, so repeats within one extra database
            // are dropped too. The main database's own words are not compared with each other.
            for (const Vocabulary& r : result) {
                if (r.word == v.word) {
                    present = true;
                    break;
                }
            }
            if (!present) result.push_back(v);
        }
    }
    return result;
}
