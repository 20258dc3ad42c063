// Sub-sequence recall: sentences typed before, found from any of their keys in order.
#pragma once

#include <string>
#include <vector>

#include "chinese/ChineseRecallMode.h"
#include "tables/ProfileManagerEventArg.h"

/// Display name "成語快打". Unlike acronym recall it learns added custom words as chosen entries
/// and removes the learned entries of deleted ones.
class SubSeqMode : public ChineseRecallMode {
public:
    /// Initializes the engine (not owned) with the configuration; ready when the engine is.
    SubSeqMode(const SpecialModeConfig& config, SearchTypingDLLCh* engine);
    ~SubSeqMode() override;

    /// The engine's sub-sequence query (texts whose keys hold the keys in order); keystroke = keys.
    std::vector<CandidateInfo> generateCandidates(const std::string& keys) override;

    /// An added custom word is learned as if chosen in the list; the result is ignored.
    void commitCustomWordToDB(const ProfileManagerEventArg& arg);
    /// A deleted custom word loses the input method's learned entries; the result is ignored.
    void deleteCustomWordFromDB(const ProfileManagerEventArg& arg);
    /// Removes the input method's learned entries of the text; the engine's result.
    int deleteWordFromDB(const std::string& text);
};
