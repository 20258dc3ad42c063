// The factory owns its databases and deletes them through their virtual destructors.
#include "search_typing/DatabaseFactory.h"

// Creates each database when its getter is first called, keeps it in one map and deletes them all
// together. Every getter pairs one key with one class, which is what makes its static_cast valid.
DatabaseFactory::~DatabaseFactory() { resetAllDatabase(); }

void DatabaseFactory::resetAllDatabase() {
    // Pointers handed out by the getters dangle after this.
    for (auto& entry : m_databases) delete entry.second;
    m_databases.clear();
}

ChineseDB* DatabaseFactory::getChineseDictDatabase() {
    return static_cast<ChineseDB*>(createDatabase<ChineseDB>(ChineseDictDatabase));
}

ChineseUserDB* DatabaseFactory::getChineseUserDatabase() {
    return static_cast<ChineseUserDB*>(createDatabase<ChineseUserDB>(ChineseUserDatabase));
}

EnglishDB* DatabaseFactory::getEnglishDictDatabase() {
    return static_cast<EnglishDB*>(createDatabase<EnglishDB>(EnglishDictDatabase));
}

EnglishUserDB* DatabaseFactory::getEnglishUserDatabase() {
    return static_cast<EnglishUserDB*>(createDatabase<EnglishUserDB>(EnglishUserDatabase));
}
