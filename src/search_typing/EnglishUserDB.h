// The English user store of the search typing: learned words and sentences, recent sentences, copy and paste.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "english/HashCodeUtility.h"
#include "search_typing/AcronymCandidate.h"
#include "search_typing/SubSeqCandidate.h"
#include "search_typing/TextKeystrokesPair.h"
#include "search_typing/UserDatabase.h"

/// A read-write store. Its file holds
///   ZeltoDict (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, word TEXT NOT NULL, keystroke TEXT NOT NULL,
///              userkeystroke TEXT, freq INTEGER DEFAULT 1, timestamp INTEGER, type INTEGER, ime TEXT, code INTEGER)
///     index IndexTypeKeystroke (type, keystroke), IndexCode (code). type: 6 learned sub-sequence word,
///     7 such a word deleted, 10 learned acronym sentence, 11 such a sentence deleted, 18 recent sentence;
///     timestamp in seconds since 1970; code the letter signature of the keystroke.
///   CopyAndPaste (sentence TEXT, keystroke TEXT, ime TEXT, timestamp INTEGER DEFAULT 0)
///   DbInfo, the version record (see Database).
/// A file of the older format ("Acronym", "SubSeq", "CachedSentences" without "ZeltoDict") is copied into
/// ZeltoDict once, when ZeltoDict is created. Texts match exactly and case-sensitively.
class EnglishUserDB : public UserDatabase {
public:
    /// Row types of ZeltoDict.
    enum RowType { kSubSeqWord = 6, kDeletedSubSeqWord = 7, kAcronymSentence = 10, kDeletedAcronym = 11, kSentence = 18 };
    static const char* const kNotSetMessage;

    EnglishUserDB();

    /// Creates the tables and indexes, upgrades an older file, prepares the sentence statements and writes the
    /// version record. 0, or SQLite's code.
    int checkIfTableCreated() override;
    /// Copies the rows of the older tables into ZeltoDict, one transaction per table present.
    void upgradeDB();

    /// Marks the learned word deleted (type 7, time now). The code of the look-up after it (101 when no
    /// learned row of the word remains); -1 when there is none or the store is not open.
    int deleteWordInSubseq(const std::string& word);
    /// Marks every row of the sentence deleted (type 11, time now) when a learned sentence of it exists; with
    /// asPrefix, of every text that begins with the sentence. As deleteWordInSubseq answers.
    int deleteSentenceInAcronym(const std::string& sentence, bool asPrefix = false);
    /// Deletes the recent sentences equal to the sentence. SQLite's code; -1 when not open.
    int deleteSentenceInCache(const std::string& sentence);

    /// The frequency of the learned word (subseq) or sentence; 0 when none.
    int getFreqByWord(const std::string& word, bool subseq);
    /// Sets user keystroke, frequency and time now of the learned rows of the word. SQLite's code.
    int updateWord(const std::string& userKeystroke, int freq, const std::string& word, bool subseq);
    /// Inserts a learned word (subseq) or sentence with the lower-cased keystrokes and time now. SQLite's code;
    /// 1 when the statement cannot be prepared.
    int insertWordIntoDB(const std::string& word, const std::string& keystroke, const std::string& userKeystroke,
                         bool subseq);
    /// Appends the learned words, newest first.
    void restoreSubseq(std::vector<SubSeqCandidate>& out);
    /// Appends the learned sentences, newest first.
    void restoreAcronym(std::vector<AcronymCandidate>& out);
    /// The oldest copy-and-paste record without input method: its sentence and lower-cased keystroke.
    void restoreCopyAndPaste(TextKeystrokesPair& out, int unused);

    // The recent sentences, rows of type 18 (these hide UserDatabase's operations on "CachedSentences").
    /// Stores a sentence with its lower-cased keystroke and time now; ime empty stores NULL. 101 when
    /// stored; 1 for an empty sentence or keystroke, or when the statement is missing.
    int insertCachedSentences(const std::string& sentence, const std::string& keystroke, const std::string& ime);
    /// Trims the rows without input method to capacity, then appends them, oldest first, until out holds
    /// capacity sentences. Always true.
    bool restoreCachedSentencesNoIME(std::deque<TextKeystrokesPair>& out, int capacity);
    /// Deletes the oldest rows of ime (ime empty: of the rows without input method) beyond capacity.
    void deleteOverCapacityCachedSentences(std::size_t capacity, const std::string& ime);
    /// Deletes the oldest sentence of ime (ime empty: the oldest without input method). The step's code.
    int popOldestCachedSentences(const std::string& ime);
    /// Deletes every sentence of ime. The step's code; 1 when the statement cannot be prepared.
    int clearCachedSentencesByIME(const std::string& ime);
    /// 0 while the learned words ("SubSeq") or sentences ("Acronym") have room, or the capacity is 0; else
    /// their number, with the store-full message. Any other name answers 0.
    int checkIfExceedCapacity(const std::string& table);

    /// out becomes the text lower-cased (ASCII) when the text is not null; else out is unchanged.
    static void charpoinToLowerString(std::string& out, const char* text);

private:
    int findLearnedRow(const char* name, int type, const std::string& word, bool asPrefix);
    void copyOlderTable(const char* table, int type);
    void copyOlderSentences();
    long long countSentences(const std::string* ime);

    HashCodeUtility m_hashCode;
};
