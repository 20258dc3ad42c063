// The translator's analysis: sentences of the update range, the rule phases, and the overflow retry.
#include <algorithm>

#include "phonetic/PhoneticCode.h"
#include "phonetic/ruleClusterForRead.h"
#include "phonetic/superBase.h"
#include "phonetic/translator.h"

namespace {

// Expanded rules of the tag running now; one rule run at a time.
std::uint8_t s_ruleBuffer[translator::kRuleBufferSize];

// Result bits of a cluster run.
constexpr std::uint16_t kPoints = 0x1FFF;
constexpr std::uint16_t kNoContext = 0x2000;
constexpr std::uint16_t kLeftContext = 0x4000;
constexpr std::uint16_t kFailed = 0x8000;

bool hasSections(const std::uint8_t* cluster, int size) { return size > 0 && (cluster[0] >> 2) > 0; }

std::uint8_t addScore(std::uint8_t score, int points) { return static_cast<std::uint8_t>(std::min(255, score + points)); }

}  // namespace

// Widens the range to whole sentences, analyses them one by one, then marks names across the whole
// range. If a pass overflowed the store, the first word is removed and the rest is analysed again.
// Returns 0 when the range is empty and 1 after an analysis.
short translator::translate() {
    if (m_updStart > m_updEnd) return 0;
    initAnalysis();
    short start = m_updStart;
    short end = m_updEnd;
    for (;;) {
        m_updStart = start;
        m_updEnd = end;
        initAnalysisAftDelVoc();
        for (short s = start;;) {
            short e = s;
            while (e < end && !isBreakAu(e)) ++e;
            // The phases read their sentence from these members, with the end exclusive. With
            // start 0, end 9 and a break at unit 4, the two rounds get 0 to 4 and 5 to 9.
            m_updStart = s;
            m_updEnd = e;
            singleSentenceProc();
            if (e >= end) break;
            s = static_cast<short>(e + 1);
        }
        // The breaks between the sentences belong to none of them but were reset with the range.
        for (short u = start; u <= end && u < m_auCount; ++u)
            if (isBreakAu(u) && textChar(u) == 0) showAlone(u);
        m_updStart = start;
        m_updEnd = end;
        markName();
        if (!(m_overflow & 1)) break;
        // The store overflowed: commit the first word as this pass showed it, and analyse what
        // remains. The range is idle meanwhile so that committing does not start another analysis.
        m_updStart = kIdleStart;
        m_updEnd = kIdleEnd;
        const short removed = delOneVocaFromHead();
        // Nothing was removed, so another pass would meet the same overflow; the result of this
        // pass stands.
        if (removed <= 0) break;
        start = static_cast<short>(std::max(0, start - removed));
        end = static_cast<short>(std::max(0, end - removed));
        if (m_lessonScore != 0) {
            if (m_lessonPos < removed)
                m_lessonScore = 0;
            else
                m_lessonPos = static_cast<short>(m_lessonPos - removed);
        }
    }
    // The lesson waits for the last pass because it reads the words and characters now shown. Its
    // score is cleared first so that it is not taught twice; a negative count selects the
    // disconnect lesson.
    if (m_lessonScore != 0) {
        const short pos = m_lessonPos, count = m_lessonCount, score = m_lessonScore;
        m_lessonScore = 0;
        if (count >= 0)
            learnInclude(pos, count, score);
        else
            learnDisconnect(pos, score);
    }
    m_updStart = kIdleStart;
    m_updEnd = kIdleEnd;
    return 1;
}

// Clamps the range to the line, then grows it to the neighbouring breaks. In 12 units with breaks
// at 3 and 8, a change at unit 5 gives 4 to 8. Both searches start one unit outside the range, so
// a changed break draws in the sentences on both sides of it.
void translator::initAnalysis() {
    m_updStart = std::max<short>(m_updStart, 0);
    m_updEnd = std::min(m_updEnd, m_auCount);
    m_updStart = std::min(m_updStart, m_updEnd);
    short e = static_cast<short>(m_updEnd + 1);
    while (e < m_auCount && !isBreakAu(e)) ++e;
    m_updEnd = std::min(e, m_auCount);
    short s = static_cast<short>(m_updStart - 1);
    while (s >= 0 && !isBreakAu(s)) --s;
    m_updStart = static_cast<short>(s + 1);
}

