// Learning while English is typed: finished words, chosen candidates and whole sentences become corpus entries.
#pragma once

#include <functional>
#include <string>

#include "english/ZtCandidateInfo.h"
#include "english/ZtInputCondition.h"
#include "model/SizedString.h"

struct WordandKeyArg;

/// Keeps a cache of the English text sent to the client since the last sentence end (".", ",", "?", "!"),
/// commits each finished sentence, and learns words and phrases through the corpus learner. Learning results
/// are not looked at: learning never interrupts typing. Main thread only.
class LearningEventManager {
public:
    /// Where an entry goes (the corpus manager's AddCorpus); answers the corpus's learning code.
    using CorpusLearner = std::function<int(ZtCandidateInfo&, const ZtInputCondition*)>;

    /// Shorter words and sentences (bytes) are not learned.
    static constexpr std::size_t kMinLength = 5;
    /// Capacity of the sentence cache, in characters.
    static constexpr std::size_t kCacheCapacity = 500;

    LearningEventManager();

    /// Without a learner every commit answers 0 and stores nothing.
    void setCorpusLearner(CorpusLearner learner) { m_learner = std::move(learner); }

    /// A text that left the typing buffer: cached, and every sentence it finishes is committed.
    void learnArconym(const std::string& text);
    /// The end of typing with text (empty from Return, end or a focus change): learns it and commits the cached
    /// sentence unless it was committed unchanged before; an empty text also forgets the cache.
    void flashLearnArconym(const std::string& text);
    /// A chosen candidate: the word (a leading blank dropped) with the keys typed for it.
    void learnBySelectedCandidate(const WordandKeyArg& arg);
    /// Learns a pushed word, or each long enough piece of a pushed text.
    void learnSubseq(const std::string& word);
    /// Learns a word with its keys, both without outer punctuation; a word under the minimum length is given up
    /// without a condition and marked do-not-store with one. The learning code, 0 when nothing was passed on.
    int commitSubseq(const std::string& word, const std::string& keys, ZtInputCondition* condition);
    /// Learns a phrase without trailing punctuation with its keys without blanks; the learning code.
    int commitAcronym(const std::string& phrase, const std::string& keys, ZtInputCondition* condition);
    /// Learns a sentence without trailing ",", "." and blanks and without leading blanks, when long enough.
    void commitCachedSentence(const std::string& sentence);
    /// The part of the cache after its last blank; "" for an empty cache or one ending in a blank.
    std::string getPreviousWord() const;
    /// Drops the last character of the cache, if any.
    void removeLastWord();

    /// The English text sent since the last sentence end.
    const std::string& sentenceCache() const { return m_cache; }
    /// The punctuation that ended the last cached sentence; ' ' at first and after Return.
    char lastSentenceMark() const { return m_lastMark; }
    void setLastSentenceMark(char mark) { m_lastMark = mark; }

private:
    int learn(ZtCandidateInfo& entry, const ZtInputCondition* condition);

    SizedString m_cache;
    // The cache was committed as a sentence and has not changed since, so an end of typing that follows the
    // commit of the text (onEnd) does not learn it again.
    bool m_cacheCommitted = false;
    char m_lastMark = ' ';
    CorpusLearner m_learner;
};
