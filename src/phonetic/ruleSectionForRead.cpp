// Running a rule section: environment check, left and right pattern sets in their windows, scoring, phrases.
#include "phonetic/ruleSectionForRead.h"

#include <algorithm>
#include <vector>

#include "phonetic/EngineBytes.h"
#include "phonetic/RuleDataSize.h"
#include "phonetic/gnRuleManager.h"
#include "phonetic/patternSetForRead.h"
#include "phonetic/ruleLine.h"

// Runs one rule section over the line: the header is decoded, the environments are checked, and a
// recursive walk places the left sets outwards from the word's start and then the right sets
// outwards from its end. Votes gathered on the way are released when a placement fails, and are
// scored once the walk has succeeded. The limits and stops here are shared state: run sets them
// before the walk, ruleLine::matchPatternSet reads lMost and rMost, and the phrase definitions
// read psetStop last. Starting another section in the middle of a run would overwrite them.
short ruleSectionForRead::lMost = 0;
short ruleSectionForRead::rMost = 0;
short ruleSectionForRead::rNear = 0;
short ruleSectionForRead::rPats = 0;
short ruleSectionForRead::lStopTotal = 0;
short ruleSectionForRead::rStopTotal = 0;
short ruleSectionForRead::psetStop[kStops] = {};

namespace {

// Run results of the set walks.
constexpr short kMatched = 0;
// Lets the caller move its own set to another position and try again, while the two codes below
// are passed straight up and end the walk.
constexpr short kNoMatch = -1;
constexpr short kVetoed = -2;
constexpr short kNothingTried = -3;

// Bit L stands for length L. A negative lower bound is raised to 0, so (-2, 1) gives bits 0 and 1,
// and an upper bound below 0 gives an empty mask.
ruleLine::lengthMask lengthsBetween(int from, int to) {
    ruleLine::lengthMask mask = 0;
    for (int l = std::max(from, 0); l <= to && l <= ruleLine::kMaxMaskLength; ++l) mask |= ruleLine::lengthMask{1} << l;
    return mask;
}

// One run of a section's sets.
class setWalk {
public:
    setWalk(ruleLine& line, const std::vector<const std::uint8_t*>& left, const std::vector<const std::uint8_t*>& right,
            short wordEnd)
        : m_line(line), m_left(left), m_right(right), m_wordEnd(wordEnd) {}

    short runLeft(std::size_t i, short edge, short carriedSkip, short carriedGap);
    short runRight(std::size_t j, short edge, short carriedSkip, short carriedGap);

private:
    // After left set i (or its pass-over): the farther left set, or the right sets.
    short afterLeft(std::size_t i, short edge, short skip, short gap) {
        if (i + 1 < m_left.size()) return runLeft(i + 1, edge, skip, gap);
        if (m_right.empty()) return kMatched;
        return runRight(0, m_wordEnd, 0, 0);
    }

