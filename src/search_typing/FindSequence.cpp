// Construction, configuration, opening of the two databases and release of the caches.
#include "search_typing/FindSequence.h"

#include <cstdlib>

#include "search_typing/SearchTypingLog.h"

namespace {

// Opens a user store with the row capacity and checks its version. A store that does not fit is never
// written: it stays closed and out of use until another path is set.
template <typename Store>
int openChecked(Store* store, const std::string& path, std::uint64_t capacity, Store*& inUse, std::string& lastError) {
    // The open's own result is not looked at here; the version check below decides whether the
    // store comes into use. inUse refers to the caller's member, which therefore ends up either
    // null or pointing to a store that passed.
    store->openDB(path);
    store->setCapacity(capacity);
    std::string message;
    const int result = store->checkIfDBInfoConsist(message);
    if (result == 0) {
        inUse = store;
    } else {
        lastError = store->lastError();
        store->closeDB();
        inUse = nullptr;
    }
    return result;
}

}  // namespace

FindSequence::FindSequence() : m_factory(new DatabaseFactory) { SearchTypingLog::toNothing(); }

// The three pointers only borrow stores owned by m_factory, which is destroyed after this body has
// run. The sink is switched first, so diagnostics written while the members are torn down go to
// standard error.
FindSequence::~FindSequence() {
    SearchTypingLog::toStandardError();
    m_chineseUserDB = nullptr;
    m_chineseDB = nullptr;
    m_englishUserDB = nullptr;
}

// The value is also kept for stores opened later, as setDBFilePath hands it to openChecked.
bool FindSequence::setLearnDBCapacity(std::uint64_t n) {
    if (n == m_learnDBCapacity) return false;
    m_learnDBCapacity = n;
    if (m_chineseUserDB) m_chineseUserDB->setCapacity(n);
    if (m_englishUserDB) m_englishUserDB->setCapacity(n);
    return true;
}

// Lowering the value from 700 to 500 with a full English queue runs the loop 200 times. The loop
// ends only because each dropOldestEnglishSentence call shortens the queue.
bool FindSequence::setCapacity(std::uint64_t n) {
    if (n == m_sentenceCapacity) return false;
    m_sentenceCapacity = n;
    m_cachedSentencesChanged = true;
    m_englishSentencesChanged = true;
    while (m_englishSentences.size() > n) dropOldestEnglishSentence();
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

// Without the variable, a file chosen earlier is given up as well, while m_dbgPath keeps its
// former value.
bool FindSequence::setDbgPath(const std::string& path) {
    if (std::getenv("ZELTO9_IME_DEBUG") == nullptr) {
        SearchTypingLog::toNothing();
        return false;
    }
    m_dbgPath = path;
    SearchTypingLog::toFile(path);
    return true;
}

// Path and result are remembered per kind, so repeating a path answers from memory and never
// retries a failed open. A retry needs another path in between, or freeCaches. An empty path or an
// unknown kind leaves the current store in use.
int FindSequence::setDBFilePath(const std::string& path, int kind) {
    if (path.empty()) return 0;
    if (kind == kEnglishUserStore) {
        if (path == m_englishDBFilePath) return m_englishDBFileResult;
        m_englishDBFilePath = path;
        m_englishDBFileResult =
            openChecked(m_factory->getEnglishUserDatabase(), path, m_learnDBCapacity, m_englishUserDB, m_lastError);
        return m_englishDBFileResult;
    }
    if (kind != kChineseUserStore) return 0;
    if (path == m_dbFilePath) return m_dbFileResult;
    m_dbFilePath = path;
    // The restored lists came from the previous file. Left valid, they could pass for the content
    // of the new one.
    m_restoredValid = false;
    m_dbFileResult = openChecked(m_factory->getChineseUserDatabase(), path, m_learnDBCapacity, m_chineseUserDB, m_lastError);
    return m_dbFileResult;
}

int FindSequence::setChineseDictFilePath(const std::string& path) {
    if (path == m_chineseDictPath) return m_chineseDictResult;
    m_chineseDictPath = path;
    ChineseDB* dict = m_factory->getChineseDictDatabase();
    // The factory's dictionary object is reused from path to path, so the earlier file is closed
    // before the next is opened.
    if (dict->isOpen()) dict->closeDB();
    dict->openDB(path);
    std::string message;
    m_chineseDictResult = dict->checkIfDBInfoConsist(message);
    // Both branches set m_chineseDB, so a new path that fails also takes the former dictionary out
    // of use.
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

// Capacities and the other configured limits survive; only loaded data, paths and open databases
// go.
void FindSequence::freeCaches() {
    m_cachedSentences.clear();
    m_results.clear();
    m_cachedSentencesChanged = true;
    m_restoredTexts.clear();
    m_restoredKeystrokes.clear();
    m_restoredValid = false;
    // The store pointers must not be used after this reset, so each is nulled below before the
    // method returns.
    m_factory->resetAllDatabase();
    m_chineseUserDB = nullptr;
    m_chineseDB = nullptr;
    // Path and result are cleared together. If the path stayed, setting it again would return the
    // remembered result and leave the store closed.
    m_dbFilePath.clear();
    m_dbFileResult = 0;
    m_chineseDictPath.clear();
    m_chineseDictResult = 0;
    m_englishSentences.clear();
    m_englishSentencesChanged = true;
    // Makes the next restoreCandidates read the learned entries again, since the maps cleared
    // below no longer hold them.
    m_englishRestoreNeeded = true;
    m_copyAndPaste = TextKeystrokesPair();
    m_copyAndPasteWords.clear();
    m_gappyTrigramIndex.clear();
    m_subSeqWords.clear();
    m_acronymSentences.clear();
    m_englishSentenceTexts.clear();
    m_englishSentenceKeystrokes.clear();
    m_acronymTexts.clear();
    m_acronymKeystrokes.clear();
    m_dictWords.clear();
    m_dictKeystrokes.clear();
    m_englishUserDB = nullptr;
    m_englishDBFilePath.clear();
    m_englishDBFileResult = 0;
    // The English dictionaries are held by this member and not through the factory pointers, so
    // they are closed by a call of their own.
    m_englishSystemDBs.clearDatabases();
    SearchTypingLog::stream() << "freeCaches()\n";
}
