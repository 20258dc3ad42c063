// The spelling bridge: suggestions for an English word through the Hunspell library.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct Hunhandle;

/// One per process. Without a loaded dictionary every request answers with no suggestions.
class HunspellBridge {
public:
    /// The process-wide bridge, created on first use without a dictionary.
    static HunspellBridge* getInstance();

    HunspellBridge() = default;
    virtual ~HunspellBridge();
    HunspellBridge(const HunspellBridge&) = delete;
    HunspellBridge& operator=(const HunspellBridge&) = delete;

    /// Loads the affix and dictionary files (paths in the file system's encoding), replacing any loaded
    /// dictionary; false, with no dictionary loaded, when either file cannot be read.
    bool Init(const std::string& affixPath, const std::string& dictionaryPath);
    /// Hunspell's suggestions for the word, in its order; empty without a dictionary.
    std::vector<std::string> getSpellSuggestions(const std::string& word);
    /// Whether a dictionary is loaded.
    bool isLoaded() const { return m_speller != nullptr; }

private:
    void release();

    Hunhandle* m_speller = nullptr;
};
