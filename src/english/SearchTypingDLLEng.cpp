// The English search-typing engine: its set-up, the ready checks, the forwards and the full-store notice.
#include "english/SearchTypingDLLEng.h"

#include <memory>

#include "util/AVClock.h"
#include "util/AVStringToolKit.h"

namespace {

// Keeps the single English search engine and connects its corpus manager with its corpus store.
// initialize fills the store's paths and limits, links the two objects and sets ready;
// appendTextEn, writeDBSingle and GetCandidates do nothing before that. Searches and single
// additions go through the manager, while dictionary paths, clean-up and import go to the store.
// After the user data is switched, cleaned or imported, the manager loads the corpus into memory
// again so that both agree.
std::unique_ptr<SearchTypingDLLEng>& instance() {
    static std::unique_ptr<SearchTypingDLLEng> engine;
    return engine;
}

}  // namespace

// Creates the engine on first use and keeps ownership. The pointer dies with resetInstance, so
// callers should not hold it across that call; a later call here builds a new engine that needs
// initialize again.
SearchTypingDLLEng* SearchTypingDLLEng::getInstance() {
    if (!instance()) instance().reset(new SearchTypingDLLEng);
    return instance().get();
}

void SearchTypingDLLEng::resetInstance() { instance().reset(); }

// Clears only a callback that is still the current one, so an owner going away cannot remove its
// successor's. It does not create an engine just to clear it.
void SearchTypingDLLEng::clearCallBack(SearchTypingCallBack* callback) {
    if (instance() && instance()->m_callback == callback) instance()->m_callback = nullptr;
}

SearchTypingDLLEng::SearchTypingDLLEng() = default;

SearchTypingDLLEng::~SearchTypingDLLEng() {
    // Release runs while the manager still has its store; the pointer is cut only after that.
    m_corpusMgr.Release();
    // The store goes first; the manager must not reach it afterwards.
    m_corpusMgr.mCorpusDB = nullptr;
}

void SearchTypingDLLEng::freeCaches() { m_corpusMgr.Release(); }

// Does not call LoadUserCorpusToMemory itself; readDB and ReloadDB do.
void SearchTypingDLLEng::initialize(const SpecialModeConfig& config) {
    logPath = config.logPath;
    userDbPath = config.userDbPath;
    learnDBCapacity = config.learnDBCapacity;
    capacity = config.capacity;
    systemDictPath = config.systemDictPath;

    // Starts from the present configuration so that its other fields keep their values.
    ZtCorpusDBHelperConfig storeConfig = m_corpusDB.mConfig;
    // Only the low byte is used: 0x101 gives 1 and 0x100 gives 0.
    storeConfig.mLoadOnWorker = static_cast<std::uint8_t>(config.corpusHelperConfig & 0xFF);
    m_corpusDB.setConfig(storeConfig);
    m_corpusDB.AddSystemDict(systemDictPath);
    m_corpusDB.SetUserDict(userDbPath);
    m_corpusDB.SetSyncDict(config.syncDbPath);
    m_corpusDB.mExplicitCapacity = learnDBCapacity;
    m_corpusDB.mLearnedLimit = capacity;
    // The links run both ways: the manager works on this store, and the store uses the manager's
    // pools. Both are members of the engine, so the addresses hold as long as it lives.
    m_corpusMgr.mCorpusDB = &m_corpusDB;
    m_corpusDB.mPools = &m_corpusMgr.mPools;
    // Set last, so that the methods that test it find the paths, limits and links in place.
    ready = true;
}

bool SearchTypingDLLEng::isWordExistsInEnglishSystemDB(const std::string&) { return false; }

bool SearchTypingDLLEng::isAllWordExistsInEnglishSystemDB(std::vector<std::string>& words) {
    return m_corpusDB.IsAllWordsInSystemDB(words);
}

bool SearchTypingDLLEng::isAllShortWordExistsInEnglishSystemDB(std::vector<std::string>& words) {
    // An empty list answers false, although the loop alone would answer true. The loop stops at
    // the first word not found.
    if (words.empty()) return false;
    for (const std::string& word : words)
        if (!m_corpusDB.IsShortWordInSystemDB(word)) return false;
    return true;
}

// Stored as a learned row under the lower-cased keys. True means the text was handed to the
// manager; the result of AddCorpus is not passed back, so it does not prove that anything was
// stored.
bool SearchTypingDLLEng::appendTextEn(const std::string& keys, const std::string& text,
                                      const ZtInputCondition* condition) {
    if (!ready) return false;
    ZtCandidateInfo record;
    record.mWord = text;
    record.mKeystroke = AVStringToolKit::toLower(keys);
    record.mType = kZtTypeUserRow | kZtTypeLearned;
    record.mFreq = 1;
    m_corpusMgr.AddCorpus(record, condition);
    return true;
}

