// What the two recall modes (acronym and sub-sequence) share over the Chinese search-typing engine.
#pragma once

#include <string>

#include "model/SpecialMode.h"

class SearchTypingDLLCh;

/// A thin adapter over the process-wide engine: the store is reloaded before each query, a
/// choice becomes a learned entry of the configuration's input method. No state between keys.
class ChineseRecallMode : public SpecialMode {
public:
    ~ChineseRecallMode() override;

    /// The table's special-mode display of the keys (the second argument) unchanged.
    std::string KeystrokesRepresentation(const std::string& keys, const std::string& representation) override;
    /// Reloads the input method's entries; true (the search stops) when the store cannot be read.
    bool preSearch() override;
    /// Learns the choice: 101 stored, 4 when keys and text disagree in word count, -1 failure.
    int selectCandidate(const std::string& text, const std::string& keys) override;
    void endContext() override;
    /// The keystroke string a result of the last query was stored with; "" when it is none of them.
    std::string keystrokeOfResult(const std::string& text) const;

protected:
    /// Initializes the engine (not owned) with the configuration; ready when the engine is.
    ChineseRecallMode(const char* name, const SpecialModeConfig& config, SearchTypingDLLCh* engine);

    SearchTypingDLLCh* m_engine;
};
