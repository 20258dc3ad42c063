// An English corpus manager over a dictionary file and a user-data folder, wired as a typing front wires its own:
// what en-complete, the English benchmarks and the installed-data checks type into.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "english/ZtCandidateInfo.h"
#include "english/ZtCorpusDBHelper.h"
#include "english/ZtCorpusMgr.h"

namespace DataBuild {

/// Not copied. Main thread only, as the manager.
class EnglishCompleter {
public:
    /// The English dictionary's place below the bundle's Contents folder.
    static constexpr const char* kDictionary = "Modules/ZODOVerezud/DictEn.db";

    EnglishCompleter() = default;
    EnglishCompleter(const EnglishCompleter&) = delete;
    EnglishCompleter& operator=(const EnglishCompleter&) = delete;

    /// Opens the dictionary read-only and the user and sync databases in the folder (made when missing), then
    /// reads the user rows into memory. False with a message naming the file when the dictionary is missing,
    /// unreadable or holds no English dictionary, or a user database cannot be opened.
    bool open(const std::string& dictionary, const std::string& userData, std::string& error);
    /// The ranked candidates of the typed keys (no condition text).
    std::vector<ZtCandidateInfo> complete(const std::string& keys);
    /// Learns a chosen word or phrase as a selection does; the manager's code.
    int learn(const std::string& word);

    ZtCorpusMgr& manager() { return *m_manager; }
    ZtCorpusDBHelper& store() { return *m_store; }

private:
    // The store goes after the manager that points to it.
    std::unique_ptr<ZtCorpusDBHelper> m_store;
    std::unique_ptr<ZtCorpusMgr> m_manager;
};

}  // namespace DataBuild
