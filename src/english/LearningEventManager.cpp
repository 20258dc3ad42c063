// Learning while English is typed: the sentence cache, sentence ends and the entries passed to the corpus.
#include "english/LearningEventManager.h"

#include "english/WordandKeyArg.h"
#include "util/AVStringToolKit.h"

namespace {

// Turns sent English text into corpus entries: words, chosen candidates and whole sentences. Text
// gathers in m_cache through learnArconym, which cuts it at sentence marks, while learnSubseq and
// learnBySelectedCandidate read the cache to find the word before the current one. The commit
// methods trim punctuation or blanks, build an entry and pass it to learn, which calls the learner
// set from outside. m_cacheCommitted keeps flashLearnArconym from committing an unchanged cache
// twice.
const char* const kSentenceMarks = "?.,!";

// A mark ends a sentence only before a blank or another mark, so the dot in "3.14" does not.
bool endsSentenceAfterMark(char next) { return std::string(" ?.,!").find(next) != std::string::npos; }

// The previous word joins the learning when it ends in punctuation or the word starts with it (as in "e.g.").
bool joinsPreviousWord(const std::string& previous, const std::string& word) {
    if (previous.empty()) return false;
    const char last = previous.back();
    // Bytes above 127 belong to non-ASCII text and are ruled out before the ASCII punctuation
    // test; the cast matters because char may be signed.
    if (static_cast<unsigned char>(last) > 127) return false;
    return AVStringToolKit::isAsciiPunctuation(last) || (!word.empty() && AVStringToolKit::isAsciiPunctuation(word[0]));
}

// The lower-cased word becomes the keystroke, while the keys really typed are kept apart in
// mUserKeystroke.
ZtCandidateInfo entryOf(const std::string& word, const std::string& keys, std::uint32_t type) {
    ZtCandidateInfo entry;
    entry.mWord = word;
    entry.mKeystroke = AVStringToolKit::toLower(word);
    entry.mUserKeystroke = keys;
    entry.mType = type;
    entry.mFreq = 1;
    return entry;
}

}  // namespace

LearningEventManager::LearningEventManager() : m_cache(kCacheCapacity) {}

int LearningEventManager::learn(ZtCandidateInfo& entry, const ZtInputCondition* condition) {
    if (!m_learner) return 0;
    return m_learner(entry, condition);
}

// After "Hello there. How" is added, the mark at 11 is followed by a blank: "Hello there" is
// committed, 12 characters are erased and " How" waits for its own end. A mark that is the last
// character of the cache also counts as an end.
void LearningEventManager::learnArconym(const std::string& text) {
    if (text.empty()) return;
    m_cache.push_back(text);
    m_cacheCommitted = false;
    std::size_t pos = m_cache.find_first_of(kSentenceMarks);
    while (pos != std::string::npos && !m_cache.empty()) {
        // A mark at the front has no sentence before it, as with the later marks of "...", so it
        // is dropped without a commit and m_lastMark stays.
        if (pos == 0) {
            m_cache.erase(0, 1);
            pos = m_cache.find_first_of(kSentenceMarks);
            continue;
        }
        if (pos + 1 < m_cache.size() && !endsSentenceAfterMark(m_cache[pos + 1])) {
            // A mark inside a token, as in 3.14, ends nothing.
            pos = m_cache.find_first_of(kSentenceMarks, pos + 1);
            continue;
        }
        m_lastMark = m_cache[pos];
        commitCachedSentence(m_cache.substr(0, pos));
        m_cache.erase(0, pos + 1);
        pos = m_cache.find_first_of(kSentenceMarks);
    }
}

void LearningEventManager::flashLearnArconym(const std::string& text) {
    // Must run before learnArconym: learnSubseq takes the previous word from the cache, and once
    // text is appended there it would find text itself.
    learnSubseq(text);
    learnArconym(text);
    // An empty text leaves m_cacheCommitted untouched in learnArconym, so Return after an already
    // committed text only clears the cache.
    if (!m_cache.empty() && !m_cacheCommitted) {
        commitCachedSentence(std::string(m_cache));
        m_cacheCommitted = true;
    }
    if (text.empty()) m_cache.clear();
}

