// The English half of the sequence finder: committed sentences, learned words and sentences with their
// index, their restoring and deleting, and the English dictionaries.
#include "search_typing/FindSequence.h"

#include "search_typing/GappyTrigram.h"
#include "search_typing/SearchTypingClock.h"
#include "search_typing/SearchTypingLog.h"
#include "util/AVStringToolKit.h"
#include "util/WholeWord.h"

namespace {

// Word and keystroke are indexed with this same argument, so both sets of keys are formed under
// one setting.
const char* const kRemovedFromIndex = "!,?";

// Changes just A to Z. Bytes of multi-byte UTF-8 characters fall outside that range and pass
// through, and the length stays the same.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Whether the line list holds the text as one whole line.
bool holdsLine(const std::string& list, const std::string& text) {
    // The added newline makes a hit end at a line end, and the test on the byte before it makes
    // the hit start at a line start. In "smart\nart\n" the text "art" is first found at 2, after
    // 'm', and refused; the search goes on from 3 and accepts the hit at 6. A last line without
    // its newline is not matched.
    const std::string line = text + "\n";
    for (std::size_t at = list.find(line); at != std::string::npos; at = list.find(line, at + 1))
        if (at == 0 || list[at - 1] == '\n') return true;
    return false;
}

}  // namespace

// Drops the front of the queue, where the oldest sentence stands, and has the store drop its
// oldest as well, so that both lose one together.
void FindSequence::dropOldestEnglishSentence() {
    if (m_englishSentences.empty()) return;
    m_englishSentences.pop_front();
    if (m_englishUserDB) m_englishUserDB->popOldestCachedSentences("");
}

// Room is made before the new sentence goes in, so a full queue keeps its size: with a capacity of
// 3 and three sentences held, the front one leaves and the new one becomes the third. A capacity
// of 0 still keeps the latest sentence, since dropping from an empty queue does nothing and the
// append follows anyway.
bool FindSequence::appendText(const std::string& keys, const std::string& text) {
    if (text.empty()) return false;
    if (m_englishSentences.size() >= m_sentenceCapacity) dropOldestEnglishSentence();
    // The keystrokes are lowered once and go to store and queue in that form, while the text keeps
    // its case for display.
    const std::string lowered = lowerAscii(keys);
    if (m_englishUserDB) m_englishUserDB->insertCachedSentences(text, lowered, "");
    m_englishSentences.emplace_back(text, lowered);
    // The extra 1 is the newline that queryByAcronym puts after the keystrokes when it joins them:
    // "hello world" adds 11 + 1 = 12.
    m_englishSentenceLength += lowered.size() + 1;
    // Tells the next queryByAcronym to rebuild its joined lists; without it the new sentence would
    // not be searched.
    m_englishSentencesChanged = true;
    return true;
}

// Writes to the store alone and leaves the queue in memory as it is, so queries do not find the
// sentence until restoreCachedSentencesEn loads it. Unlike appendText it passes the keystrokes on
// without lowering them. Gives the store's result code, or -1 with m_lastError set when there is
// no store.
int FindSequence::appendCachedSentenceEn(const std::string& text, const std::string& keys) {
    m_lastError.clear();
    if (!m_englishUserDB) {
        m_lastError = EnglishUserDB::kNotSetMessage;
        return -1;
    }
    SearchTypingLog::stream() << "Prepare to append cached sentences, text is " << text << "\n";
    return m_englishUserDB->insertCachedSentences(text, keys, "");
}

// Learns each text in memory first and then in the store, and stops at the first store result
// other than SQLITE_DONE. If the second of three texts fails, the first two are already in memory
// and counted, the third is untouched, and the caller gets the failing code. An empty list gives
// 0, not SQLITE_DONE.
int FindSequence::appendCandidates(const std::vector<std::string>& texts, const std::string& userKeystroke,
                                   std::uint32_t flags) {
    if (texts.empty()) return 0;
    m_englishRestoreNeeded = true;
    const std::string keys = lowerAscii(userKeystroke);
    for (const std::string& text : texts) {
        appendCandidateToCache(text, keys, flags);
        const int rc = appendCandidateToDB(text, keys, flags);
        std::uint16_t& count = m_englishLearnCounts[text];
        // Stops at 65535, because wrapping round to 0 would rank a much used text as one never
        // learned.
        if (count < UINT16_MAX) ++count;
        if (rc != SQLITE_DONE) return rc;
    }
    return SQLITE_DONE;
}

