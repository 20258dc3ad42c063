// Typing-statistics log: per-sentence counts and candidate-window events, one file per module and local day.
#pragma once

#include "util/AVDateTime.h"
#include "util/AVPath.h"
#include "util/CandidateSelectedEventArgs.h"
#include "util/IKeyValueStorage.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

class OVService;

/// Writes only after some processor was built while "ZELTO9_LOG" was non-empty; counts in any case.
/// Files are "<module><YYYYMMDD>.txt" in the log folder, created with mode 0600.
class MessageLogProcessor : public std::ofstream {
public:
    /// The service is neither used nor kept (null is fine); the storage is read once for "ZELTO9_LOG".
    /// The log folder is created when logging is on.
    MessageLogProcessor(const std::string& moduleName, OVService* service, const AVPath& logFolder,
                        std::shared_ptr<IKeyValueStorage> storage);
    ~MessageLogProcessor() override;

    /// Switches logging on, for the rest of the process, when the storage's "ZELTO9_LOG" is non-empty.
    static void logNotification(OVService* service, std::shared_ptr<IKeyValueStorage> storage);

    /// Keeps the file of time's local date open (reopening for another date); a failed open loses the record.
    void makeSureFileOpenOnDate(const AVDateTime& time);
    /// Counts a keystroke; the first of a sentence sets its start time.
    void addKeystroke(const AVDateTime& time);
    /// Counts a deletion outside the buffer; the first one's time is remembered.
    void addDeleteWordsNotInBuffer();
    /// Writes the deletion record when there were deletions outside the buffer.
    void logDeleteWordsNotInBuffer();
    /// Handler of the candidate-selected event: writes the candidate-event record.
    void messageLogReceiver(const CandidateSelectedEventArgs& args);
    /// Writes the long commit record (characters by normal and by search typing) and resets the sentence.
    void sentenceCompleted(std::uint64_t normalCount, std::uint64_t searchCount);
    /// Appends text (UTF-8) and writes the short commit record ending at time.
    void logCommit(const std::string& text, const AVDateTime& time);
    /// logCommit at the current time.
    void logCommit(const std::string& text);
    /// Appends text (UTF-8) to the sentence.
    void sentWordsReceiver(const std::string& text);
    void candidateStart1D(std::string word);
    void candidateSelect1D(std::string word);
    void candidateCancel1D();
    void candidateStart2D(std::string word);
    void candidateSelect2D(std::string word);
    void candidateCancel2D();

    std::int32_t keystrokeCount;
    std::int32_t controlKeyCount;
    std::int32_t candidateShowCount;
    std::int32_t candidateSelectCount;
    std::int32_t cancelSpecialModeCount;
    std::int32_t deleteWordsInBufferCount;
    std::int32_t deleteWordsNotInBufferCount;
    std::int32_t illegalKeystrokesCount;

    /// True until some processor switched logging on.
    static bool isFirstTime;
    /// The logging switch, shared by every processor.
    static bool m_isAbleLog;

private:
    void writeWindowRecord(const char* tag, const char* wordAttribute, const std::string& word);
    void endRecord();
    // The sentence text and the counts that both commit records report and start afresh.
    void resetSentence();

    AVPath m_logPath;
    std::string m_moduleName;
    AVDateTime m_fileDate;
    std::string m_sentenceText;
    AVDateTime m_sentenceStartTime;
    std::string m_firstDeletionTime;
};
