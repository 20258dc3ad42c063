// The token-vector adapter: tokens into the engine's line, the converted line back into the tokens, and candidates.
#include "phonetic/Zelto8Adapter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "phonetic/InvariantLog.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

namespace {

// Turns each token into a small step, sends the steps to the conversion engine through the bridge,
// and copies the converted characters and word joins back to the tokens. Planning changes flags in
// the tokens, while writing touches only the bridge; this split lets a prediction compare its
// steps with the kept ones before deciding what to send. Planning should therefore happen once per
// prediction. A separate path walks the engine's cursor over the finished line and gathers the
// words that reach a given token.
bool isLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

}  // namespace

Zelto8Adapter::Zelto8Adapter(IZtph32Bridge* bridge) : m_ztph32Bridge(bridge) {}

void Zelto8Adapter::predictAndUpdateTokenVector(ZELTO::TokenVector& tokens) {
    IZtph32Bridge* bridge = m_ztph32Bridge;
    if (!bridge) return;
    std::size_t firstNew = 0;
    // Planned before the line is restored or cleared, because that choice depends on comparing
    // this round's steps with the kept ones.
    const LineSteps steps = planLine(bridge, tokens, firstNew);
    // The kept line stands for its steps only while every one of them leads unchanged and belongs to
    // the last prediction (a rebuild would settle nothing among them).
    std::size_t from = 0;
    const std::size_t kept = m_keptSteps.size();
    // firstNew is at most steps.size(), so the second test also keeps std::equal within steps.
    // With five kept steps and a sixth token added, firstNew is 5 and only step 5 is written; a
    // new token at index 3 forces a rebuild. The bridge is asked last, once the steps are known to
    // match.
    if (kept > 0 && kept <= firstNew && std::equal(m_keptSteps.begin(), m_keptSteps.end(), steps.begin()) &&
        bridge->restoreZeltoLine(m_keptNumber)) {
        from = kept;
    } else {
        bridge->clearBuffer();
    }
    writeSteps(bridge, steps, from, firstNew);
    m_keptSteps.clear();
    // A line with a lesson in it is not worth keeping: the same token plans Restore after a
    // Toggle, and None after a RestoreThenToggle, so the next comparison would fail anyway.
    const bool teaches = std::any_of(steps.begin(), steps.end(), [](const LineStep& s) { return s.teaches(); });
    // Must come before updateZeltoBuffer, since the kept line is the unconverted one to which
    // later tokens are appended.
    m_keptNumber = teaches ? 0 : bridge->keepZeltoLine();
    if (m_keptNumber != 0) m_keptSteps = steps;
    bridge->updateZeltoBuffer();
    const ZeltoBufferInfo bufferInfo = bridge->getZeltoBufWhole();
    // A line that lost head words past its limit, or a token that gave no character, cannot be
    // matched to the tokens: writing it back would give tokens their neighbours' characters.
    if (tokens.size() != B5ToU16(bufferInfo.b5Buffer).size())
        logBrokenInvariant(mismatchReport(tokens, bufferInfo.b5Buffer));
    else
        updateTokenVector(bufferInfo.b5Buffer, bufferInfo.boundary, tokens);
    // Runs after a mismatch too, so these tokens count as predicted next time. Clearing
    // isPreferredByZelto9 ends that pin after one prediction, while isFixed goes on pinning the
    // character.
    for (const ZELTO::TokenPtr& token : tokens) {
        token->isPreferredByZelto9 = false;
        token->wasPredictedByZelto8 = true;
    }
}

std::string Zelto8Adapter::mismatchReport(const ZELTO::TokenVector& tokens, const std::string& b5Buffer) {
    std::string out = "token: " + tokens.allToString() + "\n";
    out += "bufferInfo.b5Buffer: ";
    for (char c : b5Buffer) {
        char hex[16];
        // The sign extension shows in the log: byte 0xA4 is printed as ffffffa4 and 0x41 as 41.
        // Eight digits, a blank and the NUL fit the 16-byte buffer.
        std::snprintf(hex, sizeof hex, "%x ", static_cast<unsigned>(static_cast<int>(static_cast<signed char>(c))));
        out += hex;
    }
    out += "'" + b5Buffer + "'\n";
    out += "B5ToU8(bufferInfo.b5Buffer): '" + B5ToU8(b5Buffer) + "'\n";
    return out;
}

