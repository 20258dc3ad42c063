// Acronym recall: sentences typed before, found from the first keys of their syllables.
#pragma once

#include <string>
#include <vector>

#include "chinese/ChineseRecallMode.h"
#include "tables/ProfileManagerEventArg.h"

/// Display name "記憶快打".
class AcronymMode : public ChineseRecallMode {
public:
    /// Initializes the engine (not owned) with the configuration; ready when the engine is.
    AcronymMode(const SpecialModeConfig& config, SearchTypingDLLCh* engine);
    ~AcronymMode() override;

    /// The engine's acronym query, in its order; keystroke = keys, source 0.
    std::vector<CandidateInfo> generateCandidates(const std::string& keys) override;

    /// An added custom word becomes a cached sentence of the input method; the result is ignored.
    void commitCustomWordToDB(const ProfileManagerEventArg& arg);
};