// The emplace either creates the entry or finds the present one, and its second value tells which.
// A new entry starts at frequency 1 and gets its lines in the search lists; a known one is just
// counted up, so learning a word twice does not list it twice. Keystroke and time are those of the
// latest use in both cases.
int FindSequence::appendCandidateToCache(const std::string& word, const std::string& userKeystroke,
                                         std::uint32_t flags) {
    const bool subseq = flags & kSubSeqFlag;
    const std::int64_t now = SearchTypingClock::now();
    // Points at the part both candidate types share, so the counting below is written once for the
    // two maps.
    SearchTypingCandidate* entry = nullptr;
    bool added = false;
    if (subseq) {
        auto placed = m_subSeqWords.emplace(word, SubSeqCandidate());
        entry = &placed.first->second;
        added = placed.second;
    } else {
        auto placed = m_acronymSentences.emplace(word, AcronymCandidate());
        entry = &placed.first->second;
        added = placed.second;
    }
    if (added) {
        entry->freq = 1;
        if (subseq) {
            insertSubSeqIntoGappyTrigramMap(word, userKeystroke);
        } else {
            // Text and keystroke lines are appended together, because the matcher is handed two
            // lists in which line n of one belongs to line n of the other.
            m_acronymTexts += word + "\n";
            m_acronymKeystrokes += userKeystroke + "\n";
        }
    } else if (entry->freq < UINT16_MAX) {
        ++entry->freq;
    }
    entry->userKeystroke = userKeystroke;
    entry->timestamp = now;
    return 1;
}

// Checks the capacity of the table concerned, then updates a known word or inserts a new one: a
// stored frequency of 4 is written back as 5. An empty word that is not stored gives 1, which is
// not SQLITE_DONE, so appendCandidates stops there.
int FindSequence::appendCandidateToDB(const std::string& word, const std::string& userKeystroke,
                                      std::uint32_t flags) {
    m_lastError.clear();
    if (!m_englishUserDB) {
        m_lastError = EnglishUserDB::kNotSetMessage;
        return -1;
    }
    const bool subseq = flags & kSubSeqFlag;
    if (m_englishUserDB->checkIfExceedCapacity(subseq ? "SubSeq" : "Acronym") != 0) {
        m_lastError = m_englishUserDB->lastError();
        return -1;
    }
    const int freq = m_englishUserDB->getFreqByWord(word, subseq);
    if (freq > 0) return m_englishUserDB->updateWord(userKeystroke, freq + 1, word, subseq);
    if (word.empty()) return 1;
    return m_englishUserDB->insertWordIntoDB(word, word, userKeystroke, subseq);
}

// Files the word under the keys of its text and of its keystrokes, so a query can reach it by
// either. The set merges keys found in both, which gives the word one line per key. The method
// only appends: callers use it for a new word or after emptying the index.
void FindSequence::insertSubSeqIntoGappyTrigramMap(const std::string& word, const std::string& keystroke) {
    std::set<std::string> keys = GappyTrigram::getWordGappyTrigramIndex(word, kRemovedFromIndex);
    const std::set<std::string> more = GappyTrigram::getWordGappyTrigramIndex(keystroke, kRemovedFromIndex);
    keys.insert(more.begin(), more.end());
    for (const std::string& key : keys) {
        auto& lists = m_gappyTrigramIndex[key];
        lists.first += word + "\n";
        lists.second += keystroke + "\n";
    }
}

// Loads sentences into an empty queue only; loading over existing ones would duplicate them.
// Afterwards it rebuilds the word pairs of the copied text. The result is the number of sentences
// in memory, and 0 also stands for a missing store or a queue already filled.
int FindSequence::restoreCachedSentencesEn() {
    if (!m_englishUserDB || !m_englishSentences.empty()) return 0;
    // The store takes an int, so a larger capacity is cut to INT32_MAX instead of being narrowed
    // to some other, possibly negative, number.
    const int capacity = m_sentenceCapacity > INT32_MAX ? INT32_MAX : static_cast<int>(m_sentenceCapacity);
    m_englishSentencesChanged = m_englishUserDB->restoreCachedSentencesNoIME(m_englishSentences, capacity);
    m_englishUserDB->restoreCopyAndPaste(m_copyAndPaste, 0);
    m_copyAndPasteWords.clear();
    const std::vector<std::string> words = AVStringToolKit::splitString(m_copyAndPaste.text, ' ');
    const std::vector<std::string> keys = AVStringToolKit::splitString(m_copyAndPaste.keystrokes, ' ');
    // Words and keystroke groups are paired by position. Three words against two groups cannot be
    // paired reliably, so then no pair is made and the map stays empty.
    if (words.size() == keys.size()) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string w = AVStringToolKit::earsePunctAtBeginOfString(AVStringToolKit::earsePunctAtEndOfString(words[i]));
            const std::string k = AVStringToolKit::earsePunctAtBeginOfString(AVStringToolKit::earsePunctAtEndOfString(keys[i]));
            if (!w.empty() && !k.empty()) m_copyAndPasteWords.emplace(w, k);
        }
    }
    return static_cast<int>(m_englishSentences.size());
}

