// The base of the typing modes entered by a trigger, and the factories of their engine records.
#include "model/SpecialMode.h"

#include "util/AVFolder.h"

namespace {

// A module's file, below the installed folder's "Modules" folder as AVFolder's module folder is.
std::string moduleFile(const AVPath& installedFolder, const std::string& module, const char* file) {
    return installedFolder.addSubPath("Modules").addSubPath(module).addSubPath(file).toU8();
}

}  // namespace

SpecialMode::SpecialMode(const std::string& name, SearchTypingDLLInterface* engine, const SpecialModeConfig& config)
    : m_name(name), m_config(config) {
    // The engine pointer is used here and not kept. m_ready is therefore a snapshot: a later
    // change in the engine's readiness does not reach the mode by itself.
    if (engine) {
        engine->initialize(m_config);
        m_ready = engine->isReady();
    }
}

bool SpecialMode::commitBufferAfterSelectingCandidate() { return true; }

bool SpecialMode::preSearch() { return false; }

void SpecialMode::updateCandidatesHighlight(std::vector<CandidateInfo>&) {}

int SpecialMode::selectCandidate(const std::string&, const std::string&) { return 0; }

void SpecialMode::deleteWordFromDB(const char*, const char*) {}

std::vector<CandidateInfo> SpecialMode::updateSpecialMode(const std::string& keys) {
    const int minimum = m_config.minSearchKeyLength;
    // With a minimum of 2, "a" gives no candidates and "ab" goes on. The length is in bytes, so a
    // single multi-byte character can be enough. Testing for above 0 first keeps a negative
    // minimum from becoming a huge unsigned number in the cast.
    if (minimum > 0 && keys.size() < static_cast<size_t>(minimum)) return {};
    // Asked only after the length test, so an override's check does not run for keys that are too
    // short.
    if (preSearch()) return {};
    return generateCandidates(keys);
}

void SpecialMode::endContext() {}

bool SpecialMode::isAcronym() { return m_isAcronym; }

bool SpecialMode::isSubSeq() { return m_isSubSeq; }

// No flag stands behind this answer, unlike the two above; a phonetic mode has to override the
// method.
bool SpecialMode::isPhonetic() { return false; }

std::string SpecialMode::getModeDisplayPrefix() { return m_displayPrefix; }

int SpecialMode::firstPageSize() { return 0; }

SpecialModeConfig SpecialMode::createChineseConfig(const std::string& imeName, int learnCapacity) {
    const AVFolder* folder = AVFolder::getInstance();
    // Only the folders are looked up here; the overload that builds the record does not touch
    // AVFolder, so it also works with folders chosen by the caller.
    return createChineseConfig(imeName, learnCapacity, folder->getInstalledFolder(), folder->userDataDir());
}

SpecialModeConfig SpecialMode::createChineseConfig(const std::string& imeName, int learnCapacity,
                                                   const AVPath& installedFolder, const AVPath& userDataFolder) {
    // syncDbPath is not set for this record and keeps its default from SpecialModeConfig.
    SpecialModeConfig config;
    config.capacity = 1500;
    config.learnDBCapacity = learnCapacity;
    config.dictRecordCount = 0;
    config.minSearchKeyLength = 2;
    config.relaxAcronymLength = 5;
    config.systemDictPath = moduleFile(installedFolder, "ZIROZozeziz", "DictZH.db");
    config.userDbPath = userDataFolder.addSubPath("SearchTypingDataZH.db").toU8();
    config.logPath = userDataFolder.addSubPath("ime.log").toU8();
    config.imeName = imeName;
    return config;
}

SpecialModeConfig SpecialMode::createZODOVerezudConfig(const std::string& moduleName, int learnCapacity) {
    const AVFolder* folder = AVFolder::getInstance();
    return createZODOVerezudConfig(moduleName, learnCapacity, folder->getInstalledFolder(), folder->userDataDir());
}

SpecialModeConfig SpecialMode::createZODOVerezudConfig(const std::string& moduleName, int learnCapacity,
                                                       const AVPath& installedFolder, const AVPath& userDataFolder) {
    // Here syncDbPath is filled, while relaxAcronymLength and imeName keep their defaults.
    SpecialModeConfig config;
    config.dictRecordCount = 0;
    config.minSearchKeyLength = 2;
    // The store and log names differ from those of the Chinese record, so both engines can use the
    // same user-data folder without sharing a file.
    config.userDbPath = userDataFolder.addSubPath("SearchTypingDataENG2.db").toU8();
    config.syncDbPath = userDataFolder.addSubPath("SearchTypingSyncENG.db").toU8();
    config.logPath = userDataFolder.addSubPath("imeEng.log").toU8();
    config.systemDictPath = moduleFile(installedFolder, moduleName, "DictEn.db");
    config.capacity = 1000;
    config.learnDBCapacity = learnCapacity;
    return config;
}
