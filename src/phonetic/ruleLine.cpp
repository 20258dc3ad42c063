// The translator operations the rules call: matching a pattern set at a unit, scoring variables, fixed spans.
#include "phonetic/ruleLine.h"

#include <algorithm>
#include <cstring>

#include "phonetic/gnRuleManager.h"
#include "phonetic/patternSetForRead.h"
#include "phonetic/ruleSectionForRead.h"

namespace {

// Size of the tag array that matchPatternSet keeps on its stack. candidateOf cuts a record's tag
// count to it, so tags past the 31st take no part in matching.
constexpr short kMaxTags = 31;

// The range test has to come before the shift: shifting a 64-bit value by a negative count or by
// 64 and more is undefined. A length of 70 is therefore refused, not looked up.
bool allows(ruleLine::lengthMask mask, short length) {
    return length >= 0 && length <= ruleLine::kMaxMaskLength && (mask & (ruleLine::lengthMask{1} << length));
}

// A record of the line as a rule candidate, with its tags unpacked into tags.
ruleCandidate candidateOf(const ruleLine& line, short unit, short record, ruleInfo* tags, std::uint8_t flags) {
    ruleCandidate c;
    c.unit = unit;
    c.record = record;
    c.slot = &line.slot(record);
    c.tagCount = std::min<short>(line.voc(record).tagCount(), kMaxTags);
    for (short i = 0; i < c.tagCount; ++i) tags[i] = line.readTag(record, i);
    // The candidate points into the caller's array, so it is good until that array is filled for
    // the next record.
    c.tags = tags;
    c.flags = flags;
    return c;
}

}  // namespace

// Adds up the votes from up to three sources: the candidate list of a syllable, or a made-up
// one-unit word for a run, and then, if these gave nothing at a sentence edge, a zero-length
// boundary match. A veto returns at once, with the length of the candidate that caused it.
short ruleLine::matchPatternSet(const std::uint8_t* set, short pos, lengthMask mask, short* length) {
    short total = 0;
    short matched = -1;
    ruleInfo tags[kMaxTags];
    if (auIsSyllable(pos)) {
        const std::uint8_t flags = static_cast<std::uint8_t>((auIsBreak(pos) ? 1 : 0) | (auLength(pos) == 1 ? 2 : 0));
        // The step budget ends the walk even if the next links form a ring.
        short steps = freshIndex();
        for (short r = auFirstRecord(pos); r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
            const vocaInfo& v = voc(r);
            if (!v.isPhrase() && v.source() == 2) continue;
            const short len = v.isPhrase() ? phrase(r).length() : v.length();
            if (!allows(mask, len)) continue;
            const int mark = patternSetForRead::voteTotal();
            const short votes = patternSetForRead::match(set, *this, candidateOf(*this, pos, r, tags, flags));
            if (votes < 0) {
                if (length) *length = len;
                return -1;
            }
            if (votes == 0) continue;
            // A right set settles on the first length that matched, and the votes of other lengths
            // are taken back. runRight can call again with that length removed from the mask, so a
            // one-unit word passed over after a two-unit match gets its turn then.
            if (length && matched >= 0 && len != matched) {
                patternSetForRead::releaseVote(mark);
                continue;
            }
            matched = len;
            total = static_cast<short>(total + votes);
        }
    } else if (auIsRun(pos) && allows(mask, 1)) {
        // A run is matched as a one-unit word with one tag of the run's class.
        candidateSlot slot{};
        slot.voc.flags = kRecValid | (1 << 5);
        slot.voc.wordByte = 1;
        ruleInfo tag;
        tag.semClass = auRunClass(pos);
        tag.tagFlags = kTagValid;
        ruleCandidate c;
        c.unit = pos;
        c.slot = &slot;
        c.tags = &tag;
        c.tagCount = 1;
        const short votes = patternSetForRead::match(set, *this, c);
        if (votes < 0) {
            if (length) *length = 1;
            return -1;
        }
        if (votes > 0) {
            matched = 1;
            total = votes;
        }
    }
    if (total == 0 && allows(mask, 0) && (pos == ruleSectionForRead::lMost || pos == ruleSectionForRead::rMost)) {
        // A left set looks at the unit before the edge, a right set at the unit on it: for the
        // sentence [5, 9) these are units 4 and 9. With the left edge at 0 the index is -1, and
        // the empty slot below is matched instead.
        const short at = length ? pos : static_cast<short>(pos - 1);
        short votes = 0;
        if (at >= 0 && auIsSyllable(at) && auFirstRecord(at) > 0) {
            votes = patternSetForRead::match(set, *this, candidateOf(*this, pos, auFirstRecord(at), tags, 1));
        } else {
            candidateSlot empty{};
            empty.voc.flags = kRecValid;
            ruleCandidate c;
            c.unit = pos;
            c.slot = &empty;
            c.flags = 1;
            votes = patternSetForRead::match(set, *this, c);
        }
        if (votes < 0) {
            if (length) *length = 0;
            return -1;
        }
        if (votes > 0) {
            matched = 0;
            total = votes;
        }
    }
    // The length is 0 both for a zero-length match and for no match; the returned total tells them
    // apart.
    if (length) *length = matched < 0 ? 0 : matched;
    return total;
}

