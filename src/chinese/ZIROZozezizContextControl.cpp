// The Chinese context's Control-key commands: two symbols, the symbol grid, and custom words.
#include "chinese/IPredictor.h"
#include "chinese/ZIROZozeziz.h"
#include "chinese/ZIROZozezizContext.h"
#include "framework/OVService.h"

namespace {

constexpr int kUp = 30;
// The longest custom word: the phrases a custom-word list offers end at the caret and are at most this long.
constexpr int kLongestCustomWord = 6;

const char* const kDash = "－";
const char* const kEllipsis = "…";
const char* const kNoSingleCharacter = "不支援單字增詞";
const char* const kChineseOnly = "目前版本只支援純中文詞彙學習";
const char* const kWrongKey = "按鍵錯誤";
const char* const kAdded = "已加入「";
const char* const kDeleted = "已刪除「";
const char* const kClosing = "」";

}  // namespace

// Handles the fixed symbols first, even with keys pending; the other commands need an empty key
// sequence. A false result leaves the key unhandled.
bool ZIROZozezizContext::keyWithCtrl()
{
    const int code = m_currentCommand->code();
    IPredictor* p = predictor();
    SymbolCandidateData2D& symbols = m_module->symbolSource();
    if (code == '+' || code == '/') {
        symbols.m_isReplaceMode = false;
        symbols.insertSymbol(*p, p->tokenVector, code == '+' ? kDash : kEllipsis);
        m_bufferModel.setDirty(true);
        return true;
    }
    // m_lastSymbolSource is set when the symbol grid is first loaded, so until then this key does
    // nothing here.
    if (code == kUp && isComposed() && m_keySequence.isEmpty() && m_lastSymbolSource) {
        // Only the way up from a punctuation token's list replaces; this way in inserts.
        symbols.m_isReplaceMode = false;
        return tryToSwitchCandidate2DData(m_lastSymbolSource);
    }
    if (!m_keySequence.isEmpty() || code < '0' || code > '9') return false;
    if (code == '7') return openSymbolGrid();
    // Only 1 to 6 remain as custom word keys; 7 was taken above, and 0, 8 and 9 are left
    // unhandled.
    if (code < '1' || code > '0' + kLongestCustomWord) return false;
    if (!isComposed()) return false;
    ZELTO::TokenVector& tokens = p->tokenVector;
    if (code == '1' && avu8string(tokens.getComposedStringInBuffer()).u8distance() == 1) {
        notifyMessage(kNoSingleCharacter);
        return true;
    }
    // A custom word is made of the tokens before the caret, and at position 0 there are none.
    if (tokens.caret == 0) return false;
    if (code == '1') {
        // The list would offer the words that customizeWord refuses.
        if (refuseNonChineseWords()) return true;
        if (setCustomWordCandidates(tokens.caret)) return updateCustomWordCandidateWindow();
        return customizeWord(tokens.caret, 1);
    }
    // The digit is the word's length: '3' - '0' gives 3, the three tokens that end at the caret.
    return customizeWord(tokens.caret, code - '0');
}

// Returns true when it has refused and told the user. It checks the whole composition, so one such
// token blocks the command even if it lies outside the word being added.
bool ZIROZozezizContext::refuseNonChineseWords()
{
    for (const ZELTO::TokenPtr& t : predictor()->tokenVector) {
        // Punctuation typed from the table is neither alphanumeric nor a symbol token.
        if (t->isAlphanumeric || t->isSymbol || t->isPunctuation) {
            notifyMessage(kChineseOnly);
            return true;
        }
    }
    return false;
}

// The stored list is replaced only when there is something to offer; keyEventImpl sends keys to
// the custom word handler while it isn't empty.
bool ZIROZozezizContext::setCustomWordCandidates(int caret)
{
    std::vector<Candidate> candidates = predictor()->tokenVector.createBackwardCandidates(caret);
    if (candidates.empty()) return false;
    m_customWordCandidates = std::move(candidates);
    return true;
}

bool ZIROZozezizContext::updateCustomWordCandidateWindow()
{
    if (m_customWordCandidates.empty()) return false;
    std::vector<std::string> words;
    // The words are shown in stored order, because onAddOrDelCustomWord uses the chosen index
    // directly on m_customWordCandidates.
    for (const Candidate& c : m_customWordCandidates) words.push_back(c.word);
    m_listPages.setForceVertical(false);
    m_listPages.setCandidatesAndStart(words);
    m_listPages.setFirstPageSize(0);
    return true;
}

bool ZIROZozezizContext::customizeWord(int caret, int length)
{
    // Needed here too, since the keys 2 to 6 arrive without the check made for 1.
    if (refuseNonChineseWords()) return true;
    ZELTO::TokenVector& tokens = predictor()->tokenVector;
    const Candidate candidate = tokens.convertTokenVectorToCandidate(static_cast<std::size_t>(caret),
                                                                     static_cast<std::size_t>(length));
    if (!candidate.word.empty()) addOrDeleteCustomWord(candidate);
    return true;
}

// Whether the word is added or deleted is settled behind customize. Predicting afterwards lets the
// composition take up the changed vocabulary, and the dirty flag gets it redrawn.
void ZIROZozezizContext::addOrDeleteCustomWord(const Candidate& candidate)
{
    m_module->profileManager().customize(candidate, m_module->identifier());
    predictor()->predict();
    m_bufferModel.setDirty(true);
}

void ZIROZozezizContext::onAddOrDelCustomWord(int index)
{
    // The sign is tested before the cast; -1 would otherwise become a very large unsigned index.
    if (index >= 0 && static_cast<std::size_t>(index) < m_customWordCandidates.size()) {
        addOrDeleteCustomWord(m_customWordCandidates[static_cast<std::size_t>(index)]);
    } else {
        notifyMessage(kWrongKey);
    }
}

// Emptying the list also ends the routing of keys to the custom word handler.
void ZIROZozezizContext::onCustomWordEscape(bool)
{
    m_customWordCandidates.clear();
}

// Together with onCustomWordDeleted, this gives the user the outcome of customize, with the word
// set in corner brackets.
void ZIROZozezizContext::onCustomWordAdded(const ProfileManagerEventArg& arg)
{
    notifyMessage(std::string(kAdded) + arg.word + kClosing);
}

void ZIROZozezizContext::onCustomWordDeleted(const ProfileManagerEventArg& arg)
{
    notifyMessage(std::string(kDeleted) + arg.word + kClosing);
}
