// The process-wide Chinese search-typing engine that the Chinese contexts and their special modes call.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/SearchTypingDLLInterface.h"
#include "search_typing/FindSequence.h"
#include "util/STSegment.h"

/// One per process (getInstance). Texts, keys and input-method names are UTF-8; codes as FindSequence's
/// (101 stored, 0 nothing to do, 4 word counts differ, -1 failure with lastError()). Main thread only.
class SearchTypingDLLCh : public SearchTypingDLLInterface {
public:
    /// The engine, created on the first call.
    static SearchTypingDLLCh* getInstance();
    /// Destroys the instance; the next getInstance creates a new one (tests only).
    static void resetInstance();

    /// An engine of its own (the process uses getInstance; tests may make their own).
    SearchTypingDLLCh();
    ~SearchTypingDLLCh() override;

    /// Empties the caches and closes both databases.
    void freeCaches() override;
    /// Configures the finder and opens the dictionary and the user store. Not ready when the
    /// dictionary has another version or the user store does not open with a matching one, each
    /// reported to standard error once; a dictionary that cannot be opened is skipped (a line in
    /// the debug log) and the engine becomes ready without it.
    void initialize(const SpecialModeConfig& config) override;
    /// Opens the user store at path.
    virtual int setDBPathChinese(const std::string& path);
    /// Learns a picked text.
    virtual int writeDBChineseSingle(const std::string& text, const std::string& keystroke, const std::string& ime);
    /// Opens the user store at path, then deletes the text's learned entries of ime.
    virtual int removeDBChinese(const std::string& path, const std::string& text, const std::string& ime);
    /// Opens the user store at path and loads the entries of ime and, once, every cached sentence. The
    /// number of learned entries, or -1 ("Chinese User DB not set!") without a store.
    virtual int readDBChinese(const std::string& path, const std::string& ime);
    /// Caches a committed sentence; false for an empty text or keystroke.
    virtual bool appendTextChinese(const std::string& text, const std::string& keystroke, const std::string& ime);
    /// The texts of the acronym query, repeats dropped.
    virtual std::vector<std::string> acronymQuerySequencesChinese(const std::string& keys, const std::string& ime);
    /// The texts of the sub-sequence query, repeats dropped.
    virtual std::vector<std::string> subSeqQuerySequencesChinese(const std::string& keys, const std::string& ime);
    /// The dictionary's texts of exactly keys, appended to out; their number.
    virtual std::size_t querySequencesChinese(const std::string& keys, std::vector<std::string>& out,
                                              const std::string& ime);
    /// Opens the dictionary at path.
    virtual int setChineseDictPath(const std::string& path);
    /// Caches one segment of a committed sentence (through appendTextChinese).
    virtual void appendLogToSearchTyping(const STSegment& segment, const std::string& ime);

    /// The keystroke string stored with a text of the last acronym or sub-sequence query's results
    /// (one blank-separated group a word); "" when that query did not find the text.
    std::string resultKeystroke(const std::string& text) const;
    /// The text of the last failure.
    const std::string& lastError() const { return m_finder.lastError(); }
    /// The finder, for the tests.
    FindSequence& finder() { return m_finder; }

private:
    void reportOnce(const std::string& key, const std::string& text);

    FindSequence m_finder;
    std::set<std::string> m_reported;
};
