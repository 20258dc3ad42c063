// The process-wide owner of the table and phrase database connections, and maker of tables by name.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tables/CacheInterface.h"
#include "tables/DAOIMTable.h"
#include "tables/ZTInputMethodInfo.h"
#include "util/AVPath.h"
#include "util/SQLite3.h"

/// An installed database that cannot be opened; the message is "DAO: db loading from [<path>] failed!".
class DbLoadingFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Owns "tsi.db" and "imtables.db" (read-only), the profile store and the extra phrase databases,
/// lists the input-method tables and creates them by name. Main thread only.
class DAOFactory {
public:
    /// The process-wide factory over the module folder's "ZIROZozeziz" folder and the user's
    /// "profile.db", created on the first call. Throws DbLoadingFailure when either installed
    /// database cannot be opened (the next call tries again).
    static DAOFactory* getInstance();
    /// Deletes the process-wide factory; tables made over it must be gone first.
    static void lostInstance();

    /// Opens tableFolder/"tsi.db" and tableFolder/"imtables.db" read-only (throws DbLoadingFailure);
    /// the profile store is made at profilePath on first request.
    DAOFactory(const AVPath& tableFolder, const AVPath& profilePath);
    virtual ~DAOFactory();
    DAOFactory(const DAOFactory&) = delete;
    DAOFactory& operator=(const DAOFactory&) = delete;

    /// The phrase database connection; the factory keeps it.
    SQLite3* getTsiDbConnection() const { return m_tsi.get(); }
    /// The table database connection; the factory keeps it.
    SQLite3* getIMTableDbConnection() const { return m_imTables.get(); }
    /// A newly opened read-only connection to the UTF-8 path; throws DbLoadingFailure.
    static std::unique_ptr<SQLite3> getDbConnection(const std::string& path);
    /// The profile store, created on the first call (an unopenable file gives an empty store
    /// that refuses writes).
    CacheInterface* getCache();
    /// The connection of each path, in order, each file opened once for the factory's life; a
    /// path that cannot be opened is left out with a diagnostic.
    std::vector<SQLite3*> getExTsiDBConnections(const std::vector<std::string>& paths);
    /// The rows of tablelist by rankid, then name; empty (with a diagnostic) when it cannot be read.
    std::vector<ZTInputMethodInfo> inputMethodTableNames();
    /// A new table of the name, owned by the caller: the named kinds of table, else a generic
    /// table over the code table of that name. Null, with a diagnostic on standard error, when
    /// the table cannot be built (no such code table, no phrase table, no pinyin tables).
    std::unique_ptr<DAOIMTable> createIMTable(const std::string& name);
    /// The folder of the installed databases; extra phrase databases are looked up here.
    const AVPath& tableFolder() const { return m_folder; }

private:
    AVPath m_folder;
    AVPath m_profilePath;
    std::unique_ptr<SQLite3> m_tsi;
    std::unique_ptr<SQLite3> m_imTables;
    std::unique_ptr<CacheInterface> m_cache;
    std::map<std::string, std::shared_ptr<SQLite3>> m_extraTsi;

    static std::unique_ptr<DAOFactory> s_instance;
};
