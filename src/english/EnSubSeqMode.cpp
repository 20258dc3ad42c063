// The English sub-sequence mode: construction over its own manager and store, learning of the selected
// candidate, deletion, speed mode and the display hooks.
#include "english/EnSubSeqMode.h"

#include "english/EnglishCharClass.h"
#include "english/HunspellBridge.h"
#include "framework/OVService.h"
#include "util/GeneralUtility.h"

// Sets up English completion over a private corpus manager and store, and answers the calls made
// on the mode. Construction follows a fixed order: the store's files are opened and its limits
// set, manager and store are linked, and only then is the user corpus loaded through that link.
// Learning and deletion go to the manager, while both string and record searches end in the record
// form of generateCandidates. The speed flag and its length limit are shared state: the toggle
// changes the flag and the hide hooks pass both on.
EnSubSeqMode::EnSubSeqMode(const SpecialModeConfig& config, SearchTypingDLLEng* engine)
    : SpecialMode("EnSubSeq", nullptr, config), m_engine(engine) {
    m_displayPrefix = "Sub Sequence";
    m_isSubSeq = true;
    m_ready = true;

    ZtCorpusDBHelperConfig helperConfig;
    // One setting carries two bytes: 0x0102 gives mLoadOnWorker 2 and mBuildPacked 1.
    helperConfig.mLoadOnWorker = static_cast<std::uint8_t>(config.corpusHelperConfig & 0xFF);
    helperConfig.mBuildPacked = static_cast<std::uint8_t>(config.corpusHelperConfig >> 8);
    m_corpusDB.setConfig(helperConfig);
    // A failed open is only reported, so construction goes on to the other files and m_ready stays
    // true.
    if (!m_corpusDB.AddSystemDict(config.systemDictPath))
        _grumbleOnly("EnSubSeqMode: the English dictionary [%s] cannot be opened", config.systemDictPath.c_str());
    if (!m_corpusDB.SetUserDict(config.userDbPath))
        _grumbleOnly("EnSubSeqMode: the English user database [%s] cannot be opened", config.userDbPath.c_str());
    if (!m_corpusDB.SetSyncDict(config.syncDbPath))
        _grumbleOnly("EnSubSeqMode: the English sync database [%s] cannot be opened", config.syncDbPath.c_str());
    m_corpusDB.mExplicitCapacity = config.learnDBCapacity;
    m_corpusDB.mLearnedLimit = config.capacity;
    // Each member now holds an address inside the other, so a copied mode would point into its
    // source; the deleted copy operations rule that out.
    m_corpusMgr.mCorpusDB = &m_corpusDB;
    m_corpusDB.mPools = &m_corpusMgr.mPools;
    m_corpusMgr.LoadUserCorpusToMemory();
    HunspellBridge::getInstance();
}

EnSubSeqMode::~EnSubSeqMode() = default;

std::string EnSubSeqMode::KeystrokesRepresentation(const std::string&, const std::string&) { return std::string(); }

bool EnSubSeqMode::preSearch() { return false; }

std::vector<CandidateInfo> EnSubSeqMode::generateCandidates(const std::string& keys) {
    std::vector<ZtCandidateInfo> list;
    // Empty keys leave the list untouched, and it starts empty here, so they convert to no
    // candidates.
    generateCandidates(list, keys, nullptr);
    std::vector<CandidateInfo> out;
    ConvertCandidate(out, list);
    return out;
}

void EnSubSeqMode::updateCandidatesHighlight(std::vector<CandidateInfo>& candidates) { updateHighlights(candidates); }

int EnSubSeqMode::selectCandidate(const std::string& text, const std::string& keys) {
    std::string selected = text;
    // A space marks a phrase, which is learned unchanged. A single word loses only its trailing
    // marks: "hello!?" becomes "hello", "don't" stays whole, and "..." shrinks to nothing and
    // answers 0.
    if (selected.find(' ') == std::string::npos) {
        while (!selected.empty() && !EnglishCharClass::isAlnum(selected.back())) selected.pop_back();
        if (selected.empty()) return 0;
    }
    ZtCandidateInfo record(selected, selected, keys, 1, 0, kZtTypeUserRow, 0);
    return m_corpusMgr.AddCorpus(record, nullptr);
}

void EnSubSeqMode::endContext() {}

bool EnSubSeqMode::isSubSeq() {
    m_isSubSeq = true;
    return true;
}

int EnSubSeqMode::firstPageSize() { return 3; }

bool EnSubSeqMode::hideCandidateWhenMatchedCandidate(std::vector<CandidateInfo>& list) {
    // The limit is kept as an int but passed as an unsigned size, so it must never be negative: -1
    // would turn into a huge length.
    return hideMatched(list, m_speedMode, static_cast<std::size_t>(m_speedModeLimit), m_corpusDB);
}

void EnSubSeqMode::hideCandidateIfSpeedMode(const std::string& text, std::vector<CandidateInfo>& list) {
    hideShort(text, list, m_speedMode, static_cast<std::size_t>(m_speedModeLimit));
}

bool EnSubSeqMode::hideCandidateWhenMatchedCandidate(std::vector<ZtCandidateInfo>& list, const std::string& keys) {
    return hideMatched(list, keys, m_speedMode, static_cast<std::size_t>(m_speedModeLimit), m_corpusDB);
}

void EnSubSeqMode::hideCandidateIfSpeedMode(const std::string& text, std::vector<ZtCandidateInfo>& list) {
    hideShort(text, list, m_speedMode, static_cast<std::size_t>(m_speedModeLimit));
}

bool EnSubSeqMode::deleteWordFromDB(const std::string& text) { return m_corpusMgr.RemoveCropus(text) != 0; }

bool EnSubSeqMode::switchSpeedMode(OVService* service) {
    // The flag flips before the message is chosen, so the notice names the mode being entered.
    m_speedMode = !m_speedMode;
    if (service) service->notify(m_speedMode ? "Switch To Speed Mode" : "Switch To Normal Mode");
    return true;
}

void EnSubSeqMode::setSystemDictEn(const std::vector<std::string>&) {
    // An open dictionary stays as it is (loading it again costs as much as the first load); a closed one is
    // opened.
    if (!m_corpusDB.AddSystemDict(m_config.systemDictPath))
        _grumbleOnly("EnSubSeqMode: the English dictionary [%s] cannot be opened", m_config.systemDictPath.c_str());
}

void EnSubSeqMode::setMinUserFreq(int frequency) { m_corpusMgr.mMinUserFreq = frequency; }

void EnSubSeqMode::setEnglishMode(int mode) { m_englishMode = mode; }

void EnSubSeqMode::spellCheckByThread(const std::string&) {}

void EnSubSeqMode::setOptionBytes(std::uint8_t userKeyinA, std::uint8_t userKeyinB, std::uint8_t asyncSpellCheck,
                                  std::uint8_t spellCheck) {
    // Generation tests these bytes only against zero, so any nonzero value switches an option on.
    m_userKeyinA = userKeyinA;
    m_userKeyinB = userKeyinB;
    m_asyncSpellCheck = asyncSpellCheck;
    m_spellCheck = spellCheck;
}
