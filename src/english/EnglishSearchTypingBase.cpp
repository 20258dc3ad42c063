// The English typing front: key dispatch, typing, Backspace and Return, selection, generation and commit.
#include "english/EnglishSearchTypingBase.h"

#include <algorithm>

#include "util/AVStringToolKit.h"
#include "util/Function.h"

namespace {

// Turns keys into edits of the typing buffer, the buffer's text into a candidate list, and a
// chosen entry into learned and committed text. onKey sends printable keys to onTyping and the
// rest to the Backspace and Return paths. generateCandidate refreshes the list and the preselected
// index, which a later blank or Return may take through onCandidateSelection. Text reaches the
// host through pushWord by two roads: commit, which also triggers flashLearnArconym, and the
// buffer's own word pushes, which trigger learnArconym. m_justSelected carries a choice over to
// the next key, where a separating blank may be due.
constexpr int kAutomaticSelect = 2;
constexpr int kPushAtOnce = 0;
constexpr int kSplitAtPunctuation = 1;
constexpr int kKeepHeaderPhrases = 3;
constexpr int kStarterWords = 4;

bool isPrintable(char key) { return key >= 32 && key <= 126; }

bool hasBlank(const std::string& text) { return text.find(' ') != std::string::npos; }

bool endsSentence(char c) { return std::string("!,.?").find(c) != std::string::npos; }

}  // namespace

EnglishSearchTypingBase::EnglishSearchTypingBase(const SpecialModeConfig& config, EnglishSearchTypingHost* host)
    : m_mode(config, nullptr), m_host(host) {
    // The learner keeps this raw pointer; m_mode is declared before m_learning and so is destroyed
    // after it.
    ZtCorpusMgr* corpus = &m_mode.corpusMgr();
    m_learning.setCorpusLearner(
        [corpus](ZtCandidateInfo& entry, const ZtInputCondition* condition) { return corpus->AddCorpus(entry, condition); });
    m_selectedEvent.addHandler(createMemberFun(&m_learning, &LearningEventManager::learnBySelectedCandidate));
    m_commitEvent.addHandler(createMemberFun(&m_learning, &LearningEventManager::flashLearnArconym));
    m_commitEvent.addHandler(createMemberFun(this, &EnglishSearchTypingBase::pushWord));
    m_buffer.wordPushedEvent().addHandler(createMemberFun(this, &EnglishSearchTypingBase::pushWord));
    m_buffer.wordPushedEvent().addHandler(createMemberFun(&m_learning, &LearningEventManager::learnArconym));
    m_buffer.setLearning(&m_learning);
}

void EnglishSearchTypingBase::commit(const std::string& text) { m_commitEvent.trigger(text); }

bool EnglishSearchTypingBase::onKey(char key) {
    // Cleared for each key, so it ends up true only if this very key chooses a list entry.
    m_candidateChosen = false;
    const std::string composed = m_buffer.getComposedStringInBuffer();
    if (!m_buffer.isStarted()) {
        if (key == kBackspace) return onBackKey();
        if (key == kReturn) {
            m_justSelected = false;
            // The empty commit runs the commit handlers although nothing is typed; returning false
            // then leaves the Return itself to the client.
            commit(std::string());
            m_buffer.clear();
            m_learning.setLastSentenceMark(' ');
            return false;
        }
        if (key == ' ') {
            const std::string& cache = m_learning.sentenceCache();
            // With no cached sentence, or one already ending in a blank, the key is left to the
            // client; otherwise the blank goes through the buffer.
            if (cache.empty() || cache.back() == ' ') return false;
            m_buffer.insert(' ');
            if (flag(kPushAtOnce)) m_buffer.pushAllWord();
            m_justSelected = false;
            return true;
        }
    } else if (key == ' ') {
        // A second blank in a row pushes the words out and is itself not inserted: "hello " stays
        // "hello ", not "hello  ".
        if (!composed.empty() && composed.back() == ' ') {
            m_buffer.pushAllWord();
            m_justSelected = false;
            return true;
        }
        // The blank takes the preselected candidate and comes back as the pending blank behind it.
        if (flag(kAutomaticSelect) && m_preselected >= 0) {
            onCandidateSelection(m_preselected, 1);
            return true;
        }
    }
    if (isPrintable(key)) return onTyping(key);
    if (m_buffer.isStarted()) {
        if (key == kBackspace) return onBackKey();
        if (key == kReturn || key == kTab) return onReturnKey();
        return false;
    }
    // Another unprintable key with an empty buffer, such as Tab, runs the commit handlers too and
    // passes on to the client.
    commit(std::string());
    return false;
}

