// The process-wide English search-typing engine: one corpus manager and one corpus store behind the common
// engine interface, with a ready flag and the owner's notice that explicit words are full.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "english/SearchTypingCallBack.h"
#include "english/ZtCandidateInfo.h"
#include "english/ZtCorpusDBHelper.h"
#include "english/ZtCorpusMgr.h"
#include "english/ZtInputCondition.h"
#include "model/SearchTypingDLLInterface.h"

/// One per process (getInstance). Learning and queries answer 0 (or false) and touch nothing until initialize;
/// every other operation forwards to the manager or the store at once. Texts are ASCII/UTF-8. Main thread only.
class SearchTypingDLLEng : public SearchTypingDLLInterface {
public:
    /// The full notice is raised at most once within this many seconds of the last full result.
    static constexpr std::int64_t kFullNoticeSeconds = 4;

    /// The engine, created on the first call.
    static SearchTypingDLLEng* getInstance();
    /// Destroys the instance; the next getInstance creates a new one (tests only).
    static void resetInstance();
    /// Unregisters callback when the instance holds it; creates no instance.
    static void clearCallBack(SearchTypingCallBack* callback);

    SearchTypingDLLEng();
    ~SearchTypingDLLEng() override;
    SearchTypingDLLEng(const SearchTypingDLLEng&) = delete;
    SearchTypingDLLEng& operator=(const SearchTypingDLLEng&) = delete;

    /// The manager's Release.
    void freeCaches() override;
    /// Takes the paths and capacities, configures and opens the store (dictionary, user, sync), wires manager
    /// and store to each other and becomes ready. The user corpus is not loaded here (readDB, ReloadDB do).
    void initialize(const SpecialModeConfig& config) override;
    /// Always false.
    virtual bool isWordExistsInEnglishSystemDB(const std::string& word);
    /// The store's IsAllWordsInSystemDB.
    virtual bool isAllWordExistsInEnglishSystemDB(std::vector<std::string>& words);
    /// False for an empty list; else whether every word is a short dictionary word, stopping at the first that
    /// is not.
    virtual bool isAllShortWordExistsInEnglishSystemDB(std::vector<std::string>& words);
    /// Learns a typed sentence under its lower-cased keys (type 18); false when not ready.
    virtual bool appendTextEn(const std::string& keys, const std::string& text, const ZtInputCondition* condition);
    /// The store's AddSystemDict.
    virtual bool setDictPath(const std::string& path);
    /// Whether the manager removed the word.
    virtual bool deleteWordInEnglishSubseq(const std::string& word);
    /// Whether the manager removed the sentence.
    virtual bool deleteArconymSentence(const std::string& sentence);
    /// No effect; false.
    virtual bool addDictEnPath(const std::string& path);
    /// No effect; false.
    virtual bool unloadDictEn(const std::string& path);
    /// Opens the user database at path and loads the user corpus; 0.
    virtual int readDB(const std::string& path, int kind);
    /// Learns a chosen word or phrase with its keys; 0 when not ready, else the manager's learning code. A full
    /// store is told to the callback, at most once within kFullNoticeSeconds of the last full result.
    virtual int writeDBSingle(int kind, const std::string& word, const std::string& keys,
                              const ZtInputCondition* condition);
    /// 0 (out untouched) when not ready, else the manager's GetCandidates.
    virtual int GetCandidates(std::vector<ZtCandidateInfo>& out, std::string& keys, int mode,
                              const ZtInputCondition* condition);
    /// Opens the user and sync databases of config and loads the user corpus; 0.
    virtual int ReloadDB(const SpecialModeConfig& config);
    /// Not owned; null for none.
    virtual void SetCallBack(SearchTypingCallBack* callback);
    virtual void EnableJumpSearch(bool on);
    /// The store's removeUserDB, then the user corpus reloaded; the store's result.
    virtual int cleanUserDB(int what);
    /// The store's importToUserDB, then the user corpus reloaded; the store's result.
    virtual int importToUserDB(int kind, const std::string& path);
    virtual void allowDBAccessFile(bool allow);
    virtual void SetMinUserFreq(int freq);

    /// The registered callback; null when none.
    SearchTypingCallBack* callBack() const { return m_callback; }
    ZtCorpusMgr& corpusManager() { return m_corpusMgr; }
    ZtCorpusDBHelper& corpusStore() { return m_corpusDB; }

private:
    ZtCorpusMgr m_corpusMgr;
    ZtCorpusDBHelper m_corpusDB;
    SearchTypingCallBack* m_callback = nullptr;
    std::int64_t m_lastFullTime = 0;
};
