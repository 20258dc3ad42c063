// Matching one pattern unit against a candidate.
#include "phonetic/patternUnitForRead.h"

#include "phonetic/EngineBytes.h"
#include "phonetic/PhoneticCode.h"
#include "phonetic/RuleDataSize.h"
#include "phonetic/gnRuleManager.h"

namespace {

// A valid word whose tags, if it has any, include a valid one.
bool usableWord(const ruleCandidate& c) {
    // The phrase test comes first because callers go on to read voc.chars, which applies to words
    // only.
    if (c.isPhrase() || !c.isValid()) return false;
    // A word without tags has nothing to rule it out, so its own validity is enough.
    if (c.tagCount == 0) return true;
    for (short i = 0; i < c.tagCount; ++i)
        if ((c.tags[i].tagFlags & kTagValid)) return true;
    return false;
}

bool hasValidTagIn(const ruleCandidate& c, const gnRuleManager& tables, std::uint8_t branch) {
    for (short i = 0; i < c.tagCount; ++i)
        if ((c.tags[i].tagFlags & kTagValid) && tables.semnTable::branchTo(branch, c.tags[i].semClass)) return true;
    return false;
}

ruleVote voteOf(std::uint8_t kind, std::uint8_t points, const ruleCandidate& c, const std::uint8_t* unit) {
    ruleVote v;
    v.kind = kind;
    v.points = points;
    v.unit = c.unit;
    v.index = c.record;
    // Only the pointer is kept, so the rule bytes must outlive the vote; patternSetForRead::match
    // reads variable letters through it.
    v.unitBytes = unit;
    return v;
}

}  // namespace

std::size_t patternUnitForRead::size(const std::uint8_t* p, std::size_t avail) { return patternUnitSize(p, avail); }

short patternUnitForRead::match(const std::uint8_t* unit, const ruleCandidate& c, const gnRuleManager& tables,
                                ruleVote* votes) {
    const std::uint8_t b0 = unit[0];
    switch (b0 & 3) {
        case 0: {
            if (!usableWord(c) || c.length() != 1) return 0;
            // The low two bits hold the unit kind, so the shift leaves the character index.
            if (c.slot->voc.chars[0].big5 != DLL_b5Seek(readLE16(unit) >> 2)) return 0;
            votes[0] = voteOf(kVoteWord, 0, c, unit);
            return 1;
        }
        case 1: {
            // The low bits of the second value carry the length: 0 means two characters and 3
            // means five. The candidate's length is compared before the loop reads that many
            // characters.
            const short length = static_cast<short>((readLE16(unit + 2) & 3) + 2);
            if (!usableWord(c) || c.length() != length) return 0;
            for (short i = 0; i < length; ++i)
                if (c.slot->voc.chars[i].big5 != DLL_b5Seek(readLE16(unit + 2 * i) >> 2)) return 0;
            votes[0] = voteOf(kVoteWord, 0, c, unit);
            return 1;
        }
        case 2: {
            const std::uint8_t points = (b0 >> 2) & 7;
            const std::uint8_t restriction = b0 >> 5;
            const std::uint8_t branch = unit[1];
            const short length = c.length();
            if (restriction == 1 && length != 1) return 0;
            // Restriction values other than 1 and 2 accept a candidate of any length.
            if (restriction == 2 && length < 2) return 0;
            // Given-name characters are judged by their class even where the analysis ruled them out.
            const std::uint8_t givenNames = tables.specialClass(8);
            const bool lenient = givenNames != 0 && tables.semnTable::branchTo(givenNames, branch);
            // An invalid candidate gets through only if the unit's branch lies under the
            // given-name class and the candidate is a single-character unit.
            if (!c.isValid() && !(lenient && (c.flags & 2))) return 0;
            short n = 0;
            for (short i = 0; i < c.tagCount && n < kMaxVotes; ++i) {
                const ruleInfo& t = c.tags[i];
                // In the lenient case tags marked invalid may vote too, but they must still fall
                // in the wanted branch.
                if (!(t.tagFlags & kTagValid) && !lenient) continue;
                if (!tables.semnTable::branchTo(branch, t.semClass)) continue;
                ruleVote v = voteOf(kVoteTag, points, c, unit);
                // The position in the tag list is stored because addScoreToPats uses it to read
                // and write back that tag.
                v.tag = i;
                v.semClass = t.semClass;
                votes[n++] = v;
            }
            return n;
        }
        default: {
            const std::uint8_t length = b0 >> 5;
            // A stop is the single unit kind that accepts an edge candidate without looking at its
            // validity.
            if (length == 0) {
                if (!c.atEdge()) return 0;
                votes[0] = voteOf(kVoteStop, 0, c, unit);
                return 1;
            }
            if (c.atEdge() || !c.isValid()) return 0;
            std::uint8_t points = (b0 >> 2) & 7;
            if (length == 7) {
                // Length 7 is not a syllable count but marks a phrase unit, so it is handled
                // before the length comparison below.
                if (!c.isPhrase() || !tables.phraseTree::branchTo(unit[2], c.slot->phrase.kind)) return 0;
                // Without a class the phrase itself gets one vote; with a class the points go to
                // its matching tags, and no match means no vote.
                if (unit[1] == 0) {
                    votes[0] = voteOf(kVotePhrase, points, c, unit);
                    return 1;
                }
                short n = 0;
                for (short i = 0; i < c.tagCount && n < kMaxVotes; ++i) {
                    const ruleInfo& t = c.tags[i];
                    if (!(t.tagFlags & kTagValid) || !tables.semnTable::branchTo(unit[1], t.semClass)) continue;
                    ruleVote v = voteOf(kVoteTag, points, c, unit);
                    v.tag = i;
                    v.semClass = t.semClass;
                    votes[n++] = v;
                }
                return n;
            }
            if (c.isPhrase() || c.length() != length) return 0;
            if (unit[1] != 0 && !hasValidTagIn(c, tables, unit[1])) return 0;
            // Three bits cannot hold 10, so 7 stands for it, in variables only. Byte 0x5F is kind
            // 3, length 2, points 7, and so votes with 10.
            if (points == 7) points = 10;
            votes[0] = voteOf(kVoteVariable, points, c, unit);
            return 1;
        }
    }
}
