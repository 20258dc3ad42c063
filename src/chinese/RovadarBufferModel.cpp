// Writing the Chinese composing state as the buffer snapshot.
#include "chinese/RovadarBufferModel.h"

#include "util/AVUtf8.h"

namespace {

// Turns the sentence, pending keys, typed English or an open special mode into display text with
// cursor, mark and word boundaries. compose resets the snapshot fields and picks one writer, and
// toSerializeXML runs it before the base class writes the XML. The model also installs one shared
// handler on the token vector and the key sequence, so that their changes mark it dirty. bind and
// release keep that handler attached to the current pair.
int lengthOf(const std::string& utf8)
{
    // Counts code points, not bytes: "中a" is four bytes long but gives 2.
    return static_cast<int>(avu8string(utf8).u8distance());
}

}  // namespace

RovadarBufferModel::RovadarBufferModel(ZELTO::TokenVector* tokens, SpecialMode* mode, OVKeySequence* keys)
    : m_handler(createMemberFun(this, &RovadarBufferModel::setDirty))
{
    // The handler is created in the initializer list, so it exists before bind hands it out.
    bind(tokens, mode, keys);
}

RovadarBufferModel::~RovadarBufferModel()
{
    release();
}

void RovadarBufferModel::release()
{
    // Another model may have installed its own handler on the same object since; comparing first
    // leaves that one in place.
    if (m_tokens && m_tokens->dirtyHandler == m_handler) m_tokens->setDirtyHanlder(nullptr);
    if (m_keys && m_keys->dirtyHandler == m_handler) m_keys->dirtyHandler = nullptr;
}

void RovadarBufferModel::bind(ZELTO::TokenVector* tokens, SpecialMode* mode, OVKeySequence* keys)
{
    // Detaching must come before the pointers change, or the old objects would keep a handler to
    // this model. On the first call both pointers are still null and nothing is detached.
    release();
    m_tokens = tokens;
    specialMode = mode;
    m_keys = keys;
    if (m_tokens) m_tokens->setDirtyHanlder(m_handler);
    if (m_keys) m_keys->dirtyHandler = m_handler;
}

void RovadarBufferModel::start(ZELTO::TokenVector* tokens, SpecialMode* mode, OVKeySequence* keys,
                               InputBuffer* english)
{
    bind(tokens, mode, keys);
    m_english = english;
}

bool RovadarBufferModel::englishTyped() const
{
    return m_english && !m_english->getComposedStringInBuffer().empty();
}

void RovadarBufferModel::setDirty(bool)
{
    dirty = true;
}

void RovadarBufferModel::clear()
{
    // The bound objects are emptied but stay bound, so the model can be used again without another
    // start.
    setDirty(true);
    if (m_tokens) m_tokens->clear();
    specialMode = nullptr;
    if (m_keys) m_keys->clear();
    if (m_english) m_english->clear();
}

bool RovadarBufferModel::isStarted()
{
    return specialMode != nullptr || (m_tokens && !m_tokens->empty()) || (m_keys && !m_keys->isEmpty()) ||
           englishTyped();
}

void RovadarBufferModel::writeSpecialMode()
{
    const std::string before =
        m_tokens ? m_tokens->composedString(m_tokens->visibleBufferBegin, m_tokens->caret) : std::string();
    const std::string after =
        m_tokens ? m_tokens->composedString(m_tokens->caret, static_cast<int>(m_tokens->size())) : std::string();
    const std::string prefix = specialMode->getModeDisplayPrefix();
    const std::string keys = m_keys ? specialMode->KeystrokesRepresentation(m_keys->sequence(),
                                                                            m_keys->specialModeRepresentation())
                                    : specialMode->KeystrokesRepresentation(std::string(), std::string());
    // With two characters before the caret, a one-character prefix and three characters of keys,
    // the mark runs from 2 to 3 and the cursor stands at 6.
    displayString = before + prefix + keys + after;
    markFrom = lengthOf(before);
    markTo = markFrom + lengthOf(prefix);
    cursorPos = markTo + lengthOf(keys);
}

void RovadarBufferModel::writeSentence()
{
    if (!m_tokens) return;
    displayString = m_tokens->getComposedStringInBuffer();
    // Splitting at 0 leaves the whole sentence on the right side, so the second part holds its
    // boundary digits.
    wordBoundaries = m_tokens->getLeftAndRightWordBoundaries(0).second;
    cursorPos = static_cast<int>(m_tokens->actualCaret());
    const int length = lengthOf(displayString);
    // The current token is marked only when candidates belong after the cursor and a character
    // stands there; otherwise a non-empty sentence gets an empty mark at its end.
    if (!m_tokens->candidateBeforeCursor && cursorPos < length) {
        markFrom = cursorPos;
        markTo = markFrom + static_cast<int>(m_tokens->currentTokenSize());
    } else if (!m_tokens->empty()) {
        markFrom = markTo = length;
    }
}

RovadarBufferModel::CaretSplit RovadarBufferModel::splitAtCaret() const
{
    CaretSplit split;
    if (!m_tokens) return split;
    split.before = m_tokens->composedString(m_tokens->visibleBufferBegin, m_tokens->caret);
    split.after = m_tokens->composedString(m_tokens->caret, static_cast<int>(m_tokens->size()));
    split.caret = static_cast<int>(m_tokens->actualCaret());
    const auto parts = m_tokens->getLeftAndRightWordBoundaries(split.caret);
    split.left = parts.first;
    split.right = parts.second;
    return split;
}

void RovadarBufferModel::writePendingSyllable(const std::string& code)
{
    const CaretSplit at = splitAtCaret();
    displayString = at.before + code + at.after;
    codeSet = code;
    codeSetStart = lengthOf(at.before);
    // The pending part adds one digit per key, counted from the key sequence, not from the
    // displayed code. With "2" on the left, two keys and "1" on the right the result is "2111".
    wordBoundaries = at.left + std::string(m_keys->length(), '1') + at.right;
    cursorPos = at.caret;
    markFrom = lengthOf(at.before);
    markTo = markFrom + lengthOf(code);
}

void RovadarBufferModel::writeEnglish(const std::string& code)
{
    const std::string english = m_english->getComposedStringInBuffer();
    const CaretSplit at = splitAtCaret();
    displayString = at.before + english + at.after;
    codeSet = code;
    codeSetStart = lengthOf(at.before);
    // The English buffer holds ASCII: one boundary digit per byte is one per character.
    wordBoundaries = at.left + std::string(english.size(), '1') + at.right;
    // The English text is inserted at the caret, so its own cursor offset is added: caret 2 and
    // offset 3 give 5.
    cursorPos = at.caret + m_english->getCursorPos();
}

std::wstring RovadarBufferModel::toSerializeXML()
{
    compose();
    return AVBufferModel::toSerializeXML();
}

void RovadarBufferModel::compose()
{
    // The base version is named on purpose: this class's own clear would empty the sentence and
    // keys about to be written.
    AVBufferModel::clear();
    const std::string code = m_keys ? m_keys->representation() : std::string();
    // The order sets the priority: an open special mode hides typed English, and typed English is
    // shown ahead of a pending syllable. The syllable writer uses m_keys unchecked, which holds
    // because a non-empty code needs a key sequence.
    if (specialMode) {
        writeSpecialMode();
    } else if (englishTyped()) {
        writeEnglish(code);
    } else if (code.empty()) {
        writeSentence();
    } else {
        writePendingSyllable(code);
    }
}