// The length test covers the word before any joining, so a short word is not joined to its
// predecessor either.
void LearningEventManager::learnSubseq(const std::string& word) {
    if (word.size() < kMinLength) return;
    if (word.find(' ') == std::string::npos) {
        commitSubseq(word, word, nullptr);
        const std::string previous = getPreviousWord();
        if (joinsPreviousWord(previous, word)) commitSubseq(previous + word, previous + word, nullptr);
        return;
    }
    // Each piece is judged alone: from "good morning all" only "morning" reaches the minimum of 5.
    // Trailing blanks make start npos, which ends the loop.
    std::size_t start = 0;
    while (start < word.size()) {
        const std::size_t blank = word.find(' ', start);
        const std::size_t end = blank == std::string::npos ? word.size() : blank;
        const std::string piece = word.substr(start, end - start);
        if (piece.size() >= kMinLength) commitSubseq(piece, piece, nullptr);
        if (blank == std::string::npos) break;
        start = word.find_first_not_of(' ', blank);
    }
}

void LearningEventManager::learnBySelectedCandidate(const WordandKeyArg& arg) {
    ZtInputCondition condition;
    // The candidate is learned together with the sentence text that stands before it.
    condition.setText(m_cache);
    condition.mFlag = 1;
    condition.mNoStore = 0;
    std::string word = arg.word;
    if (!word.empty() && word[0] == ' ') word.erase(0, 1);
    // A phrase goes to commitAcronym whole and skips the length test that single words have to
    // pass.
    if (word.find(' ') != std::string::npos) {
        commitAcronym(word, arg.key, &condition);
        return;
    }
    if (word.size() < kMinLength) return;
    commitSubseq(word, arg.key, &condition);
    const std::string previous = getPreviousWord();
    // Here the previous word is committed by itself, not joined. It shares the condition, so a
    // mNoStore set by the first commit still holds for this one.
    if (joinsPreviousWord(previous, word)) commitSubseq(previous, previous, &condition);
}

int LearningEventManager::commitSubseq(const std::string& word, const std::string& keys, ZtInputCondition* condition) {
    const std::string bareWord = AVStringToolKit::earsePunctAtBeginOfString(AVStringToolKit::earsePunctAtEndOfString(word));
    const std::string bareKeys = AVStringToolKit::earsePunctAtBeginOfString(AVStringToolKit::earsePunctAtEndOfString(keys));
    // Measured after trimming, so a 5-byte word ending in a full stop counts as 4. With a
    // condition the entry is still passed on, but the caller's condition is changed to
    // do-not-store.
    if (bareWord.size() < kMinLength) {
        if (!condition) return 0;
        condition->mNoStore = 1;
    }
    ZtCandidateInfo entry = entryOf(bareWord, bareKeys, kZtTypeUserRow);
    return learn(entry, condition);
}

int LearningEventManager::commitAcronym(const std::string& phrase, const std::string& keys, ZtInputCondition* condition) {
    const std::string barePhrase = AVStringToolKit::earsePunctAtEndOfString(phrase);
    // Keys typed as "th an ks" are stored as "thanks".
    std::string compactKeys;
    for (const char c : keys)
        if (c != ' ') compactKeys += c;
    ZtCandidateInfo entry = entryOf(barePhrase, compactKeys, kZtTypeUserRow);
    return learn(entry, condition);
}

// "  see you, " becomes "see you", 7 bytes, and is learned. Question and exclamation marks are not
// trimmed here, since learnArconym has already cut at them.
void LearningEventManager::commitCachedSentence(const std::string& sentence) {
    std::string s = sentence;
    while (!s.empty() && (s.back() == ',' || s.back() == '.' || s.back() == ' ')) s.pop_back();
    const std::size_t first = s.find_first_not_of(' ');
    s.erase(0, first == std::string::npos ? s.size() : first);
    if (s.size() < kMinLength) return;
    ZtCandidateInfo entry = entryOf(s, std::string(), kZtTypeUserRow | kZtTypeLearned);
    learn(entry, nullptr);
}

std::string LearningEventManager::getPreviousWord() const {
    const std::size_t blank = m_cache.rfind(' ');
    return blank == std::string::npos ? std::string(m_cache) : m_cache.substr(blank + 1);
}

// Removes one character, not a word: "hello" becomes "hell". The cache has changed, so it may be
// committed again.
void LearningEventManager::removeLastWord() {
    if (m_cache.empty()) return;
    m_cache.pop_back();
    m_cacheCommitted = false;
}