// Puts the range back to its state before analysis, at the start of each pass. The cut list refers
// to phrase records by index, so it must be emptied together with the phrases deleted here.
void translator::initAnalysisAftDelVoc() {
    for (short u = std::min(m_updEnd, m_auCount); u >= m_updStart && u >= 0; --u) {
        resetScoresAndValidFlags(u);
        clearPhrases(u);
    }
    m_overflow = static_cast<short>(m_overflow & ~1);
    m_cutCount = 0;
}

void translator::resetScoresAndValidFlags(short unit) {
    if (!isSyllable(unit)) return;
    setTextChar(unit, 0);
    // A name found by the last analysis must not outlive it.
    m_au[unit].setNameLength(0);
    // Bounds the walk by freshIndex(), so a chain whose links form a loop still ends. The other
    // chain walks do the same.
    short steps = freshIndex();
    for (short r = m_au[unit].first; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
        vocaInfo& v = voc(r);
        if (!v.isPhrase()) {
            bool disagrees = false, agrees = false;
            for (short i = 0; i < v.length() && i < kMaxWordLength; ++i) {
                const std::uint16_t fixed = auFixedChar(static_cast<short>(unit + i));
                if (fixed == 0) continue;
                if (fixed == v.chars[i].big5)
                    agrees = true;
                else
                    disagrees = true;
            }
            // One contradiction outweighs the matches. The old points stay in the record, but the
            // rule phases and the competition skip invalid words.
            if (disagrees) {
                v.setValid(false);
                continue;
            }
            if (agrees) v.wordByte |= kWordAgreesFixed;
        }
        v.setValid(true);
        v.flags = static_cast<std::uint16_t>(v.flags & ~(kRecNoContextMatched | kRecLeftContextMatched));
        v.ruleScore = 0;
        for (short t = 0; t < v.tagCount(); ++t) {
            ruleInfo tag = readTag(r, t);
            tag.tagFlags = static_cast<std::uint8_t>((tag.tagFlags & kTagClusterClass) | kTagValid);
            tag.score = 0;
            writeTag(r, t, tag);
        }
    }
}

void translator::clearPhrases(short unit) {
    if (unit < 0 || unit >= m_auCount) return;
    short previous = 0;
    short steps = freshIndex();
    for (short r = m_au[unit].first; r > 0 && r < freshIndex() && steps-- > 0;) {
        const short next = voc(r).next;
        if (voc(r).isPhrase()) {
            if (previous == 0)
                m_au[unit].first = next;
            else
                voc(previous).next = next;
            delVoc(r);
        } else {
            previous = r;
        }
        r = next;
    }
}

// Erases points and context flags but, unlike resetScoresAndValidFlags, leaves validity alone:
// words and tags ruled out earlier in the sentence stay out of the later phases.
void translator::resetScores(short unit) {
    if (unit < 0 || unit >= m_auCount) return;
    short steps = freshIndex();
    for (short r = m_au[unit].first; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
        vocaInfo& v = voc(r);
        if (!v.isValid()) continue;
        v.flags = static_cast<std::uint16_t>(v.flags & ~(kRecNoContextMatched | kRecLeftContextMatched));
        v.ruleScore = 0;
        for (short t = 0; t < v.tagCount(); ++t) {
            ruleInfo tag = readTag(r, t);
            if (!tag.isValid()) continue;
            tag.tagFlags = static_cast<std::uint8_t>(tag.tagFlags & ~(kTagNoContextMatched | kTagLeftContextMatched));
            tag.score = 0;
            writeTag(r, t, tag);
        }
    }
}