bool ruleLine::isFixedSection(short start, short length) const {
    for (short u = start; u < start + length; ++u)
        if (auIsSyllable(u) && auFixedChar(u) != 0) return true;
    return false;
}

short ruleLine::varAmbiguous(const taggedVocWord* chars, short from, short to, short n) const {
    for (short i = 0; i < n; ++i) {
        const short source = static_cast<short>(from + i), target = static_cast<short>(to + i);
        if (!auIsSyllable(source) || !auIsSyllable(target)) return -1;
        // Reading numbers are local to a unit, so the comparison goes through the code: reading 2
        // at the source may be reading 0 at the target and still fit.
        const short code = auPcode(source, chars[i].reading);
        bool readable = false;
        for (short r = 0; r < auReadingCount(target) && !readable; ++r) readable = auPcode(target, r) == code;
        if (!readable) return -1;
        const std::uint16_t fixed = auFixedChar(target);
        if (fixed != 0 && fixed != chars[i].big5) return -1;
    }
    return 0;
}

short ruleLine::addScoreTo(const ruleVariable& variable, const taggedVocWord* chars, short start, short n) {
    // The upper bound on n also protects the array made below, which has kMaxWordLength entries.
    // The result is 0 when nothing was scored, 1 when an existing word took the points and 2 when
    // a word was made.
    if (variable.record <= 0 || n < 1 || n > kMaxWordLength) return 0;
    const gnRuleManager& tables = ruleTables();
    short steps = freshIndex();
    for (short r = variable.record; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
        vocaInfo& v = voc(r);
        if (v.isPhrase() || !v.isValid() || v.length() != n) continue;
        if (chars) {
            bool same = true;
            for (short i = 0; i < n && same; ++i) same = v.chars[i].big5 == chars[i].big5;
            if (!same) continue;
        }
        if (variable.semClass != 0) {
            // The first tag inside the variable's class branch takes the points and ends the
            // search. If no tag fits, the word as a whole is scored instead.
            for (short t = 0; t < v.tagCount(); ++t) {
                ruleInfo tag = readTag(r, t);
                if (!tables.semnTable::branchTo(variable.semClass, tag.semClass)) continue;
                // The score is one byte, so the sum stops at 255: 250 plus 7 gives 255, where a
                // plain cast would wrap to 1.
                tag.score = static_cast<std::uint8_t>(std::min(255, tag.score + variable.points));
                writeTag(r, t, tag);
                return 1;
            }
        }
        v.ruleScore = static_cast<std::uint8_t>(std::min(255, v.ruleScore + variable.points));
        return 1;
    }
    if (variable.fixed || !chars) return 0;
    // The rule spells a word the dictionaries lack: make it, read at the variable's own units.
    taggedVocWord made[kMaxWordLength] = {};
    for (short i = 0; i < n; ++i) {
        const short source = static_cast<short>(start + i), target = static_cast<short>(variable.start + i);
        if (!auIsSyllable(source) || !auIsSyllable(target)) return 0;
        const short code = auPcode(source, chars[i].reading);
        short reading = -1;
        for (short k = 0; k < auReadingCount(target) && reading < 0; ++k)
            if (auPcode(target, k) == code) reading = k;
        if (reading < 0) return 0;
        // Stores the target unit's own number for the reading, because the number in chars counts
        // the readings of the source unit.
        made[i] = taggedVocWord{chars[i].big5, static_cast<std::uint8_t>(reading)};
    }
    const short record = newVoc(0);
    if (record == 0) {
        noteStoreOverflow();
        return 0;
    }
    vocaInfo& w = voc(record);
    w.flags = kRecValid;
    w.ruleScore = variable.points;
    std::memcpy(w.chars, made, sizeof made);
    w.wordByte = static_cast<std::uint8_t>(n | (kWordSourceRules << kWordSourceShift));
    w.baseB = n == 1 ? static_cast<std::uint8_t>(defaultWeight() - 2) : 8;
    w.baseA = n == 1 ? 0 : 8;
    vocaInfo& anchor = voc(variable.record);
    // The new word goes in behind variable.record, so a list head that leads to that record also
    // leads to the new word.
    w.next = anchor.next;
    anchor.next = record;
    return 2;
}
