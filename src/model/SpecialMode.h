// The base of the typing modes entered by a trigger, and the factories of their engine records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/SearchTypingDLLInterface.h"
#include "model/SpecialModeConfig.h"
#include "util/AVPath.h"
#include "util/CandidateInfo.h"

/// A mode in which typed keys are looked up instead of composed; the mode supplies the candidates.
/// Subclasses supply KeystrokesRepresentation and generateCandidates and hold their own engine.
class SpecialMode {
public:
    /// Takes name and a copy of config; when engine is given, initializes it with that copy and
    /// is ready exactly when the engine then is. Without an engine the mode is not ready.
    SpecialMode(const std::string& name, SearchTypingDLLInterface* engine, const SpecialModeConfig& config);
    virtual ~SpecialMode() = default;

    /// Whether the composing buffer is committed after a candidate is chosen.
    virtual bool commitBufferAfterSelectingCandidate();
    /// How the typed keys show while the mode is active (UTF-8).
    virtual std::string KeystrokesRepresentation(const std::string& keys, const std::string& extra) = 0;
    /// True blocks the search (for example when the engine cannot read its store).
    virtual bool preSearch();
    /// The candidates for the typed keys.
    virtual std::vector<CandidateInfo> generateCandidates(const std::string& keys) = 0;
    /// Updates the highlight positions of the candidates; the base leaves them.
    virtual void updateCandidatesHighlight(std::vector<CandidateInfo>& candidates);
    /// Stores what choosing a candidate stores; the base stores nothing and answers 0.
    virtual int selectCandidate(const std::string& candidate, const std::string& keys);
    /// Removes a word from the engine's store; the base does nothing.
    virtual void deleteWordFromDB(const char* word, const char* keys);
    /// No candidates for fewer key bytes than the record's minSearchKeyLength (when above 0) or
    /// while preSearch() blocks; otherwise generateCandidates(keys).
    virtual std::vector<CandidateInfo> updateSpecialMode(const std::string& keys);
    /// Called when the context ends; the base does nothing.
    virtual void endContext();
    /// Whether this is the acronym mode.
    virtual bool isAcronym();
    /// Whether this is a sub-sequence mode.
    virtual bool isSubSeq();
    /// Whether the mode looks keys up phonetically; the base answers false.
    virtual bool isPhonetic();
    /// Shown before the typed keys while the mode is active (UTF-8).
    virtual std::string getModeDisplayPrefix();
    /// Candidates on the first page; 0 means as many as on the others.
    virtual int firstPageSize();

    /// Candidates per page of the mode's list.
    int pageSize() const { return m_pageSize; }
    /// The mode's name.
    const std::string& name() const { return m_name; }
    /// The mode's copy of its engine record.
    const SpecialModeConfig& config() const { return m_config; }
    /// The context does not stay in a mode that is not ready.
    bool isReady() const { return m_ready; }

    /// The Chinese search-typing record under AVFolder's installed and user-data folders.
    static SpecialModeConfig createChineseConfig(const std::string& imeName, int learnCapacity);
    /// The Chinese record with its dictionary under installedFolder/"Modules"/"ZIROZozeziz" and its
    /// store and log under userDataFolder.
    static SpecialModeConfig createChineseConfig(const std::string& imeName, int learnCapacity,
                                                 const AVPath& installedFolder, const AVPath& userDataFolder);
    /// The English search-typing record under AVFolder's installed and user-data folders.
    static SpecialModeConfig createZODOVerezudConfig(const std::string& moduleName, int learnCapacity);
    /// The English record with its dictionary under installedFolder/"Modules"/moduleName and its
    /// stores and log under userDataFolder.
    static SpecialModeConfig createZODOVerezudConfig(const std::string& moduleName, int learnCapacity,
                                                     const AVPath& installedFolder, const AVPath& userDataFolder);

protected:
    // Subclasses set the prefix, their kind flag and, without an engine, the ready flag.
    std::int32_t m_pageSize = 9;
    std::string m_name;
    std::string m_displayPrefix;
    bool m_isSubSeq = false;
    bool m_isAcronym = false;
    SpecialModeConfig m_config;
    bool m_ready = false;
};