// Settles four-syllable words first, then builds phrases and scores them along with the shorter
// words. Phrases are concluded before words of two and three syllables, and single characters
// last. The order matters, because a stage invalidates records that conflict with its winners
// before the next one runs.
void translator::singleSentenceProc() {
    const short s = m_updStart, e = m_updEnd;
    // Phase table, indexed by word length 1-4: bits 0-1 the first and second cluster of tags of
    // cluster class 0, bits 2-3 those of class 1.
    short p[5] = {0, 10, 4, 4, 4};
    runRulesOfLength(4, 4, p, 1);
    p[4] = 1;
    runRulesOfLength(4, 4, p, 1);
    concludeOfLength(4, 4);
    generateAllPhrases();
    // The points above served the four-syllable competition; the scoring below starts from zero.
    for (short u = static_cast<short>(e - 1); u >= s; --u) resetScores(u);
    short q[5] = {0, 10, 4, 4, 1};
    runRulesOfLength(2, 3, q, 1);
    q[2] = q[3] = 1;
    runRulesOfLength(1, 3, q, 1);
    runRulesOfPhrases(1);
    concludePhraseUnits(s, e, 0, 0);
    concludeOfLength(2, 3);
    // The value 5 (binary 0101) adds the first clusters of both classes. Single characters under a
    // longer word nailed just now are invalid and get skipped.
    q[1] = 5;
    runRulesOfLength(1, 1, q, 1);
    concludeOfLength(1, 1);

    // Syllables no word took show their fixed character or their first character.
    for (short u = s; u < e; ++u)
        if (isSyllable(u) && textChar(u) == 0 && m_au[u].length != 0) showAlone(u);
}

// Shows one unit without a word: its fixed character, or else the first character of its first
// reading, with a Big5 space when that lookup gives 0. The unit then no longer counts as left
// over.
void translator::showAlone(short unit) {
    au& a = m_au[unit];
    a.length = 1;
    const int pos = a.pos;
    const std::uint16_t fixed = auFixedChar(unit);
    char mark = ' ';
    if (fixed != 0) {
        setTextChar(unit, fixed);
        // A fixed character may join a name unless it is a symbol.
        if (!isSymbolPcode(base().pcode14(auPcode(unit, 0)))) mark = 2;
    } else {
        const std::uint16_t first = base().getBig5(auPcode(unit, 0), 0);
        setTextChar(unit, first != 0 ? first : kBig5Space);
        a.setChosenReading(0);
    }
    if (m_attr && pos >= 0 && pos + 2 <= m_bufSize) m_attr[pos] = m_attr[pos + 1] = mark;
}

// Repeats rounds until one adds no phrase or tag, since a phrase built in one round can be what a
// rule needs in the next. The loop can end because newPhraseNode does not count duplicates.
void translator::generateAllPhrases() {
    m_cutCount = 0;
    m_newPhraseCount = 1;
    while (m_newPhraseCount > 0 && !(m_overflow & 1)) {
        m_newPhraseCount = 0;
        short p[5] = {0, 5, 5, 5, 5};
        runRulesOfLength(1, 4, p, 2);
        p[1] = 10;
        runRulesOfLength(1, 1, p, 2);
        runRulesOfPhrases(2);
    }
}

// Runs the clusters that phases selects for words of the given lengths. The walk also covers one
// unit on either side of the sentence, from s - 1 to e inclusive, where that unit is a syllable.
void translator::runRulesOfLength(short minLength, short maxLength, const short* phases, short mode) {
    const short s = m_updStart, e = std::min(m_updEnd, m_auCount);
    for (short u = std::max<short>(static_cast<short>(s - 1), 0); u <= e; ++u) {
        if (!isSyllable(u)) continue;
        short steps = freshIndex();
        for (short r = m_au[u].first; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
            if (voc(r).isPhrase() || !voc(r).isValid()) continue;
            const short length = voc(r).length();
            if (length < minLength || length > maxLength) continue;
            const bool agrees = (voc(r).wordByte & kWordAgreesFixed) != 0;
            for (short t = 0; t < voc(r).tagCount(); ++t) {
                const ruleInfo tag = readTag(r, t);
                if (!tag.isValid()) continue;
                const int cls = tag.tagFlags & kTagClusterClass;
                // A class has two bits. With phase 10, class 1 gives (10 >> 2) & 3 = 2, the second
                // cluster; with phase 4, class 0 gives 0 and the tag is skipped.
                const int bits = (phases[length] >> (2 * cls)) & 3;
                if (bits == 0) continue;
                const bool second = (bits & 2) != 0;
                // The second cluster lies right behind the first: with offset 100 and first size
                // 12 it starts at 112.
                const std::int32_t offset = second ? tag.ruleOffset + tag.firstSize : tag.ruleOffset;
                const short size = static_cast<short>(second ? tag.secondSize : tag.firstSize);
                const short list = second ? 0 : (length == 1 ? 1 : 2);
                const int n = base().getApplyRule(s_ruleBuffer, kRuleBufferSize, offset, size, tag.semClass, list, mode);
                if (!hasSections(s_ruleBuffer, n)) continue;
                runRule(s_ruleBuffer, static_cast<std::size_t>(n), u, length, r, t, mode, agrees, second);
            }
        }
    }
}

