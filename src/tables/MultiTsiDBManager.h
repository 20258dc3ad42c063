// The phrase look-up of one table over the installed phrase database and any extra ones.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tables/TsiDB.h"

/// Joins the installed phrase database and the extra ones, de-duplicating their words.
class MultiTsiDBManager {
public:
    /// The installed database's look-up (throws as TsiDB does), then update(extraConnections).
    MultiTsiDBManager(SQLite3* mainConnection, const std::string& name, const std::vector<SQLite3*>& extraConnections);

    /// Adds one source per connection not yet a source (null ones skipped), in order. An extra
    /// database without the phrase table is skipped with a diagnostic; the others keep working.
    void update(const std::vector<SQLite3*>& connections);
    /// The installed database's words (no length filter), then the new words of each extra
    /// database (at least minLength characters), compared byte for byte.
    std::vector<Vocabulary> getWordsByFullCodeset(const std::string& codes, ProfileManager* profiles, bool limited,
                                                  std::size_t minLength);
    /// Number of extra databases in use.
    std::size_t extraCount() const { return m_extras.size(); }

private:
    bool isSource(SQLite3* connection) const;

    std::string m_name;
    TsiDB m_main;
    std::vector<std::shared_ptr<TsiDB>> m_extras;
};
