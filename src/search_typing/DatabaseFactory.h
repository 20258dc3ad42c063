// Creates at most one search-typing database of each kind for its owner, and owns them.
#pragma once

#include <map>

#include "search_typing/ChineseDB.h"
#include "search_typing/ChineseUserDB.h"
#include "search_typing/Database.h"
#include "search_typing/EnglishDB.h"
#include "search_typing/EnglishUserDB.h"

/// The owner's databases, created closed and without a path on first request.
class DatabaseFactory {
public:
    enum DatabaseType {
        ChineseDictDatabase = 0,
        ChineseUserDatabase = 1,
        EnglishDictDatabase = 2,
        EnglishUserDatabase = 3,
    };

    DatabaseFactory() = default;
    /// resetAllDatabase().
    virtual ~DatabaseFactory();
    DatabaseFactory(const DatabaseFactory&) = delete;
    DatabaseFactory& operator=(const DatabaseFactory&) = delete;

    /// The database of type, constructed as a T on first request.
    template <typename T>
    Database* createDatabase(DatabaseType type) {
        auto it = m_databases.find(type);
        if (it != m_databases.end()) return it->second;
        Database* db = new T;
        m_databases[type] = db;
        return db;
    }
    /// Deletes (and so closes) every database; later getters create new, closed ones.
    void resetAllDatabase();

    /// The Chinese dictionary "DictZH.db".
    virtual ChineseDB* getChineseDictDatabase();
    /// An English dictionary (no caller opens one).
    virtual EnglishDB* getEnglishDictDatabase();
    /// The Chinese user store "SearchTypingDataZH.db".
    virtual ChineseUserDB* getChineseUserDatabase();
    /// The English user store (opened only by FindSequence::setDBFilePath with the English kind).
    virtual EnglishUserDB* getEnglishUserDatabase();

private:
    std::map<DatabaseType, Database*> m_databases;
};
