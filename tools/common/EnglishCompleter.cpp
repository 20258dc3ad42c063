// The wired English corpus manager of the tools.
#include "common/EnglishCompleter.h"

#include <filesystem>
#include <fstream>

namespace DataBuild {

// Checks the files first, then opens the store and wires the manager to it. A failure in the file
// checks leaves an earlier opened dictionary in use; a later one leaves the completer closed, with
// complete and learn returning at once.
bool EnglishCompleter::open(const std::string& dictionary, const std::string& userData, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(dictionary, ec)) {
        error = "no English dictionary " + dictionary;
        return false;
    }
    if (!std::ifstream(dictionary, std::ios::binary)) {
        error = "cannot read " + dictionary;
        return false;
    }
    std::filesystem::create_directories(userData, ec);
    // The error code is tested and not the return value, which is false also for a folder that
    // already exists.
    if (ec) {
        error = "cannot make the user-data folder " + userData + ": " + ec.message();
        return false;
    }
    // The old manager points into the old store, so it has to go before the store is replaced.
    m_manager.reset();
    m_store = std::make_unique<ZtCorpusDBHelper>();
    // An unreadable or foreign file opens as SQLite, or not; either way it must hold the dictionary's tables.
    if (!m_store->AddSystemDict(dictionary) || !ZtCorpusDBHelper::isTableExist(m_store->mSystemDB, "EnglishDict") ||
        !ZtCorpusDBHelper::isTableExist(m_store->mSystemDB, "keyindex")) {
        error = dictionary + " is no English dictionary (DictEn.db)";
        m_store.reset();
        return false;
    }
    const std::string user = userData + "/SearchTypingDataENG2.db";
    const std::string sync = userData + "/SearchTypingSyncENG.db";
    if (!m_store->SetUserDict(user) || !m_store->SetSyncDict(sync)) {
        // The message is read before the reset, which destroys the store that holds it.
        error = "cannot open the user databases in " + userData + ": " + m_store->mLastError;
        m_store.reset();
        return false;
    }
    m_manager = std::make_unique<ZtCorpusMgr>();
    m_store->mPools = &m_manager->mPools;
    m_manager->mCorpusDB = m_store.get();
    // Comes after both pointers are set, as the load works through the store and the pools they
    // join.
    m_manager->LoadUserCorpusToMemory();
    return true;
}

// Gives an empty list until open has succeeded. The manager works on a copy of the keys.
std::vector<ZtCandidateInfo> EnglishCompleter::complete(const std::string& keys) {
    std::vector<ZtCandidateInfo> out;
    if (!m_manager) return out;
    std::string typed = keys;
    m_manager->GetCandidates(out, typed, 6, nullptr);
    return out;
}

// The word keeps its case while its keys are lowered: "Paris" is stored under "paris". Returns
// kAddNoUserDB until open has succeeded.
int EnglishCompleter::learn(const std::string& word) {
    if (!m_manager) return ZtCorpusDBHelper::kAddNoUserDB;
    std::string keys = word;
    ZtCorpusDBHelper::toLowerString(keys);
    ZtCandidateInfo record(word, keys, std::string(), 1, 0, kZtTypeUserRow, 0);
    return m_manager->AddCorpus(record, nullptr);
}

}  // namespace DataBuild
