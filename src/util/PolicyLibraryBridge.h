// The fixed capacities and feature switches of the system, and the numbering of the grid sources.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class OVDictionary;

/// The two-dimensional candidate sources of the Chinese input module.
enum Map2DDataList : int {
    NearSound2DData = 0,
    RadicalStroke2DData = 1,
    Idiom2DData = 2,
    SearchEntry2DData = 3,
    Symbol2DData = 4,
};

/// A code naming one set of candidate-selection keys; the input tables interpret it.
using SelectionKeyType = std::int32_t;

/// Every answer is a constant; made and owned only by PolicySingleton.
class PolicyLibraryBridge {
public:
    /// Prints "PolicyLibraryBridge Unload()".
    PolicyLibraryBridge();
    /// Prints "PolicyLibraryBridge Unload()".
    ~PolicyLibraryBridge();
    PolicyLibraryBridge(const PolicyLibraryBridge&) = delete;
    PolicyLibraryBridge& operator=(const PolicyLibraryBridge&) = delete;

    /// Prints "PolicyLibraryBridge Unload()" on standard error.
    void Unload();

    // The capacities as constants, so static initialisers can read them without making the
    // singleton (whose load and unload lines belong to the programs that use it).
    static constexpr int kMaxNumberOfUserLearningRecord = 50000;
    static constexpr int kPermanentProfileLimit = 20000;
    static constexpr int kMaxNumberOfUserLearningDB = 50000;
    static constexpr int kMaxNumberOfUserEnglishLearningDB = 10000;

    int getMaxNumberOfUserLearningRecord() const;      ///< 50000 learned records
    int getPermanent_Profile_Limit() const;            ///< 20000 permanent profiles
    int getMaxNumberOfUserLearningDB() const;          ///< 50000, Chinese special-mode store
    int getMaxNumberOfUserEnglishLearningDB() const;   ///< 10000, English special-mode store

    bool supportTwoDCandidate() const;
    bool isSupportCandidateSpaceCommit() const;
    bool support_CtrlUp_Candidate2DDataSwitch() const;
    bool supportRadStrokeInquiry() const;
    bool searchEngine_Support_WebSearch() const;
    bool searchEngine_Support_Translate() const;
    bool searchEngine_Support_Education() const;
    bool supportPhraseMode() const;
    bool supportAcronymMode() const;
    bool supportSubSeqMode() const;
    bool supportAddDataToChineseSubSeqMode() const;
    bool supportToleranceSubstituteKeystroke() const;
    bool supportCommitSymbolBufAfterClose() const;  ///< false

    /// Always empty: the input tables offer their own selection keys.
    std::vector<SelectionKeyType> getSelectionKeySets() const;
    /// For each source, the source the grid moves to next: near sound, radical and stroke,
    /// idiom, search entries, symbols, and back to near sound.
    std::map<Map2DDataList, Map2DDataList> getMap2DDataList() const;

    bool supportUpKeyFunctionConfig() const;
    bool onlySupportTC2SCOutputFilter() const;  ///< false: every output filter is offered
    /// "": no input method is skipped; the section is not read.
    std::string getInputMethodRadicalBasedSkipList(OVDictionary* settings) const;
    /// True for every input-method identifier.
    bool supportInputMethod(std::string identifier) const;
    bool supportToolbarTTS() const;
    bool supportTypingTTS() const;
    bool supportMappingCode() const;
    bool supportUserDictEditor() const;
    bool supportPresonalPackageBackup() const;
    bool supportSwitchChineseOrEnglishModeByMouse() const;
};