bool SearchTypingDLLEng::setDictPath(const std::string& path) { return m_corpusDB.AddSystemDict(path); }

bool SearchTypingDLLEng::deleteWordInEnglishSubseq(const std::string& word) {
    return m_corpusMgr.RemoveCropus(word) != 0;
}

// Sentences and words share one removal path, keyed by the text itself.
bool SearchTypingDLLEng::deleteArconymSentence(const std::string& sentence) {
    return deleteWordInEnglishSubseq(sentence);
}

bool SearchTypingDLLEng::addDictEnPath(const std::string&) { return false; }

bool SearchTypingDLLEng::unloadDictEn(const std::string&) { return false; }

int SearchTypingDLLEng::readDB(const std::string& path, int) {
    // The path must be set before the load, which would otherwise run with the previous user
    // dictionary.
    m_corpusDB.SetUserDict(path);
    m_corpusMgr.LoadUserCorpusToMemory();
    return 0;
}

// Unlike appendTextEn, the word itself serves as keystroke, in its own case, and the typed keys go
// to mUserKeystroke. The manager's result code is returned; 0 also stands for an engine that is
// not ready.
int SearchTypingDLLEng::writeDBSingle(int, const std::string& word, const std::string& keys,
                                      const ZtInputCondition* condition) {
    if (!ready) return 0;
    ZtCandidateInfo record;
    record.mWord = word;
    record.mKeystroke = word;
    record.mUserKeystroke = keys;
    record.mType = kZtTypeUserRow;
    record.mFreq = 1;
    const int result = m_corpusMgr.AddCorpus(record, condition);
    // Only a full store raises the notice; other results just go back to the caller.
    if (result == ZtCorpusDBHelper::kAddOverCapacity && m_callback) {
        const std::int64_t now = AVClock::now();
        if (now - m_lastFullTime >= kFullNoticeSeconds)
            m_callback->HandleSearchTypingEvent(SearchTypingCallBack::kExplicitWordsFull, std::string(), nullptr);
        // Updated on every refused addition, also when no notice was given, so repeated refusals
        // extend the silence. If the limit were 60, refusals 40 and 80 seconds after a notice
        // would both stay silent.
        m_lastFullTime = now;
    }
    return result;
}

int SearchTypingDLLEng::GetCandidates(std::vector<ZtCandidateInfo>& out, std::string& keys, int mode,
                                      const ZtInputCondition* condition) {
    if (!ready) return 0;
    return m_corpusMgr.GetCandidates(out, keys, mode, condition);
}

// Switches the user and sync stores only; the system dictionary, the limits and the ready flag
// stay as initialize left them.
int SearchTypingDLLEng::ReloadDB(const SpecialModeConfig& config) {
    m_corpusDB.SetUserDict(config.userDbPath);
    m_corpusDB.SetSyncDict(config.syncDbPath);
    m_corpusMgr.LoadUserCorpusToMemory();
    return 0;
}

// The engine keeps the bare pointer and does not own it, so the owner has to call clearCallBack
// before the object is destroyed.
void SearchTypingDLLEng::SetCallBack(SearchTypingCallBack* callback) { m_callback = callback; }

void SearchTypingDLLEng::EnableJumpSearch(bool on) { m_corpusMgr.mJumpSearch = on ? 1 : 0; }

// The reload runs whether or not the removal succeeded, so memory follows whatever the store now
// holds; the returned 1 or 0 speaks of the removal alone.
int SearchTypingDLLEng::cleanUserDB(int what) {
    const bool result = m_corpusDB.removeUserDB(what);
    m_corpusMgr.LoadUserCorpusToMemory();
    return result ? 1 : 0;
}

int SearchTypingDLLEng::importToUserDB(int kind, const std::string& path) {
    const bool result = m_corpusDB.importToUserDB(kind, path);
    // Reloaded after a failed import too, and the result was taken beforehand, so the reload does
    // not affect the answer.
    m_corpusMgr.LoadUserCorpusToMemory();
    return result ? 1 : 0;
}

void SearchTypingDLLEng::allowDBAccessFile(bool allow) { m_corpusDB.allowDBAccessFile(allow); }

void SearchTypingDLLEng::SetMinUserFreq(int freq) { m_corpusMgr.mMinUserFreq = freq; }
