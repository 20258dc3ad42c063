// The Chinese context's commit with learning, and its homophone list and the list's events.
#include <algorithm>
#include <sstream>

#include "chinese/ChineseRecallMode.h"
#include "chinese/IPredictor.h"
#include "chinese/SearchTypingChAdapter.h"
#include "chinese/ZIROZozeziz.h"
#include "chinese/ZIROZozezizContext.h"
#include "framework/OVService.h"
#include "search_typing/SearchTypingDLLCh.h"
#include "tables/DAOIMTable.h"
#include "tables/Morphologist.h"

// Feeds the search typing log and the profile store from the whole sentence, then sends the text
// and clears. The order is fixed: clear drops both the tokens and the committed tokens that the
// earlier steps read. False means there was nothing to commit.
bool ZIROZozezizContext::keyCommit()
{
    IPredictor* p = predictor();
    ZELTO::TokenVector& tokens = p->tokenVector;
    m_typingLog.sentenceCompleted(tokens.size(), 0);
    SearchTypingDLLCh* searchTyping = SearchTypingDLLCh::getInstance();
    const std::string ime = m_module->identifier();
    SearchTypingChAdapter* adapter = SearchTypingChAdapter::getInstance();
    // Both must be empty. With keys pending but no tokens the normal path runs: sendBuffer ignores
    // the empty text, clear drops the keys and the result is true.
    if (tokens.empty() && m_keySequence.isEmpty()) {
        searchTyping->appendLogToSearchTyping(adapter->flushCompleteSegmentToSearchTyping(), ime);
        clear();
        return false;
    }
    // Terms committed early by the overflow are in the committed tokens already, and the token
    // vector keeps only a few of them: the rest of the sentence joins them, so that the segments
    // and the learning see the whole sentence once.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, tokens.visibleBufferBegin)); i < tokens.size(); ++i) {
        // Pushes a copy, so the learning data does not share tokens with the predictor. With
        // visibleBufferBegin 3 and 8 tokens, tokens 3 to 7 are added; the lower bound of 0 keeps a
        // negative index from becoming a huge unsigned one.
        m_committedTokens.push_back(std::make_shared<ZELTO::Token>(*tokens[i]));
    }
    for (const STSegment& segment : adapter->getSearchTypingSegments(m_committedTokens)) {
        searchTyping->appendLogToSearchTyping(segment, ime);
    }
    // One morphologist over the whole sentence goes through compose first and is then recorded.
    Morphologist morphologist(m_committedTokens);
    m_module->profileManager().compose(morphologist);
    m_module->profileManager().addRecord(morphologist);
    sendBuffer(tokens.getComposedStringInBuffer());
    clear();
    return true;
}

// A refused choice leaves the sentence composing, with nothing sent.
void ZIROZozezizContext::easyPredictorSelectAndCommit(std::size_t tokenIndex, std::size_t row)
{
    if (predictor()->setSelectedCandidate(tokenIndex, row)) keyCommit();
}

// Opens the homophones of the token at the caret. Without a current token the log gets an empty
// word, and the key still counts as handled.
bool ZIROZozezizContext::keyForCandidate1D()
{
    IPredictor* p = predictor();
    const ZELTO::TokenPtr current = p->tokenVector._currentToken();
    m_typingLog.candidateStart1D(current ? current->word : std::string());
    setCandidateAndUpdateWindow(m_module->homophoneSource().getCandidateData(p->tokenVector, ""), 0, false);
    return true;
}