bool EnglishSearchTypingBase::onTyping(char c) {
    if (flag(kPushAtOnce) && m_justSelected) {
        // Punctuation follows the chosen word without a blank. After one of "!,.?" m_justSelected
        // stays set, so the next letter still gets its blank: choosing hello, then typing "," and
        // "w", gives "hello, w".
        if (c != '@' && m_englishMode == 0 && AVStringToolKit::isAsciiPunctuation(c)) {
            if (m_buffer.insert(c)) m_buffer.setDirty(true);
            m_buffer.pushAllWord();
            if (!endsSentence(c)) m_justSelected = false;
            return true;
        }
        m_buffer.insert(' ');
        m_buffer.pushAllWord();
        m_justSelected = false;
    }
    if (m_buffer.insert(c)) m_buffer.setDirty(true);
    return true;
}

bool EnglishSearchTypingBase::onBackKey() {
    m_justSelected = false;
    if (!m_buffer.isStarted()) {
        // False lets the client delete its own character while the learning side is shortened to
        // match.
        m_learning.removeLastWord();
        return false;
    }
    m_buffer.removeOneCharBeforeCaret();
    // Whatever was removed, a blank left in the text no longer counts as the one added by a
    // choice.
    m_buffer.setPendingBlank(false);
    return true;
}

bool EnglishSearchTypingBase::onReturnKey() {
    // The choice is made without a blank and committed at once; false then lets the Return act in
    // the client as well.
    if (flag(kAutomaticSelect) && m_preselected >= 0) {
        onCandidateSelection(m_preselected, 0);
        sendAndLearnBuffer();
        m_learning.setLastSentenceMark(' ');
        return false;
    }
    if (m_buffer.pendingBlank()) {
        // A pending blank behind real text is committed with it. A buffer holding just the blank
        // is cleared instead, with an empty commit, and the Return goes on to the client.
        if (m_buffer.getComposedStringInBuffer() != " ") {
            sendAndLearnBuffer();
            m_justSelected = false;
            return true;
        }
        commit(std::string());
        m_buffer.clear();
        sendAndLearnBuffer();
        m_justSelected = false;
        m_learning.setLastSentenceMark(' ');
        return false;
    }
    sendAndLearnBuffer();
    m_justSelected = false;
    return true;
}

bool EnglishSearchTypingBase::onCandidateSelection(int index, int addBlank) {
    std::string word;
    std::string typed;
    if (index == -1) {
        typed = m_buffer.getComposedStringInBuffer();
        // The typed text is learned without its closing blank, while typed keeps it, so "helo " is
        // replaced by "helo".
        word = typed;
        if (!word.empty() && word.back() == ' ') word.pop_back();
    } else {
        if (index < 0 || static_cast<std::size_t>(index) >= m_candidates.size()) return false;
        const ZtCandidateInfo chosen = m_candidates[static_cast<std::size_t>(index)];
        word = chosen.mWord;
        // The replaced-blank mark must be read here, before it is reset below; it gives a phrase
        // matched by an "@" code its leading blank.
        typed = chosen.mMatchCode;
        if (!typed.empty() && typed[0] == '@' && hasBlank(word) && m_buffer.punctuationReplacedBlank())
            word = " " + word;
        m_candidateChosen = true;
    }
    m_buffer.setPunctuationReplacedBlank(false);
    // Choosing twice in a row needs a separator: "world" taken right after "hello" enters the
    // buffer as " world". The event below gets the word without this lead. m_justSelected must
    // therefore be read before it is set at the end.
    const std::string lead = flag(kPushAtOnce) && m_justSelected ? " " : "";
    m_buffer.changeInputSeqToNewString(lead + word, typed);
    m_selectedEvent.trigger(WordandKeyArg(word, typed));
    // Text that followed the caret stays behind the chosen word and has to be shown again.
    m_buffer.dirty = m_buffer.isStarted();
    if (addBlank == 1) {
        m_buffer.insert(" ");
        m_buffer.setPendingBlank(true);
    }
    m_justSelected = true;
    return true;
}