    ruleLine& m_line;
    const std::vector<const std::uint8_t*>& m_left;
    const std::vector<const std::uint8_t*>& m_right;
    short m_wordEnd;
};

// Places left set i so that its match ends inside a window before edge, then recurses to the next
// set farther left. Reaching the last left set hands over to the right sets.
short setWalk::runLeft(std::size_t i, short edge, short carriedSkip, short carriedGap) {
    using rs = ruleSectionForRead;
    const patternSetHead h = patternSetForRead::head(m_left[i]);
    const short gap = static_cast<short>(carriedGap + h.gap);
    // One and a half times the gap, rounded up: gap 1 gives 2 units, gap 2 gives 3, gap 3 gives 5.
    const short window = static_cast<short>((3 * gap + 1) / 2);
    short lo = std::max<short>(static_cast<short>(edge - window), rs::lMost);
    const short skip = static_cast<short>(carriedSkip + (h.skip ? 1 : 0));
    // With a skip the match must end at least one unit before the edge; how many skips were
    // carried makes no difference.
    const short hi = skip ? static_cast<short>(edge - 1) : edge;
    // Word-boundary marks take no room in the window.
    for (short u = static_cast<short>(hi - 1); u >= lo && u >= rs::lMost; --u)
        if (m_line.auLength(u) == 0 && lo > rs::lMost) --lo;
    const short stop = static_cast<short>(16 - 1 - static_cast<short>(i));
    // Start positions run from the sentence start, and the length mask keeps the end inside [lo,
    // hi]. With lo 4, hi 6 and pos 3, lengths 1 to 3 are allowed.
    for (short pos = rs::lMost; pos <= hi; ++pos) {
        const int mark = patternSetForRead::voteTotal();
        patternSetForRead::setCurrentStop(stop);
        const short result = m_line.matchPatternSet(m_left[i], pos, lengthsBetween(lo - pos, hi - pos), nullptr);
        if (result == 0) continue;
        // A veto counts once the remaining sets match too, so it is remembered here and the walk
        // goes on.
        const bool veto = result < 0;
        rs::psetStop[stop] = pos;
        if (i + 1 == m_left.size()) {
            if (m_right.empty()) return veto ? kVetoed : kMatched;
            const short r = runRight(0, m_wordEnd, 0, 0);
            // The right sets start from the word's end wherever the left sets landed, so their
            // failure is final and no other left position is tried.
            return (r == kMatched && veto) ? kVetoed : r;
        }
        const short r = runLeft(i + 1, pos, 0, 0);
        if (r == kVetoed || r == kNothingTried) return r;
        if (r == kMatched) return veto ? kVetoed : kMatched;
        // Drops the votes of the abandoned placement, which would otherwise be scored along with
        // the next one.
        patternSetForRead::releaseVote(mark);
    }
    // A set with alternatives that is not optional has to match. One without alternatives is pure
    // distance: its gap and skip are added to those of the next set, while an optional set that is
    // passed over leaves the next one a fresh window.
    if (h.alternatives > 0 && !h.optional) return kNoMatch;
    rs::psetStop[stop] = hi;
    return h.optional ? afterLeft(i, hi, 0, 0) : afterLeft(i, hi, skip, gap);
}

// Mirror of runLeft: the window limits where a match starts, and the next set continues from where
// it ends.
short setWalk::runRight(std::size_t j, short edge, short carriedSkip, short carriedGap) {
    using rs = ruleSectionForRead;
    const patternSetHead h = patternSetForRead::head(m_right[j]);
    const short gap = static_cast<short>(carriedGap + h.gap);
    const short window = static_cast<short>((3 * gap + 1) / 2);
    short limit = std::min<short>(static_cast<short>(edge + window), rs::rMost);
    const short skip = static_cast<short>(carriedSkip + (h.skip ? 1 : 0));
    const short start = skip ? static_cast<short>(edge + 1) : edge;
    for (short u = start; u < limit; ++u)
        if (m_line.auLength(u) == 0 && limit < rs::rMost) ++limit;
    const short stop = static_cast<short>(17 + 1 + static_cast<short>(j));
    bool tried = false;
    for (short pos = start; pos <= limit; ++pos) {
        ruleLine::lengthMask mask = lengthsBetween(1, rs::rMost - pos);
        // A zero-length match is possible at the sentence end alone, where no longer length fits.
        if (pos == rs::rMost) mask |= 1;
        // Each call settles one length. If the sets beyond it fail, that length is removed and the
        // same position is tried with the others, so the mask shrinks until the loop ends.
        while (mask != 0) {
            tried = true;
            const int mark = patternSetForRead::voteTotal();
            patternSetForRead::setCurrentStop(stop);
            short length = 0;
            const short result = m_line.matchPatternSet(m_right[j], pos, mask, &length);
            if (result == 0) break;
            const bool veto = result < 0;
            rs::psetStop[stop] = static_cast<short>(pos + length);
            if (j + 1 == m_right.size()) return veto ? kVetoed : kMatched;
            const short r = runRight(j + 1, static_cast<short>(pos + length), 0, 0);
            if (r == kVetoed || r == kNothingTried) return r;
            if (r == kMatched) return veto ? kVetoed : kMatched;
            patternSetForRead::releaseVote(mark);
            const ruleLine::lengthMask used = length <= ruleLine::kMaxMaskLength ? ruleLine::lengthMask{1} << length : 0;
            if (!(mask & used)) break;
            mask &= ~used;
        }
    }
    // Nothing was tried when start lies past limit, as with a skip and gap 0 at edge 5: start is
    // 6, limit 5.
    if (h.alternatives > 0 && !h.optional) return tried ? kNoMatch : kNothingTried;
    rs::psetStop[stop] = start;
    if (j + 1 == m_right.size()) return kMatched;
    return h.optional ? runRight(j + 1, start, 0, 0) : runRight(j + 1, start, skip, gap);
}

// Class of a phrase from the tag votes logged at one stop: their common ancestor.
std::uint8_t classAtStop(const ruleLine& line, short stop) {
    // -1 marks that no vote was seen yet, which keeps it apart from class 0, the root.
    short found = -1;
    for (const ruleVote& v : patternSetForRead::votes()) {
        if ((v.kind != kVoteTag && v.kind != kVoteRunTag) || v.stop != stop) continue;
        found = found < 0 ? v.semClass : line.ruleTables().coparent(found, v.semClass);
    }
    return static_cast<std::uint8_t>(found < 0 ? 0 : found);
}

// Sign-extends the low five bits and ignores the rest: 15 stays 15, 16 becomes -16 and 31 becomes
// -1.
std::int8_t signed5(unsigned v) { return static_cast<std::int8_t>((v & 0x10) ? static_cast<int>(v & 0x1F) - 32 : v & 0x1F); }

}  // namespace