void translator::runRule(const std::uint8_t* cluster, std::size_t size, short unit, short length, short record,
                         short tag, short mode, bool agrees, bool second) {
    shareCpuTime();
    const std::uint8_t cls = readTag(record, tag).semClass;
    const std::uint16_t result = ruleClusterForRead::run(cluster, size, *this, cls, m_updStart, unit,
                                                         static_cast<short>(unit + length), m_updEnd);
    if (mode != 1) return;
    // The run may have paid this very tag: read it again.
    ruleInfo t = readTag(record, tag);
    if (result & kFailed) {
        t.tagFlags = static_cast<std::uint8_t>(t.tagFlags & ~kTagValid);
    } else {
        const int points = result & kPoints;
        t.score = addScore(t.score, points);
        if (result & kLeftContext) t.tagFlags |= kTagLeftContextMatched;
        if (result & kNoContext) t.tagFlags |= kTagNoContextMatched;
        // Zero points cost a tag its validity, with three exceptions: the word agrees with a fixed
        // character, the tag is of cluster class 0, or this was the second cluster of a tag that
        // has a first one too, which is judged in its own run.
        const bool keeps = agrees || (t.tagFlags & kTagClusterClass) == 0 || (second && t.firstSize > 0);
        if (points == 0 && !keeps) t.tagFlags = static_cast<std::uint8_t>(t.tagFlags & ~kTagValid);
    }
    writeTag(record, tag, t);
}

// newPhraseNode links new phrases at the head of the chain, so one added at the current unit is
// not met before the next round, while one at a later unit is still reached in this walk.
void translator::runRulesOfPhrases(short mode) {
    for (short u = m_updStart; u < m_updEnd && u < m_auCount; ++u) {
        if (!isSyllable(u)) continue;
        short steps = freshIndex();
        for (short r = m_au[u].first; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next)
            runRulesOfPhrase(u, r, mode);
    }
}

void translator::runRulesOfPhrase(short unit, short record, short mode) {
    if (!voc(record).isPhrase() || !voc(record).isValid()) return;
    const short length = phrase(record).length();
    const std::uint8_t kind = phrase(record).kind;
    // The count is fixed before the runs: a tag that a run adds to this phrase waits for the next
    // round.
    const short tags = phrase(record).tagCount();
    if (tags > 0) {
        for (short t = 0; t < tags; ++t) {
            const ruleInfo tag = readTag(record, t);
            if (!tag.isValid()) continue;
            const std::size_t n =
                ruleClusterForRead::expandFromPhrase(base(), s_ruleBuffer, kRuleBufferSize, kind, tag.semClass, mode);
            if (!hasSections(s_ruleBuffer, static_cast<int>(n))) continue;
            runRule(s_ruleBuffer, n, unit, length, record, t, mode, false, false);
        }
        return;
    }
    // A phrase without tags runs with class 0, and its points and failure go to the phrase record
    // itself. nailPhraseAndSubphrases later tests that score.
    const std::size_t n = ruleClusterForRead::expandFromPhrase(base(), s_ruleBuffer, kRuleBufferSize, kind, 0, mode);
    if (!hasSections(s_ruleBuffer, static_cast<int>(n))) return;
    shareCpuTime();
    const std::uint16_t result = ruleClusterForRead::run(s_ruleBuffer, n, *this, 0, m_updStart, unit,
                                                         static_cast<short>(unit + length), m_updEnd);
    if (mode != 1) return;
    phraseInfo& ph = phrase(record);
    if (result & kFailed) {
        ph.flags = static_cast<std::uint16_t>(ph.flags & ~kRecValid);
        return;
    }
    ph.ruleScore = addScore(ph.ruleScore, result & kPoints);
    if (result & kLeftContext) ph.flags |= kRecLeftContextMatched;
    if (result & kNoContext) ph.flags |= kRecNoContextMatched;
}
