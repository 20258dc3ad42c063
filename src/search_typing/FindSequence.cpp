// Construction, configuration, opening of the two databases and release of the caches.
#include "search_typing/FindSequence.h"

#include <cstdlib>

#include "search_typing/SearchTypingLog.h"

FindSequence::FindSequence() : m_factory(new DatabaseFactory) { SearchTypingLog::toNothing(); }

FindSequence::~FindSequence() {
    SearchTypingLog::toStandardError();
    m_chineseUserDB = nullptr;
    m_chineseDB = nullptr;
}

bool FindSequence::setLearnDBCapacity(std::uint64_t n) {
    if (n == m_learnDBCapacity) return false;
    m_learnDBCapacity = n;
    if (m_chineseUserDB) m_chineseUserDB->setCapacity(n);
    return true;
}

bool FindSequence::setCapacity(std::uint64_t n) {
    if (n == m_sentenceCapacity) return false;
    m_sentenceCapacity = n;
    m_cachedSentencesChanged = true;
    return true;
}

bool FindSequence::setRelaxAcronymLength(std::uint64_t n) {
    if (n == m_relaxAcronymLength) return false;
    m_relaxAcronymLength = n;
    return true;
}

bool FindSequence::setMaxNumberReturned(std::uint64_t n) {
    if (n == m_maxNumberReturned) return false;
    m_maxNumberReturned = n;
    return true;
}

bool FindSequence::setDbgPath(const std::string& path) {
    if (std::getenv("ZELTO9_IME_DEBUG") == nullptr) {
        SearchTypingLog::toNothing();
        return false;
    }
    m_dbgPath = path;
    SearchTypingLog::toFile(path);
    return true;
}

int FindSequence::setDBFilePath(const std::string& path, int kind) {
    if (kind != kChineseUserStore || path.empty()) return 0;
    if (path == m_dbFilePath) return m_dbFileResult;
    m_dbFilePath = path;
    m_restoredValid = false;
    ChineseUserDB* store = m_factory->getChineseUserDatabase();
    store->openDB(path);
    store->setCapacity(m_learnDBCapacity);
    std::string message;
    m_dbFileResult = store->checkIfDBInfoConsist(message);
    if (m_dbFileResult == 0) {
        m_chineseUserDB = store;
    } else {
        // A store that does not fit is never written: it stays closed until another path is set.
        m_lastError = store->lastError();
        store->closeDB();
        m_chineseUserDB = nullptr;
    }
    return m_dbFileResult;
}

int FindSequence::setChineseDictFilePath(const std::string& path) {
    if (path == m_chineseDictPath) return m_chineseDictResult;
    m_chineseDictPath = path;
    ChineseDB* dict = m_factory->getChineseDictDatabase();
    if (dict->isOpen()) dict->closeDB();
    dict->openDB(path);
    std::string message;
    m_chineseDictResult = dict->checkIfDBInfoConsist(message);
    if (m_chineseDictResult == 0) {
        m_chineseDB = dict;
    } else {
        m_lastError = dict->lastError();
        dict->closeDB();
        m_chineseDB = nullptr;
    }
    return m_chineseDictResult;
}

long long FindSequence::dictionaryRecordCount() { return m_chineseDB ? m_chineseDB->recordCount() : -1; }

void FindSequence::freeCaches() {
    m_cachedSentences.clear();
    m_results.clear();
    m_cachedSentencesChanged = true;
    m_restoredTexts.clear();
    m_restoredKeystrokes.clear();
    m_restoredValid = false;
    m_factory->resetAllDatabase();
    m_chineseUserDB = nullptr;
    m_chineseDB = nullptr;
    m_dbFilePath.clear();
    m_dbFileResult = 0;
    m_chineseDictPath.clear();
    m_chineseDictResult = 0;
    SearchTypingLog::stream() << "freeCaches()\n";
}
