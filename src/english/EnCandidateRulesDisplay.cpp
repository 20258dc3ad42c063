// The post-processing of English candidate lists: typed words left out of phrases, the exact-match and
// speed-mode hiding, highlights and the conversion to display candidates.
#include "english/EnCandidateRules.h"

#include "english/EnglishCharClass.h"
#include "english/ZtCorpusDBHelper.h"
#include "util/AVStringToolKit.h"

using namespace EnglishCharClass;

namespace {

// Rule 2 of the exact-match test: every piece, without its final non-alphanumerics, is 2 to 6 long and a
// dictionary word.
bool isPlainShortWords(const std::string& phrase, ZtCorpusDBHelper& db) {
    std::vector<std::string> pieces = AVStringToolKit::splitString(phrase, ' ');
    for (std::string& piece : pieces) {
        while (!piece.empty() && !isAlnum(piece.back())) piece.pop_back();
        if (piece.size() < 2 || piece.size() > 6) return false;
    }
    return !pieces.empty() && db.IsAllWordsInSystemDB(pieces);
}

template <typename Candidate, typename Source>
const Candidate* firstCorpusCandidate(const std::vector<Candidate>& list, Source source) {
    for (const Candidate& candidate : list)
        if (source(candidate) == 0) return &candidate;
    return nullptr;
}

}  // namespace

void EnCandidateRules::removeMatchHeaderPhrase(std::vector<ZtCandidateInfo>& list) {
    for (ZtCandidateInfo& candidate : list) {
        const std::string& typed = candidate.mMatchCode;
        if (typed.empty()) continue;
        std::size_t lastSpace = 0;
        for (std::size_t i = 0; i < typed.size() && i < candidate.mWord.size() && typed[i] == candidate.mWord[i]; ++i)
            if (typed[i] == ' ') lastSpace = i;
        if (lastSpace == 0) continue;
        const std::size_t cut = lastSpace + 1;
        candidate.mWord.erase(0, cut);
        candidate.mMatchCode.erase(0, cut);
        ZudoveDudava::HighlightArray kept;
        for (std::uint64_t i = 0; i < candidate.mHighlight.mCount; ++i)
            if (candidate.mHighlight.mPositions[i] >= cut) kept.push_back(candidate.mHighlight.mPositions[i] - cut);
        candidate.mHighlight = kept;
        candidate.mWordLen = 0;
    }
    std::vector<ZtCandidateInfo> merged;
    for (ZtCandidateInfo& candidate : list) {
        if (!merged.empty() && merged.back().mWord == candidate.mWord)
            merged.back().mType |= candidate.mType;
        else
            merged.push_back(std::move(candidate));
    }
    list = std::move(merged);
}

bool EnCandidateRules::ConvertCandidate(std::vector<CandidateInfo>& out, const std::vector<ZtCandidateInfo>& list) {
    for (const ZtCandidateInfo& candidate : list) {
        CandidateInfo display(candidate.mWord, candidate.mWord, candidate.mMatchCode,
                              static_cast<CandidateSource>(candidate.mAuxValue), candidate.mKeystroke);
        for (std::uint64_t i = 0; i < candidate.mHighlight.mCount; ++i)
            display.highlightPoints.insert(static_cast<std::size_t>(candidate.mHighlight.mPositions[i]));
        out.push_back(std::move(display));
    }
    return true;
}

std::set<std::size_t> EnCandidateRules::generateCandidateHightlightPos(const std::string& display,
                                                                       const std::string& keys) {
    std::set<std::size_t> positions;
    if (display.size() < 2 || keys.size() < 2) return positions;
    const std::string lower = EnglishCharClass::toLower(display);
    positions.insert(0);
    bool capitalAfterFirst = false;
    for (std::size_t i = 1; i < keys.size(); ++i) capitalAfterFirst = capitalAfterFirst || isUpper(keys[i]);
    const bool acronym = isUpper(keys[0]) && capitalAfterFirst && keys.find(' ') == std::string::npos &&
                         display.find(' ') != std::string::npos;
    std::size_t at = 1;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (at >= lower.size()) return positions;
        std::string needle(1, toLower(keys[i]));
        if (acronym && isUpper(keys[i])) needle.insert(0, 1, ' ');
        if (keys[i] == ' ' && i + 1 < keys.size()) needle += toLower(keys[++i]);
        const std::size_t found = lower.find(needle, at);
        if (found == std::string::npos) {
            if (i + 1 < keys.size()) positions.clear();
            return positions;
        }
        at = found + (needle.size() == 2 ? 1 : 0);
        positions.insert(at);
        if (i + 1 < keys.size() && keys[i + 1] == keys[i]) ++at;
    }
    return positions;
}

void EnCandidateRules::updateHighlights(std::vector<CandidateInfo>& list) {
    for (CandidateInfo& candidate : list)
        candidate.highlightPoints = generateCandidateHightlightPos(candidate.displayText, candidate.keystroke);
}

bool EnCandidateRules::hideMatched(std::vector<ZtCandidateInfo>& list, const std::string& keys, bool speedMode,
                                   std::size_t speedLimit, ZtCorpusDBHelper& db) {
    const ZtCandidateInfo* first =
        firstCorpusCandidate(list, [](const ZtCandidateInfo& c) { return c.mAuxValue; });
    if (first && keys == first->mKeystroke && !(first->mType & kZtTypeNoCapital)) {
        const bool single = list.size() == 1;
        list.clear();
        return !(speedMode && single && keys.size() <= speedLimit);
    }
    if (!isPlainShortWords(keys, db)) return false;
    list.clear();
    return true;
}

bool EnCandidateRules::hideMatched(std::vector<CandidateInfo>& list, bool speedMode, std::size_t speedLimit,
                                   ZtCorpusDBHelper& db) {
    const CandidateInfo* first =
        firstCorpusCandidate(list, [](const CandidateInfo& c) { return static_cast<int>(c.source); });
    if (first && first->keystroke == first->value) {
        const bool single = list.size() == 1;
        const std::size_t length = first->keystroke.size();
        list.clear();
        return !(speedMode && single && length <= speedLimit);
    }
    if (!first || !isPlainShortWords(first->keystroke, db)) return false;
    list.clear();
    return true;
}

void EnCandidateRules::hideShort(const std::string& text, std::vector<ZtCandidateInfo>& list, bool speedMode,
                                 std::size_t speedLimit) {
    if (!speedMode || text.empty() || text.size() > kSpeedModeTextLength) return;
    std::vector<ZtCandidateInfo> kept;
    for (ZtCandidateInfo& candidate : list)
        if (candidate.mWord.size() > speedLimit || (candidate.mType & kZtTypeNoCapital))
            kept.push_back(std::move(candidate));
    list = std::move(kept);
}

void EnCandidateRules::hideShort(const std::string& text, std::vector<CandidateInfo>& list, bool speedMode,
                                 std::size_t speedLimit) {
    if (!speedMode || text.size() > kSpeedModeTextLength) return;
    std::vector<CandidateInfo> kept;
    for (CandidateInfo& candidate : list)
        if (candidate.value.size() > speedLimit) kept.push_back(std::move(candidate));
    list = std::move(kept);
}