void EnglishSearchTypingBase::markPreselection(std::vector<ZtCandidateInfo>& out, const std::string& expansion) {
    // Marks a replacement only where the typed text heads the list and neither it nor the
    // runner-up holds a blank.
    if (out.size() < 2 || !(out[0].mType & kTypedText) || hasBlank(expansion) || hasBlank(out[1].mWord)) return;
    // In mode 0 a typed word under four letters, such as "teh", gets no mark here.
    if (out[0].mWord.size() < 4 && m_englishMode == 0) return;
    const std::size_t n = std::min<std::size_t>(out.size(), 5);
    // The first user row among the first five entries wins; without one the mark goes to the entry
    // right after the typed text.
    for (std::size_t i = 0; i < n; ++i) {
        if (out[i].mType & kZtTypeUserRow) {
            out[i].mType |= kPreselected;
            return;
        }
    }
    out[1].mType |= kPreselected;
}

void EnglishSearchTypingBase::keepFirstOfRepeatedWord(std::vector<ZtCandidateInfo>& out) {
    // Needs a non-empty list, which the caller checks. At most one repeat of the first word is
    // removed, looked for in the first 40 entries: the, they, the becomes the, they.
    const std::size_t n = std::min<std::size_t>(out.size(), 40);
    for (std::size_t i = 1; i < n; ++i) {
        if (out[i].mWord == out[0].mWord) {
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    out[0].mType |= kPreselected;
    const std::size_t m = std::min<std::size_t>(out.size(), 10);
    for (std::size_t i = 0; i < m; ++i) {
        if (!(out[i].mType & kPreselected)) continue;
        if (m_preselected < 0)
            m_preselected = static_cast<int>(i);
        else
            out[i].mType = 0;
    }
}

void EnglishSearchTypingBase::generateCandidate(std::vector<ZtCandidateInfo>& out, bool automatic) {
    // Reset first, so that a blank or Return cannot take an index that belonged to an earlier
    // list.
    m_preselected = -1;
    std::string expansion = m_buffer.getExpansionSeq();
    ZtInputCondition condition;
    // The sentence so far goes along as context for the candidates.
    condition.setText(m_learning.sentenceCache());
    condition.mMode = automatic ? 1 : 0;
    m_mode.generateCandidates(out, expansion, &condition);
    if (out.empty()) {
        if (flag(kStarterWords)) {
            addPossibleCandidate(out);
            m_candidates = out;
        }
        return;
    }
    if (flag(kAutomaticSelect)) markPreselection(out, expansion);
    if (!expansion.empty()) {
        // Skipped when the text ends in a blank or the host did not ask for automatic candidates.
        if (expansion.back() != ' ' && automatic && m_mode.hideCandidateWhenMatchedCandidate(out, expansion)) {
            m_buffer.isForceUnderline = true;
            m_buffer.dirty = true;
        }
        m_mode.hideCandidateIfSpeedMode(m_buffer.getInputSeq(), out);
        // The speed-mode step may have emptied the list, and keepFirstOfRepeatedWord reads its
        // first entry unchecked.
        if (flag(kAutomaticSelect) && !out.empty() && !hasBlank(expansion))
            keepFirstOfRepeatedWord(out);
        else if (!flag(kKeepHeaderPhrases))
            m_mode.removeMatchHeaderPhrase(out);
    }
    // A sole candidate is marked even without automatic selection; the key paths test that flag
    // themselves before using the index.
    if (out.size() == 1) {
        out[0].mType |= kPreselected;
        m_preselected = 0;
    }
    // Stored after all removals, so that an index into the caller's list means the same entry in
    // onCandidateSelection.
    m_candidates = out;
}

void EnglishSearchTypingBase::addPossibleCandidate(std::vector<ZtCandidateInfo>& out) {
    if (!m_learning.sentenceCache().empty()) return;
    static const char* const afterComma[] = {"and", "the", "but"};
    static const char* const afterStop[] = {"I", "the", "but"};
    static const char* const otherwise[] = {"I", "the", "a"};
    const char mark = m_learning.lastSentenceMark();
    // The three tables must keep three words each, as the loop below counts on it. The keystroke
    // is the lower-case word, "i" for "I".
    const char* const* words = mark == ',' ? afterComma : mark == '.' ? afterStop : otherwise;
    for (int i = 0; i < 3; ++i) {
        ZtCandidateInfo starter;
        starter.mWord = words[i];
        starter.mKeystroke = AVStringToolKit::toLower(starter.mWord);
        starter.mType = kStarterType;
        out.push_back(starter);
    }
}

void EnglishSearchTypingBase::sendAndLearnBuffer() {
    if (!m_buffer.isStarted()) return;
    const std::string text = m_buffer.getComposedStringInBuffer();
    commit(text);
    // Has to run after the commit and before the clear, while the text is still the word just
    // sent.
    m_buffer.setPreviousWord(text);
    m_buffer.clear();
}

void EnglishSearchTypingBase::onEnd() {
    if (m_buffer.isStarted()) {
        // A lone pending blank is dropped rather than sent; the empty commit still runs the commit
        // handlers.
        if (m_buffer.pendingBlank() && m_buffer.getComposedStringInBuffer() == " ") {
            commit(std::string());
            m_buffer.clear();
        }
        sendAndLearnBuffer();
    }
    m_buffer.setPendingBlank(false);
    if (m_buffer.isStarted()) {
        m_buffer.clear();
        m_buffer.setDirty(true);
    }
    // Goes straight to the learning side, so the host gets no further text; it runs even if the
    // buffer was empty all along.
    m_learning.flashLearnArconym(std::string());
    m_justSelected = false;
}

bool EnglishSearchTypingBase::onCancel() {
    // Read before onClean empties the buffer.
    const bool held = m_buffer.isStarted();
    onClean();
    return held;
}

void EnglishSearchTypingBase::onClean() {
    if (m_buffer.isStarted()) m_buffer.clear();
    // With the list gone, onCandidateSelection refuses any index but -1.
    m_candidates.clear();
    m_justSelected = false;
}

void EnglishSearchTypingBase::flashLearningPhrase() { m_learning.flashLearnArconym(std::string()); }

void EnglishSearchTypingBase::pushWord(const std::string& text) {
    // Without a host the text is dropped, but learning still takes place. The host's answer is not
    // passed on.
    if (m_host) m_host->pushText(text);
}

std::string EnglishSearchTypingBase::getDisplayText() const { return m_buffer.getComposedStringInBuffer(); }

void EnglishSearchTypingBase::setConfig(const EnglishSearchTypingConfig& config) {
    // Must come first, as flag() reads the stored copy.
    m_config = config;
    m_buffer.setSplitAtPunctuation(flag(kSplitAtPunctuation));
    m_mode.setOptionBytes(config.flags[2], config.flags[3], config.flags[5], config.flags[6]);
    m_mode.setMinUserFreq(config.minUserFreq);
}

void EnglishSearchTypingBase::setSpeedMode(bool on) { m_mode.setSpeedMode(on); }

void EnglishSearchTypingBase::setEnglishMode(int mode) {
    m_englishMode = mode;
    m_mode.setEnglishMode(mode);
    // Modes 2 and 3 stop the automatic pushes, 0 and 1 allow them.
    m_buffer.setNoAutomaticPush((mode & 2) != 0);
}

int EnglishSearchTypingBase::cleanUserDB(int what) {
    const bool done = m_mode.corpusDB().removeUserDB(what);
    // Reloaded whether or not the store succeeded, so that memory follows what the store now
    // holds.
    m_mode.corpusMgr().LoadUserCorpusToMemory();
    return done ? 1 : 0;
}

int EnglishSearchTypingBase::importToUserDB(int kind, const std::string& textOrPath) {
    const bool done = m_mode.corpusDB().importToUserDB(kind, textOrPath);
    m_mode.corpusMgr().LoadUserCorpusToMemory();
    return done ? 1 : 0;
}

void EnglishSearchTypingBase::allowDBAccessFile(bool allow) { m_mode.corpusDB().allowDBAccessFile(allow); }
