// The new-word sheet: a word, its reading filled in by the text-to-phonetic engine, and the word's checks.
#include "host/NewDictEditorWindowController.h"

#include <cstdint>
#include <vector>

#include "filters/ZTVOC.h"
#include "host/EditorMessages.h"
#include "host/SQLiteHelper.h"
#include "platform/TextField.h"
#include "util/AVPath.h"
#include "util/AVUtf8.h"

// Edits one word and its reading, with the record and the two fields kept in step by takeFields
// and reload. The convert button takes the typed word, has readingOf ask the phonetic engine for
// its reading, and shows the result. Confirming takes the fields again and runs check on them. The
// engine works in Big5, so the text is converted on the way in and out.
const char* const NewDictEditorWindowController::kLayoutName = "NewDictEditor";

namespace {

std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> points;
    const char* it = text.data();
    const char* end = it + text.size();
    while (it < end) {
        std::uint32_t cp = 0;
        std::size_t length = 0;
        AVUtf8Detail::decodeNext(it, end, cp, length);
        points.push_back(cp);
        it += length;
    }
    return points;
}

// Strips ASCII blanks from both ends; text of nothing but blanks gives "", which the early return
// handles because there is no first character to count from.
std::string trimmed(const std::string& text) {
    const char* blank = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blank);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

}  // namespace

void NewDictEditorWindowController::reload() {
    if (m_wordField) m_wordField->setStringValue(m_profile.pattern);
    if (m_readingField) m_readingField->setStringValue(m_profile.keystrokes);
}

void NewDictEditorWindowController::takeFields() {
    if (m_wordField) m_profile.pattern = m_wordField->stringValue();
    if (m_readingField) m_profile.keystrokes = m_readingField->stringValue();
}

// The order of the tests decides the message. An empty word passes the range test and fails on
// length. Syllables are the hyphens plus one, so a two-character word needs exactly one hyphen,
// and an empty reading counts as one syllable.
std::string NewDictEditorWindowController::check(const std::string& word, const std::string& reading) {
    const std::vector<std::uint32_t> characters = codePoints(word);
    for (std::uint32_t cp : characters)
        if (cp < 0x4E00 || cp > 0x9FFF) return "Wrong Word Fromt";
    if (characters.size() <= 1) return "Wrong Word Length";
    std::size_t syllables = 1;
    for (char c : reading) syllables += c == '-';
    if (syllables != characters.size()) return "Wrong Word Not Equal Length";
    return "";
}

std::string NewDictEditorWindowController::readingOf(const std::string& word) {
    ZTVOC_setPath(AVPath(SQLiteHelper::getInstallDir()).addSubPath(std::string("Phtab")).toU8().c_str());
    // One hold of our own; the output filters' hold keeps the engine loaded after ours goes back.
    const int before = ZTVOC_installCount();
    ZTVOC_install();
    // Whether the install worked is judged by the count going up; without a hold, neither the
    // conversion nor the release is called.
    const bool held = ZTVOC_installCount() > before;
    const std::string big5 = U8ToB5(word);
    // Sized by the engine's own estimate of the reading, never a fixed buffer.
    std::vector<char> out(static_cast<std::size_t>(ZTVOC_estimate(big5.c_str())) + 1, '\0');
    if (held) ZTVOC_text2ph(big5.c_str(), out.data());
    std::string reading = trimmed(B5ToU8(out.data()));
    // Done after trimming, so blanks at the ends do not turn into hyphens: " a b " becomes "a-b".
    for (char& c : reading)
        if (c == ' ') c = '-';
    if (held) ZTVOC_release();
    return reading;
}

void NewDictEditorWindowController::convertButtonAction() {
    // Taken first so that the word just typed is the one converted; the reading taken with it is
    // then overwritten.
    takeFields();
    m_profile.keystrokes = readingOf(m_profile.pattern);
    reload();
}

void NewDictEditorWindowController::confirm() {
    takeFields();
    const std::string failed = check(m_profile.pattern, m_profile.keystrokes);
    // On failure the sheet stays open for correction, though the record already holds the rejected
    // text.
    if (!failed.empty()) {
        EditorMessages::showOKMessage(failed);
        return;
    }
    endSheet(ZeltoPlatform::kModalResponseContinue);
}