// Neither empties the line nor uses the kept one, so the steps are added to whatever the bridge
// holds. The tokens' word breaks count as taught afterwards, but the tokens are not marked as
// predicted.
void Zelto8Adapter::prepareBuffer(IZtph32Bridge* bridge, ZELTO::TokenVector& tokens) {
    std::size_t firstNew = 0;
    const LineSteps steps = planLine(bridge, tokens, firstNew);
    writeSteps(bridge, steps, 0, firstNew);
}

Zelto8Adapter::LineSteps Zelto8Adapter::planLine(IZtph32Bridge* bridge, ZELTO::TokenVector& tokens,
                                                 std::size_t& firstNew) {
    LineSteps steps;
    steps.reserve(tokens.size());
    firstNew = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        ZELTO::Token& token = *tokens[i];
        // tokens.size() doubles as "none found yet", so only the first unpredicted token counts:
        // flags true, true, false, true give 2.
        if (firstNew == tokens.size() && !token.wasPredictedByZelto8) firstNew = i;
        steps.push_back(planStep(bridge, token));
    }
    return steps;
}

// Settling happens exactly once as long as from is not above firstNew, which both callers ensure.
// With from 3 and firstNew 5, steps 3 and 4 are written, the line is settled, and step 5 follows.
// A larger from would skip the settling.
void Zelto8Adapter::writeSteps(IZtph32Bridge* bridge, const LineSteps& steps, std::size_t from, std::size_t firstNew) {
    // What the leading tokens of the last prediction show was learned from then.
    for (std::size_t i = from; i < steps.size(); ++i) {
        if (i == firstNew) bridge->settleZeltoLine();
        writeStep(bridge, steps[i]);
    }
    if (firstNew >= steps.size()) bridge->settleZeltoLine();
}

Zelto8Adapter::LineStep Zelto8Adapter::planStep(IZtph32Bridge* bridge, ZELTO::Token& token) {
    const std::string representation = token.charStrVec.empty() ? std::string() : token.charStrVec.front();
    const short index = bridge->convertBig5SyllableToIcode11(U8ToB5(representation));
    // Asked for every kind of token, and only once, because the call also updates what the token
    // remembers as taught.
    const LineStep::Break wordBreak = planWordBreak(token);
    LineStep step;
    if (!bridge->isIcode11(index)) {
        // A token that is no syllable cannot be part of a joined word, so its joins are switched
        // off and their former values saved in the token.
        token.previousWithPrefix = token.withPrefix;
        token.previousWithSuffix = token.withSuffix;
        token.withPrefix = false;
        token.withSuffix = false;
        step = planAlphaNumSymbol(bridge, token);
    } else if (token.isPreferredByZelto9 || token.isFixed) {
        // A word Big5 cannot hold is kept by the token; the engine sees the ideographic space.
        std::uint16_t big5 = U8CharToB5Char(token.word);
        if (big5 == 0) {
            token.ignoreZelto8ResultFlag = true;
            big5 = kBig5Space;
        }
        step.kind = LineStep::Kind::Fixed;
        step.code = index;
        step.big5 = big5;
    } else {
        // The kind stays Syllable, so the engine receives only the index and no character is
        // pinned.
        step.code = index;
    }
    // Set last because planAlphaNumSymbol returns a whole new step, which would overwrite a break
    // stored earlier.
    step.wordBreak = wordBreak;
    return step;
}

Zelto8Adapter::LineStep::Break Zelto8Adapter::planWordBreak(ZELTO::Token& token) {
    // The line is written anew at every prediction: a break teaches once, when the user sets or removes it.
    const bool taught = token.isBoundaryTaughtToZelto8;
    LineStep::Break wordBreak = LineStep::Break::None;
    if (token.isBoundaryToggledByTab && taught)
        wordBreak = LineStep::Break::Restore;
    else if (token.isBoundaryToggledByTab)
        wordBreak = LineStep::Break::Toggle;
    else if (taught)
        // Taken back: the break the engine learned is put back and removed, which teaches the removal.
        wordBreak = LineStep::Break::RestoreThenToggle;
    // Remembers the present state for the next prediction. A second call for the same token in one
    // round would see the break as already taught and turn a Toggle into a Restore, losing the
    // lesson.
    token.isBoundaryTaughtToZelto8 = token.isBoundaryToggledByTab;
    return wordBreak;
}

