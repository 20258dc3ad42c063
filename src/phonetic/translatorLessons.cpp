// The translator's lessons: the words a correction of the line teaches the learning store.
#include <algorithm>

#include "phonetic/PhoneticCode.h"
#include "phonetic/superBase.h"
#include "phonetic/translator.h"

namespace {

// Lessons one correction yields at most (spans of up to 4 syllables around the corrected stretch).
constexpr short kMaxLessons = 128;

// Bits of the lesson mask.
constexpr short kSingleCharacters = 1;  // spans of one syllable
constexpr short kFirm = 2;              // multi-syllable lessons are not tentative
constexpr short kConcatenations = 4;    // spans of several words
constexpr short kSingleWords = 8;       // the word itself

}  // namespace

// Builds a lesson from the text now shown, whereas lessonOfRecord takes the characters of a
// record. Units that are not syllables are stepped over, so the stored length can be below the
// requested one.
void translator::setLearnRecord(learnRecord& r, short unit, short length, short score) const {
    r = learnRecord{};
    short n = 0;
    for (short u = unit; u < m_auCount && n < length && n < kMaxWordLength; ++u) {
        if (!isSyllable(u)) continue;
        r.chars[n] = textChar(u);
        r.codes[n] = static_cast<std::uint16_t>(auPcode(u, m_au[u].chosenReading()));
        ++n;
    }
    r.score = static_cast<std::int8_t>(score);
    r.flags = static_cast<std::uint8_t>(n & learnRecord::kLengthMask);
}

// Finds the left bound of a stretch: with a symbol at unit 4 and none after it, asking for unit 7
// returns 5. The unit asked for is not tested itself.
short translator::learnLB(short unit) const {
    for (short u = static_cast<short>(std::min(unit, m_auCount) - 1); u >= 0; --u) {
        if (!isSyllable(u) || isSymbolPcode(base().pcode14(auPcode(u, 0)))) return static_cast<short>(u + 1);
    }
    return 0;
}

short translator::learnDisconnect(short mark, short score) {
    if (!(m_sourceWord & kSourceLearned) || mark < 0 || mark > m_auCount) return 0;
    learnRecord lessons[2];
    short n = 0;
    // Word starts can be followed just forwards, by shown length, hence the walk from the left
    // bound. The walk stops once a word ends exactly at mark, so it yields at most one lesson, and
    // with the word behind mark two records suffice.
    for (short w = learnLB(mark); w < mark;) {
        const short l = maxPosLength(w);
        if (w + l == mark && l >= 2 && l <= kMaxWordLength) setLearnRecord(lessons[n++], w, l, score);
        w = static_cast<short>(w + std::max<short>(l, 1));
    }
    const short after = static_cast<short>(mark + 1);
    if (isSyllable(after)) {
        const short l = maxPosLength(after);
        if (l >= 2 && l <= kMaxWordLength && after + l <= m_auCount) setLearnRecord(lessons[n++], after, l, score);
    }
    return teach(lessons, n);
}

// Teaches the words, and combinations of neighbouring words up to four syllables, that reach past
// pos. With count 0 the limit is pos itself, so just a word that starts before pos and ends behind
// it is taught.
short translator::learnInclude(short pos, short count, short score) {
    if (!(m_sourceWord & kSourceLearned) || pos < 0 || pos > m_auCount) return 0;
    short mask = count == 0 ? kSingleWords | kFirm : kSingleWords | kConcatenations | kFirm;
    if (count == 1 && isSyllable(pos)) {
        const std::uint16_t shown = textChar(pos);
        const std::uint8_t steady = base().specialClass(0), loose = base().specialClass(6);
        short steps = freshIndex();
        for (short r = m_au[pos].first; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
            const vocaInfo& v = voc(r);
            if (v.isPhrase() || v.length() != 1 || v.chars[0].big5 != shown) continue;
            for (short t = 0; t < v.tagCount(); ++t) {
                const std::uint8_t cls = readTag(r, t).semClass;
                // A class under steady admits one-syllable lessons, and one under loose makes the
                // longer lessons tentative.
                if (base().semnTable::branchTo(steady, cls)) mask |= kSingleCharacters;
                if (base().semnTable::branchTo(loose, cls)) mask = static_cast<short>(mask & ~kFirm);
            }
        }
    }

    learnRecord lessons[kMaxLessons];
    short n = 0;
    const short limit = static_cast<short>(pos + std::max<short>(count, 0));
    for (short w = learnLB(pos); w < limit && w < m_auCount && n < kMaxLessons;) {
        if (!isSyllable(w)) break;
        const short first = maxPosLength(w);
        if (first < 1) break;
        if (first <= kMaxWordLength) {
            short end = w;
            short parts = 0;
            short lastPart = w;
            for (short next = w; parts == 0 || next < m_auCount;) {
                const short l = maxPosLength(next);
                if (parts > 0 && (!isSyllable(next) || isBreakAu(next))) break;
                // Words of 1, 2 and 2 syllables from w give spans of 1 and 3; the third would make
                // 5 and ends the chain.
                if (l < 1 || end + l - w > kMaxWordLength) break;
                lastPart = next;
                end = static_cast<short>(end + l);
                next = end;
                ++parts;
                const short span = static_cast<short>(end - w);
                if (end <= pos) continue;
                // A one-syllable word needs 8 + 1 = 9. The starting mask of 14 for a non-zero
                // count lacks the 1, so the word is skipped unless a class set that bit above.
                const short needed = static_cast<short>((parts == 1 ? kSingleWords : kConcatenations) |
                                                        (span == 1 ? kSingleCharacters : 0));
                if ((mask & needed) != needed) continue;
                // A span of four syllables must begin and end with words of several characters.
                if (span == kMaxWordLength && (!multiCharacterWord(w) || !multiCharacterWord(lastPart))) continue;
                if (n >= kMaxLessons) break;
                learnRecord& r = lessons[n++];
                setLearnRecord(r, w, span, score);
                if (span > 1 && !(mask & kFirm)) r.flags |= learnRecord::kTentative;
            }
        }
        w = static_cast<short>(w + first);
    }
    return teach(lessons, n);
}

// Reads the second attribute byte of a word's first unit, which nailVoc sets to '-' for bracketed
// words. Words marked as names carry other bytes and give false.
bool translator::multiCharacterWord(short unit) const {
    if (unit < 0 || unit >= m_auCount || !m_attr) return false;
    const int pos = m_au[unit].pos;
    return pos >= 0 && pos + 1 < m_bufSize && m_attr[pos + 1] == '-';
}