std::uint16_t ruleSectionForRead::run(const std::uint8_t* section, std::size_t avail, ruleLine& line,
                                      std::uint8_t semClass, short sentenceStart, short wordStart, short wordEnd,
                                      short sentenceEnd, const std::uint8_t*& next) {
    next = nullptr;
    const std::size_t size = ruleSectionSize(section, avail);
    if (size == 0 || (section[0] & 1)) return 0;  // damaged, or a reference left unexpanded
    // Set before the environment check, so a section that does not apply still tells the caller
    // where the next one begins.
    next = section + size;
    // For example, 0x1204 means 2 points, no environments, no phrases, two left sets and one right
    // set.
    const std::uint16_t h = readLE16(section);
    const short points = (h >> 1) & 7;
    const short envCount = (h >> 4) & 7;
    const bool phrases = (h >> 7) & 1;
    const short leftCount = (h >> 8) & 0xF;
    const short rightCount = static_cast<short>(h >> 12);
    const std::uint8_t* p = section + 2;
    if (envCount > 0) {
        bool applies = false;
        for (short i = 0; i < envCount && !applies; ++i) applies = line.checkUserAncient(p[i]);
        if (!applies) return 0;
        p += envCount;
    }
    patternSetForRead::prepare2run();
    lMost = sentenceStart;
    rMost = sentenceEnd;
    rNear = wordEnd;
    rPats = rightCount;
    lStopTotal = leftCount;
    rStopTotal = rightCount;
    std::fill(psetStop, psetStop + kStops, 0);
    psetStop[16] = wordStart;
    psetStop[17] = wordEnd;
    std::vector<const std::uint8_t*> left, right;
    for (short i = 0; i < leftCount + rightCount; ++i) {
        (i < leftCount ? left : right).push_back(p);
        // After the last set p rests on the count byte of the phrase definitions, which is read
        // further down.
        p += patternSetSize(p, static_cast<std::size_t>(next - p));
    }
    if (leftCount + rightCount > 0) {
        setWalk walk(line, left, right, wordEnd);
        const short r = leftCount > 0 ? walk.runLeft(0, wordStart, 0, 0) : walk.runRight(0, wordEnd, 0, 0);
        if (r == kNoMatch || r == kNothingTried) return 0;
        if (r == kVetoed) return kRuleFailed;
    }
    // The cap keeps the sum out of the flag bits. With 10 points from the patterns, 3 from the
    // section and a left set the result is 0x400D.
    std::uint16_t result =
        static_cast<std::uint16_t>(std::min<int>(patternSetForRead::addScoreToPats(line) + points, kRulePointsMask));
    if (leftCount > 0) result |= kRuleLeftContext;
    if (leftCount + rightCount == 0) result |= kRuleNoContext;
    if (phrases) {
        const std::uint8_t count = *p;
        for (int d = count - 1; d >= 0; --d) {
            const std::uint8_t* def = p + 1 + 6 * d;
            const std::uint16_t range = readLE16(def + 2);
            // A range of 0x3F holds first -1 and last 1, giving stops 15 to 18: from the nearest
            // left set to the nearest right set. That is four stops, passed on as n = 3.
            const int first = 16 + signed5(range);
            const int last = 17 + signed5(range >> 5);
            // Skips definitions that name stops outside this section's sets. With at most 15 sets
            // a side, this also keeps the indexes inside psetStop.
            if (first < 16 - leftCount || last > 17 + rightCount || last - first < 1) continue;
            std::uint8_t phraseClass = def[4];
            if (def[1] & 0x10) phraseClass = def[4] == 0 ? semClass : classAtStop(line, def[4]);
            line.newPhraseNode(def[0], phraseClass, def[1] & 7, (def[1] >> 3) & 1, psetStop + first,
                               static_cast<short>(last - first));
        }
    }
    return result;
}