Zelto8Adapter::LineStep Zelto8Adapter::planAlphaNumSymbol(IZtph32Bridge* bridge, ZELTO::Token& token) {
    LineStep step;
    // The cast keeps a byte of 0x80 or more from becoming a negative key; a token without
    // keystrokes asks for key 0.
    const short key = token.keystrokes.empty() ? 0 : static_cast<unsigned char>(token.keystrokes[0]);
    const short symbol = bridge->symbolToIcode11(key);
    // A fixed token skips the symbol table, so its own word decides: a one-byte word is sent as
    // typed, and a longer one, such as a full-width comma of three UTF-8 bytes, becomes a space.
    if (!token.isFixed && bridge->isSymbolIcode11(symbol)) {
        token.isBig5SymbolByZelto8 = true;
        step.kind = LineStep::Kind::Symbol;
        step.code = symbol;
    } else if (token.word.size() == 1) {
        step.kind = LineStep::Kind::Ascii;
        step.code = static_cast<unsigned char>(token.word[0]);
    } else {
        // Also an empty word: a NUL typed into the line would cut its text short.
        step.kind = LineStep::Kind::Space;
        // The space only holds the token's place, so that the line still has one character per
        // token; the flag marks that the token's own word is to be kept.
        token.ignoreZelto8ResultFlag = true;
    }
    return step;
}

void Zelto8Adapter::writeWordBreak(IZtph32Bridge* bridge, LineStep::Break wordBreak) {
    switch (wordBreak) {
    case LineStep::Break::None:
        break;
    case LineStep::Break::Restore:
        bridge->restoreZeltoDisconnect();
        break;
    case LineStep::Break::Toggle:
        bridge->toggleZeltoDisconnect();
        break;
    case LineStep::Break::RestoreThenToggle:
        bridge->restoreZeltoDisconnect();
        bridge->toggleZeltoDisconnect();
        break;
    }
}

void Zelto8Adapter::writeStep(IZtph32Bridge* bridge, const LineStep& step) {
    writeWordBreak(bridge, step.wordBreak);
    switch (step.kind) {
    case LineStep::Kind::Syllable:
    case LineStep::Kind::Symbol:
        bridge->insertIcode11(step.code);
        break;
    case LineStep::Kind::Fixed:
        bridge->stableInsertFocus(step.code, step.big5);
        break;
    case LineStep::Kind::Ascii:
        bridge->insertAscii(step.code);
        break;
    case LineStep::Kind::Space:
        bridge->insertWhiteBig5Code();
        break;
    }
}

// The planned step has no word break, so the token's break is neither sent nor recorded as taught.
void Zelto8Adapter::insertAlphaNumSymbolToZelto8(IZtph32Bridge* bridge, ZELTO::Token& token) {
    writeStep(bridge, planAlphaNumSymbol(bridge, token));
}

// Reduces two marks to one for each double-byte character. Three such characters marked "[----]"
// give "[-]": the first takes its lead mark, the middle one its trail '-', and the last its trail
// ']'.
std::string Zelto8Adapter::convertB5BoundaryToU16Boundary(const std::string& boundary, const std::string& b5Buffer) const {
    std::string out;
    const std::size_t n = b5Buffer.size();
    if (boundary.size() != n) {
        for (std::size_t i = 0; i < n; i += isLeadByte(b5Buffer[i]) ? 2 : 1) out += ' ';
        return out;
    }
    for (std::size_t i = 0; i < n;) {
        // A single byte keeps its own mark. The second test also sends a lead byte at the very end
        // this way, so no trail byte is read past the text.
        if (!isLeadByte(b5Buffer[i]) || i + 1 >= n) {
            out += boundary[i];
            i += 1;
            continue;
        }
        const char lead = boundary[i], trail = boundary[i + 1];
        // An opening mark on the lead byte wins over any trail mark, so a character marked "[]"
        // counts as an opening.
        if (lead == '[')
            out += '[';
        else if (trail == '-')
            out += '-';
        else if (trail == ']')
            out += ']';
        else if (lead == ' ')
            out += ' ';
        else
            out += '-';
        i += 2;
    }
    return out;
}

