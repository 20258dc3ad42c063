// The set of English search-typing dictionaries, looked up together.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "search_typing/EnglishDB.h"

/// Dictionaries by file path; look-ups go through them in path order. Empty as constructed.
class MultiEnglishSystemDB {
public:
    /// Opens the dictionary at path and keeps it. False for a path already held or a file that does not open
    /// (then not kept); for an open one, whether its version fits (the message in lastError()).
    bool addDatabase(const std::string& path);
    /// Closes and forgets the dictionary of path; whether it was held.
    bool unloadDatabase(const std::string& path);
    /// The sum of the word's frequencies over every dictionary.
    int getFreqByWord(const std::string& word);
    /// Whether any dictionary has the word.
    bool isWordExists(const std::string& word);
    /// EnglishDB::getWordsKeystrokesFromEnglishIndex of every dictionary, into the same streams.
    void getWordsKeystrokesFromEnglishIndex(const std::string& idx, std::ostringstream& words,
                                            std::ostringstream& keystrokes);
    /// EnglishDB::getWordsKeystrokesFromEnglish of every dictionary, into the same streams.
    void getWordsKeystrokesFromEnglish(const std::string& keys, std::ostringstream& words,
                                       std::ostringstream& keystrokes);
    /// Closes every dictionary and forgets them.
    void clearDatabases();

    std::size_t size() const { return m_databases.size(); }
    const std::string& lastError() const { return m_lastError; }

private:
    std::map<std::string, std::shared_ptr<EnglishDB>> m_databases;
    std::string m_lastError;
};