// Does nothing unless m_englishRestoreNeeded is set. The flag tests run in order and the first hit
// decides, so a value that shares a bit with kRestoreSubSeq reloads that half alone.
int FindSequence::restoreCandidates(std::uint32_t flags) {
    if (!m_englishRestoreNeeded) return 0;
    if (!m_englishUserDB) {
        m_lastError = EnglishUserDB::kNotSetMessage;
        return -1;
    }
    if (flags & kRestoreSubSeq) return restoreEnglishCandidatesSubseq();
    // Calls the two loaders directly: the first one clears m_englishRestoreNeeded, so a second
    // pass through this method would return 0.
    if (flags & kRestoreBoth) return restoreEnglishCandidatesSubseq() + restoreEnglishCandidatesAcronym();
    if (flags & kRestoreAcronym) return restoreEnglishCandidatesAcronym();
    return 0;
}

int FindSequence::restoreEnglishCandidatesSubseq() {
    // Words and index are emptied together, since refilling the index appends lines and would
    // otherwise list the old words again.
    m_subSeqWords.clear();
    m_gappyTrigramIndex.clear();
    std::vector<SubSeqCandidate> rows;
    if (m_englishUserDB) m_englishUserDB->restoreSubseq(rows);
    for (const SubSeqCandidate& row : rows) {
        m_subSeqWords.emplace(row.text, row);
        insertSubSeqIntoGappyTrigramMap(row.text, row.keystroke);
    }
    // The flag is shared with the acronym half, so code that needs a reload sets it first, as both
    // delete methods do.
    m_englishRestoreNeeded = false;
    return static_cast<int>(rows.size());
}

int FindSequence::restoreEnglishCandidatesAcronym() {
    // The map and both line lists are rebuilt from the same rows in the same order, which keeps
    // texts and keystrokes paired line by line.
    m_acronymSentences.clear();
    m_acronymTexts.clear();
    m_acronymKeystrokes.clear();
    std::vector<AcronymCandidate> rows;
    if (m_englishUserDB) m_englishUserDB->restoreAcronym(rows);
    for (const AcronymCandidate& row : rows) {
        m_acronymSentences.emplace(row.text, row);
        m_acronymTexts += row.text + "\n";
        m_acronymKeystrokes += row.keystroke + "\n";
    }
    m_englishRestoreNeeded = false;
    return static_cast<int>(rows.size());
}

// The dictionary check reads m_dictWords, which queryBySubseq fills with the words indexed under
// its current prefix. Memory is brought up to date by reloading from the store after the row is
// gone.
bool FindSequence::deleteWordInEnglishSubseq(const std::string& word) {
    if (!m_englishUserDB) {
        m_lastError = EnglishUserDB::kNotSetMessage;
        return false;
    }
    // A dictionary word is not the user's to delete.
    if (holdsLine(m_dictWords, word)) return false;
    if (m_englishUserDB->deleteWordInSubseq(word) != SQLITE_DONE) return false;
    // Without this restoreCandidates would return at once and the deleted word would still be
    // offered.
    m_englishRestoreNeeded = true;
    restoreCandidates(kRestoreSubSeq);
    return true;
}

// Works on the queued sentences and on the store, and answers true when either gave something up.
// Queued sentences are tested with holdsWholeWord and not for equality, so a longer sentence that
// contains the given one can go too.
bool FindSequence::deleteSentenceInAcronym(const std::string& sentence) {
    if (!m_englishUserDB) {
        m_lastError = EnglishUserDB::kNotSetMessage;
        return false;
    }
    bool removed = false;
    for (auto it = m_englishSentences.begin(); it != m_englishSentences.end();) {
        if (holdsWholeWord(it->text, sentence)) {
            // Erasing gives back the next element, so the loop must not step forward as well, or
            // it would skip one.
            it = m_englishSentences.erase(it);
            removed = true;
            m_englishSentencesChanged = true;
        } else {
            ++it;
        }
    }
    int rc = m_englishUserDB->deleteSentenceInAcronym(sentence);
    // The second form of the delete is tried when the first does not end with SQLITE_DONE.
    if (rc != SQLITE_DONE) rc = m_englishUserDB->deleteSentenceInAcronym(sentence, true);
    // With no row deleted there is nothing to reload, and the answer rests on what left the queue.
    if (rc != SQLITE_DONE) return removed;
    m_englishRestoreNeeded = true;
    restoreCandidates(kRestoreAcronym);
    return true;
}

bool FindSequence::isWordExistInSystemDB(const std::string& word) { return m_englishSystemDBs.isWordExists(word); }

// The present dictionaries are cleared before the new path is tried, so a failed add does not
// bring them back. Use addEnglishSystemDictFilePath to keep them.
bool FindSequence::setEnglishSystemDictFilePath(const std::string& path) {
    m_englishSystemDBs.clearDatabases();
    return m_englishSystemDBs.addDatabase(path);
}

bool FindSequence::addEnglishSystemDictFilePath(const std::string& path) { return m_englishSystemDBs.addDatabase(path); }

bool FindSequence::unloadEngilshSystemDict(const std::string& path) { return m_englishSystemDBs.unloadDatabase(path); }

bool FindSequence::preloadChineseDict() { return false; }

bool FindSequence::preloadDict(int) { return false; }