void Zelto8Adapter::updateTokenVector(const std::string& b5Buffer, const std::string& boundary,
                                      ZELTO::TokenVector& tokens) {
    const std::wstring characters = B5ToU16(b5Buffer);
    const std::string marks = convertB5BoundaryToU16Boundary(boundary, b5Buffer);
    const long m = static_cast<long>(characters.size());
    const long n = static_cast<long>(tokens.size());
    bool joined = false;
    for (long i = 0; i < m; ++i) {
        // Characters are aligned with the end of the vector: three characters for five tokens go
        // to tokens 2, 3 and 4. Surplus characters at the front give a negative t and are skipped,
        // which is why the arithmetic is signed. With equal counts t equals i.
        const long t = n - m + i;
        if (t < 0) continue;
        ZELTO::Token& token = *tokens[static_cast<std::size_t>(t)];
        // A token that keeps its word still receives the join flag below.
        if (!token.ignoreZelto8Result()) token.setWordInUTF8(U16ToU8(std::wstring(1, characters[i])));
        const char mark = i < static_cast<long>(marks.size()) ? marks[i] : ' ';
        if (mark == ']') {
            token.withSuffixInZelto8 = false;
            joined = false;
        } else if (mark == '[') {
            token.withSuffixInZelto8 = true;
            joined = true;
        } else {
            // Inside a word the state from the opening mark carries on: "[-]" sets true, true,
            // false, so each character but the last is joined to its successor. Outside a word the
            // value is false.
            token.withSuffixInZelto8 = joined;
        }
    }
}

std::vector<Candidate> Zelto8Adapter::GetMultiSyllabicHomophonesAcrossCursor(IZtph32Bridge* bridge, int index) {
    std::vector<Candidate> result;
    if (!bridge) return result;
    bridge->moveZeltoCursorHome();
    for (int p = 0; p <= index; ++p) {
        // Words have at most four characters here, so one that starts more than three positions
        // earlier cannot reach index. For index 5 the positions 2 to 5 are asked; the earlier ones
        // are only stepped over, because the cursor moves from the line's start.
        if (p + 3 >= index) {
            std::vector<Candidate> here = GetMultiSyllabicHomophonesFromCursor(bridge, p, index);
            result.insert(result.end(), here.begin(), here.end());
        }
        bridge->moveZeltoCursor(1);
    }
    // Puts the cursor back at the end of the line, where further tokens are written.
    bridge->moveZeltoCursorEnd();
    return result;
}

std::vector<Candidate> Zelto8Adapter::GetMultiSyllabicHomophonesFromCursor(IZtph32Bridge* bridge, int position,
                                                                           int index) {
    std::vector<Candidate> result;
    // The bridge packs the words one after another, each ended by a NUL. A hundred words of four
    // double-byte characters with their NULs fill exactly 900 bytes.
    char words[kWordBufferSize] = {};
    char kinds[kKindBufferSize] = {};
    // Starts as "no focus", so a call that leaves it untouched yields no candidates.
    short focus = kZtphNoFocus;
    const short count = bridge->getFocusVocs(focus, words, kWordBufferSize, kinds, MAX_ZELTO8_CANDIDATE_COUNT);
    // Index 0 is a real syllable (the first of "p2b.tab"); only -1 and 0xF000 mean no focus.
    if (count <= 0 || focus == -1 || focus == kZtphNoFocus) return result;
    if (count > MAX_ZELTO8_CANDIDATE_COUNT) return result;
    std::size_t at = 0;
    for (short w = 0; w < count; ++w) {
        if (at >= sizeof words) break;
        const void* end = std::memchr(words + at, 0, sizeof words - at);
        if (!end) break;
        const std::size_t length = static_cast<const char*>(end) - (words + at);
        // An empty word or an odd number of bytes means the packing no longer matches, so the scan
        // stops there and keeps the words already found.
        if (length == 0 || length % 2 != 0) break;
        const int characters = static_cast<int>(length / 2);
        // The word covers position up to position + characters - 1. From position 2 with index 4,
        // a two-character word ends at 3 and is dropped, while a three-character word reaches 4
        // and is taken.
        if (position + characters > index) {
            // The head position tells the predictor which tokens a chosen word covers.
            Candidate c(avu8string(B5ToU8(std::string(words + at, length))));
            c.position = static_cast<std::size_t>(position);
            result.push_back(c);
        }
        at += length + 1;
    }
    return result;
}