// Handles a choice by state, in order: pending or special-mode keys insert the text, typed English
// goes to the front, and otherwise the token at the caret is replaced.
void ZIROZozezizContext::onCandidateSeleted(int pageRow)
{
    // Must precede the reads below, which all refer to the current row.
    m_listPages.setCurrentPageRow(pageRow);
    const CandidateInfo chosen = m_listPages.currentCandidateInfo();
    m_typingLog.candidateSelect1D(chosen.displayText);
    IPredictor* p = predictor();
    const bool specialKeys = m_specialMode && !m_keySequence.typedKeys().empty();
    if (!m_keySequence.isEmpty() || specialKeys) {
        // Taken before the insertion moves the caret: with caret 2 and a three-character word, the
        // new tokens are 2 to 4.
        const int from = p->tokenVector.caret;
        p->insertWordsBeforeCaret(chosen.value);
        if (const auto* recall = dynamic_cast<const ChineseRecallMode*>(m_specialMode)) {
            takeStoredKeys(static_cast<std::size_t>(std::max(0, from)), recall->keystrokeOfResult(chosen.value));
        }
        // Keys left here would send the next choice into this branch again, inserting a word
        // instead of replacing one.
        m_keySequence.clear();
        m_bufferModel.isAutoCandidateOn = -1;
        // Counts characters, not bytes, so one Chinese character qualifies although it takes
        // several bytes in UTF-8.
        if (avu8string(chosen.value).u8distance() == 1) fireWordCompleteBeforeCaret();
        return;
    }
    if (isEnglishTyped()) {
        // A choice with nothing highlighted (Return) ends the English word as typed.
        if (pageRow < 0) {
            m_englishFront->onEnd();
            return;
        }
        m_englishFront->onCandidateSelection(m_listPages.currentRowIndex(), m_tabFlag ? 1 : 0);
        if (m_tabFlag) m_bufferModel.isAutoCandidateOn = 300;
        return;
    }
    const int index = p->tokenVector.currentTokenIndex();
    if (index < 0) return;
    // With no row highlighted the first candidate is taken; a negative index must not reach the
    // unsigned cast.
    const std::size_t row = static_cast<std::size_t>(std::max(0, m_listPages.currentRowIndex()));
    if (m_module->showOrCommitEasy() && p->isCustomizedPedictor()) {
        easyPredictorSelectAndCommit(static_cast<std::size_t>(index), row);
        return;
    }
    // The caret moves on only when the predictor accepted the choice.
    if (p->setSelectedCandidate(static_cast<std::size_t>(index), row)) {
        p->tokenVector.setPosition(p->tokenVector.caret + 1);
    }
}

// Works in two passes: number the key group of each token, then look each group up in the table.
// Nothing is changed until the group count is known to match.
void ZIROZozezizContext::takeStoredKeys(std::size_t from, const std::string& keystroke)
{
    ZELTO::TokenVector& tokens = predictor()->tokenVector;
    const std::size_t to = std::min(tokens.size(), static_cast<std::size_t>(std::max(0, tokens.caret)));
    std::vector<std::string> groups;
    std::istringstream words(keystroke);
    for (std::string g; words >> g;) groups.push_back(g);
    // Groups fall on the tokens as a commit's segments make them: a letter after a letter or a
    // digit joins its group, every other token opens one.
    std::vector<std::size_t> groupOf;
    bool previousPhonetic = true;
    std::size_t count = 0;
    // For 中, a, b, 3, 文 the group numbers are 0, 1, 1, 2, 3, so the stored string must hold four
    // groups.
    for (std::size_t i = from; i < to; ++i) {
        const ZELTO::Token& t = *tokens[i];
        const bool letter = t.isAlphanumeric && !SearchTypingChAdapter::isNumber(t.word);
        if (i == from || !letter || previousPhonetic) ++count;
        groupOf.push_back(count - 1);
        previousPhonetic = !t.isAlphanumeric;
    }
    // On a mismatch all tokens keep their syllables, since a shifted group would give a character
    // another one's keys.
    if (count == 0 || count != groups.size()) return;
    DAOIMTable* table = m_module->table();
    for (std::size_t i = from; i < to; ++i) {
        ZELTO::Token& t = *tokens[i];
        if (t.isAlphanumeric) continue;
        const std::vector<SequencePackage> packages = table->getSequencePackages(groups[groupOf[i - from]]);
        // Only an unambiguous reading is taken over; with none or several, the token stays as it
        // was.
        if (packages.size() != 1) continue;
        t.charStrVec = {packages.front().code};
        t.keystrokes = packages.front().keystrokes;
        t.legalKeystrokes = packages.front().legalKeystrokes;
    }
}

// Only logs the cancellation; the tokens need no restoring, because a homophone is applied on
// selection alone.
void ZIROZozezizContext::onCandidateClose(bool)
{
    m_typingLog.candidateCancel1D();
}
