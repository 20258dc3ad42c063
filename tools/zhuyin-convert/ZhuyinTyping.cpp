// Reading Zhuyin lines and typing them through the adapter, one syllable and one prediction at a time.
#include "ZhuyinTyping.h"

#include <chrono>
#include <memory>
#include <sstream>

#include "model/TokenVector.h"
#include "util/AVUtf8.h"

namespace ZhuyinTyping {

namespace {

// The neutral tone mark ˙ in UTF-8; the engine reads it after the syllable.
const std::string kNeutralTone = "\xCB\x99";

std::string normalised(const std::string& syllable) {
    // Moves a leading mark to the end, so "˙ㄉㄜ" becomes "ㄉㄜ˙". A mark standing alone is left as it
    // is.
    if (syllable.size() > kNeutralTone.size() && syllable.compare(0, kNeutralTone.size(), kNeutralTone) == 0)
        return syllable.substr(kNeutralTone.size()) + kNeutralTone;
    return syllable;
}

// Why the syllable is refused, or "" when the table has it.
std::string refusal(const std::string& syllable, IZtph32Bridge& bridge) {
    const std::string big5 = U8ToB5(syllable);
    // The round trip catches characters that Big5 cannot carry unchanged.
    if (big5.empty() || B5ToU8(big5) != syllable) return syllable + ": not Zhuyin";
    const char* rest = nullptr;
    // The parse must stop exactly at the end of the text; anything left in rest, such as a second
    // syllable written without a blank, is refused.
    if (bridge.str2pcode14(big5.c_str(), &rest) == 0 || !rest || *rest != 0) return syllable + ": not one Zhuyin syllable";
    // A well-formed syllable can still be absent from the tables.
    if (!bridge.isIcode11(bridge.convertBig5SyllableToIcode11(big5))) return syllable + ": not a syllable of the tables";
    return "";
}

}  // namespace

ParsedLine parseLine(const std::string& line, IZtph32Bridge& bridge) {
    ParsedLine parsed;
    std::istringstream in(line);
    std::string word;
    // Runs of blanks count as one separator, and a blank line gives no syllables and no error.
    while (in >> word) {
        const std::string syllable = normalised(word);
        const std::string why = refusal(syllable, bridge);
        if (!why.empty()) {
            // One bad word refuses the whole line, so a result with an error never carries
            // syllables.
            parsed.syllables.clear();
            parsed.error = why;
            return parsed;
        }
        parsed.syllables.push_back(syllable);
    }
    // Checked after the loop so the message can give the full count: 64 syllables pass, 65 are
    // refused.
    if (parsed.syllables.size() > kMaxSyllables) {
        parsed.error = std::to_string(parsed.syllables.size()) + " syllables; the engine's line holds " +
                       std::to_string(kMaxSyllables);
        parsed.syllables.clear();
    }
    return parsed;
}

TypedLine typeLine(const std::vector<std::string>& syllables, IZtph32Bridge& bridge, Zelto8Adapter& adapter) {
    using Clock = std::chrono::steady_clock;
    TypedLine typed;
    // Returns before the bridge is read, since nothing was predicted for this line.
    if (syllables.empty()) return typed;
    ZELTO::TokenVector tokens;
    for (const std::string& syllable : syllables) {
        const Clock::time_point start = Clock::now();
        auto token = std::make_shared<ZELTO::Token>();
        token->keystrokes = syllable;
        token->legalKeystrokes = syllable;
        token->charStrVec.push_back(syllable);
        tokens.insertBeforeCaret(token);
        // Each prediction gets the whole vector, not just the new token, so the text is read only
        // after the last syllable.
        adapter.predictAndUpdateTokenVector(tokens);
        typed.microseconds.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }
    typed.text = tokens.composedString(0, static_cast<int>(tokens.size()));
    // The marks come from the bridge's buffer rather than the tokens, so they are read after the
    // final prediction. The boundary is converted together with the Big5 text it belongs to.
    const ZeltoBufferInfo line = bridge.getZeltoBufWhole();
    typed.marks = adapter.convertB5BoundaryToU16Boundary(line.boundary, line.b5Buffer);
    return typed;
}

}  // namespace ZhuyinTyping
