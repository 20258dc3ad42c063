// Several English dictionaries answering as one.
#include "search_typing/MultiEnglishSystemDB.h"

// Keeps open dictionaries in a map by path and passes each look-up on to them, adding up,
// combining or appending their answers. A dictionary that opens but fails the version check makes
// the add return false yet stays in the map and takes part in look-ups.
bool MultiEnglishSystemDB::addDatabase(const std::string& path) {
    // A repeated path leaves lastError() as it was.
    if (m_databases.count(path)) return false;
    auto db = std::make_shared<EnglishDB>();
    m_databases[path] = db;
    db->openDB(path);
    if (!db->isOpen()) {
        m_lastError = db->lastError();
        m_databases.erase(path);
        return false;
    }
    return db->checkIfDBInfoConsist(m_lastError) == 0;
}

bool MultiEnglishSystemDB::unloadDatabase(const std::string& path) {
    auto it = m_databases.find(path);
    if (it == m_databases.end()) return false;
    it->second->closeDB();
    m_databases.erase(it);
    return true;
}

int MultiEnglishSystemDB::getFreqByWord(const std::string& word) {
    int sum = 0;
    // A word held by two dictionaries with 3 and 5 counts 8.
    for (auto& entry : m_databases) sum += entry.second->getFreqByWord(word);
    return sum;
}

bool MultiEnglishSystemDB::isWordExists(const std::string& word) {
    for (auto& entry : m_databases)
        if (entry.second->isWordExist(word)) return true;
    return false;
}

void MultiEnglishSystemDB::getWordsKeystrokesFromEnglishIndex(const std::string& idx, std::ostringstream& words,
                                                              std::ostringstream& keystrokes) {
    // Both streams receive the dictionaries' output in the same path order, appended to what they
    // already hold.
    for (auto& entry : m_databases) entry.second->getWordsKeystrokesFromEnglishIndex(idx, words, keystrokes);
}

void MultiEnglishSystemDB::getWordsKeystrokesFromEnglish(const std::string& keys, std::ostringstream& words,
                                                         std::ostringstream& keystrokes) {
    for (auto& entry : m_databases) entry.second->getWordsKeystrokesFromEnglish(keys, words, keystrokes);
}

void MultiEnglishSystemDB::clearDatabases() {
    for (auto& entry : m_databases) entry.second->closeDB();
    // The last error message survives the clearing.
    m_databases.clear();
}
