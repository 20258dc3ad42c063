// The translator's units, the rules' view of them, the user environment, and the look-up and linking of candidates.
#include "phonetic/translator.h"

#include <algorithm>

#include "phonetic/PhoneticCode.h"
#include "phonetic/superBase.h"

namespace {

// Look-up results of one query; the engine runs one analysis at a time.
vocaIndexInfo s_found[translator::kLookupRoom];

}  // namespace

translator::translator() = default;

// The user environments and the source flags are left as they are. Without line memory (m_au null)
// only the store and the counters are reset.
void translator::reset() {
    resetStore();
    if (m_au) {
        au& end = m_au[0];
        end = au{};
        end.code = kAuEndOfLine;
        end.setReadings(1);
    }
    m_auCount = 0;
    // The inverted range lets markUpdate work without a special case: after 1000..0, marking unit
    // 5 gives min 5 and max 5, so the range is 5..5.
    m_updStart = kIdleStart;
    m_updEnd = kIdleEnd;
    m_lessonPos = m_lessonCount = m_lessonScore = 0;
    m_settledUnits = 0;
    m_cutCount = 0;
    m_overflow = 0;
}

// The result points into the unit itself or into the semantic store, so it must not be kept across
// calls that can move the store; getVocLink copies the readings for that reason.
const std::int16_t* translator::auPcodeBuf(short unit) const {
    if (!isSyllable(unit)) return nullptr;
    const au& a = m_au[unit];
    if (a.readings() <= 1) return &a.code;
    // The whole block of readings must lie inside the store, otherwise the caller gets null
    // instead of a pointer past its end.
    if (a.code + a.readings() > semnCapacity()) return nullptr;
    return m_semn + a.code;
}

short translator::auPcode(short unit, short reading) const {
    // A syllable with a reading count of 0 is treated as having one, in step with auPcodeBuf,
    // which then returns the code field.
    if (!isSyllable(unit) || reading < 0 || reading >= std::max<short>(m_au[unit].readings(), 1)) return -1;
    const std::int16_t* codes = auPcodeBuf(unit);
    return codes ? codes[reading] : -1;
}

void translator::markUpdate(short unit) {
    m_updStart = std::min(m_updStart, unit);
    m_updEnd = std::max(m_updEnd, unit);
}

short translator::maxPosLength(short unit) const {
    if (unit < 0 || unit > m_auCount) return 0;
    return std::max<short>(m_au[unit].nameLength(), m_au[unit].length);
}

bool translator::isBreakAu(short unit) const {
    return isSyllable(unit) && database() && base().isBreakPcode(auPcode(unit, 0));
}

// The low byte comes first: bytes 0xA4 0x40 in the buffer give 0x40A4. The casts to unsigned char
// keep a byte of 0x80 or more from being sign-extended over the other half.
std::uint16_t translator::textChar(short unit) const {
    if (unit < 0 || unit > m_auCount || !m_text) return 0;
    const int pos = m_au[unit].pos;
    if (pos < 0 || pos + 2 > m_bufSize) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(m_text[pos]) |
                                      (static_cast<unsigned char>(m_text[pos + 1]) << 8));
}

void translator::setTextChar(short unit, std::uint16_t big5) {
    if (unit < 0 || unit > m_auCount || !m_text) return;
    const int pos = m_au[unit].pos;
    if (pos < 0 || pos + 2 > m_bufSize) return;
    m_text[pos] = static_cast<char>(big5 & 0xFF);
    m_text[pos + 1] = static_cast<char>(big5 >> 8);
}

void translator::setPendingLesson(short position, short count, short score) {
    m_lessonPos = position;
    m_lessonCount = count;
    m_lessonScore = score;
}

short translator::recordLength(short record) const {
    return voc(record).isPhrase() ? phrase(record).length() : voc(record).length();
}

// --- the rules' view of the units ---

short translator::auCode(short unit) const {
    // A unit outside the line reads as the end of the line, so a caller may look past either edge
    // without checking the index.
    if (unit < 0 || unit > m_auCount || !m_au) return kAuEndOfLine;
    return m_au[unit].code;
}

short translator::auLength(short unit) const {
    if (unit < 0 || unit > m_auCount || !m_au) return 0;
    return m_au[unit].length;
}

short translator::auFirstRecord(short unit) const {
    if (unit < 0 || unit >= m_auCount || !m_au) return 0;
    return m_au[unit].first;
}

std::uint8_t translator::auRunClass(short unit) const {
    if (unit < 0 || unit >= m_auCount || !m_au) return 0;
    return static_cast<std::uint8_t>(m_au[unit].runClass);
}

short translator::auReadingCount(short unit) const { return isSyllable(unit) ? m_au[unit].readings() : 0; }

std::uint16_t translator::auFixedChar(short unit) const {
    // Unlike textChar, this gives 0 for runs and for the end unit.
    if (!isSyllable(unit) || !m_fixed) return 0;
    const int pos = m_au[unit].pos;
    if (pos < 0 || pos + 2 > m_bufSize) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(m_fixed[pos]) |
                                      (static_cast<unsigned char>(m_fixed[pos + 1]) << 8));
}

std::uint8_t translator::defaultWeight() const {
    return static_cast<std::uint8_t>(base().recordDivisor() & 0xFF);
}

const gnRuleManager& translator::ruleTables() const { return base(); }

// --- user environment ---

bool translator::checkUserEnv(std::uint8_t code) const {
    return std::find(m_env, m_env + m_envCount, code) != m_env + m_envCount;
}

short translator::setUserEnv(std::uint8_t code) {
    // Tested before the limit, so setting a code again succeeds even when four are present.
    if (checkUserEnv(code)) return 0;
    if (m_envCount >= 4) return -1;
    m_env[m_envCount++] = code;
    return 0;
}

short translator::removeUserEnv(std::uint8_t code) {
    std::uint8_t* at = std::find(m_env, m_env + m_envCount, code);
    if (at == m_env + m_envCount) return -1;
    // Closing the gap keeps the codes in the first m_envCount places, the only ones searched:
    // removing 7 from 3, 7, 9 leaves 3, 9.
    std::copy(at + 1, m_env + m_envCount, at);
    --m_envCount;
    return 0;
}

bool translator::checkUserAncient(std::uint8_t env) const {
    // The argument env is the ancestor and the user's code the node below it, not the other way
    // round. With no environment set the answer is false.
    for (std::uint8_t i = 0; i < m_envCount; ++i)
        if (base().environment::branchTo(env, m_env[i])) return true;
    return false;
}

// --- look-up and linking ---

short translator::insert(short unit, const vocaIndexInfo* found, short n) {
    if (unit < 0 || unit >= m_auCount) return 0;
    // Records are pushed at the head, so going backwards keeps the look-up order: for A, B, C the
    // pushes are C, B, A and the list starts with A. With n = 0 nothing is linked and the result
    // is still 1.
    for (short i = static_cast<short>(n - 1); i >= 0; --i) {
        const vocaIndexInfo& f = found[i];
        ruleInfo tags[31];
        short made = 0;
        const short wanted = f.tagCount();
        if (wanted > 0 && f.tagSource < 0) {
            // Inline classes in the low two bytes; 0xFF stands for none.
            for (short k = 0; k < 2 && made < wanted; ++k) {
                // A source of -251 has the low bytes 0x05 and 0xFF, which gives one tag of class
                // 5.
                const std::uint8_t cls = static_cast<std::uint8_t>((f.tagSource >> (8 * k)) & 0xFF);
                if (cls == 0xFF) continue;
                ruleInfo& t = tags[made++];
                t = ruleInfo{};
                t.semClass = cls;
            }
        } else if (wanted > 0) {
            made = base().getCamnVirtual(tags, wanted, f.tagSource);
            // A negative result becomes no tags, and a larger one is cut to the number asked for.
            made = std::max<short>(0, std::min<short>(made, wanted));
        }
        const short record = newVoc(made);
        // Records linked in earlier passes stay in the list, so the caller has to prune before it
        // tries again.
        if (record == 0) return 0;
        vocaInfo& v = voc(record);
        v.flags = kRecValid;
        v.setTagCount(made);
        v.chosenTag = kNoChosenTag;
        v.ruleScore = 0;
        std::copy(f.chars, f.chars + kMaxWordLength, v.chars);
        v.baseA = f.baseA;
        v.baseB = f.baseB;
        v.wordByte = f.wordByte;
        for (short k = 0; k < made; ++k) {
            // Of the looked-up flags only kTagClusterClass survives; every tag starts valid and
            // with score 0.
            tags[k].tagFlags = static_cast<std::uint8_t>((tags[k].tagFlags & kTagClusterClass) | kTagValid);
            tags[k].score = 0;
            writeTag(record, k, tags[k]);
        }
        v.next = m_au[unit].first;
        m_au[unit].first = record;
    }
    return 1;
}

short translator::getChrLink(short unit) {
    if (!isSyllable(unit)) return 0;
    const std::int16_t* readings = auPcodeBuf(unit);
    if (!readings) return 0;
    const short n = base().getChrIndices(s_found, kLookupRoom, readings, m_au[unit].readings(), m_sourceWord);
    if (!insert(unit, s_found, n)) return 0;
    // A syllable the table lists without characters still gets a place in the line.
    return n > 0 ? static_cast<short>(s_found[0].chars[0].big5) : static_cast<short>(kBig5Space);
}

short translator::getVocLink(short unit, short length) {
    // The readings are copied: linking may move the semantic store that holds them.
    std::int16_t codes[kMaxWordLength][15];
    pcodeArray readings[kMaxWordLength];
    short collected = 0;
    for (short k = 0; k < kMaxWordLength; ++k) {
        const short u = static_cast<short>(unit + k);
        if (!isSyllable(u)) break;
        const short code = auPcode(u, 0);
        // A syllable index outside the table ends the word just as a run does.
        if (code < 0 || code >= base().count()) break;
        const std::int16_t* from = auPcodeBuf(u);
        const short n = std::max<short>(1, std::min<short>(m_au[u].readings(), 15));
        std::copy(from, from + n, codes[collected]);
        readings[collected] = pcodeArray{codes[collected], n};
        ++collected;
    }
    // Each length is a query of its own that reuses s_found, which insert has copied from by then.
    // Longer words are pushed later and so stand before shorter ones. When fewer units than length
    // were collected, nothing is linked and the result is 1.
    for (short l = std::max<short>(length, 1); l <= collected; ++l) {
        const short n = base().getVocIndices(s_found, kLookupRoom, readings, l, m_sourceWord);
        if (!insert(unit, s_found, n)) return 0;
    }
    return 1;
}

short translator::getAuLink(short unit) {
    if (unit < 0 || unit >= m_auCount) return 0;
    if (!isSyllable(unit)) return 1;
    // Characters are linked first, so the words pushed afterwards precede them in the list.
    const short c = getChrLink(unit);
    if (c == 0 || !getVocLink(unit, 2)) return 0;
    markUpdate(unit);
    return c;
}

short translator::getAdjacentLink(short unit) {
    short lowest = unit;
    for (short d = 1; d <= 3; ++d) {
        const short u = static_cast<short>(unit - d);
        if (u < 0 || !isSyllable(u) || isBreakAu(u)) break;
        // d + 1 is the shortest length that reaches the unit. For unit 10, unit 9 gives words of 2
        // to 4, unit 8 of 3 to 4 and unit 7 of 4; shorter words from there were not affected by
        // the change.
        if (!getVocLink(u, static_cast<short>(d + 1))) return 0;
        lowest = u;
    }
    // The range must reach back to the earliest unit that got new words, not just to the changed
    // one.
    markUpdate(lowest);
    markUpdate(unit);
    return 1;
}

short translator::getRelatedLink(short unit) {
    if (unit < 0 || unit >= m_auCount) return 0;
    if (!isSyllable(unit)) {
        markUpdate(unit);
        return 0;
    }
    for (;;) {
        const short c = getAuLink(unit);
        if (c != 0 && getAdjacentLink(unit)) {
            setTextChar(unit, static_cast<std::uint16_t>(c));
            return c;
        }
        // The store is full: commit the oldest word and try again with what it freed.
        const short removed = delOneVocaFromHead();
        // Zero or less means nothing was left to commit; when unit is below removed, the unit
        // itself went with the committed word.
        if (removed <= 0 || unit < removed) return 0;
        // The units behind the removed ones move down: after 2 are removed, unit 6 is unit 4.
        unit = static_cast<short>(unit - removed);
        // The failed attempt may have linked part of the candidates; without this the next pass
        // would link them twice.
        pruneRelatedLink(unit);
    }
}

void translator::pruneAuLink(short unit, short minLength) {
    if (unit < 0 || unit >= m_auCount) return;
    // The head itself may be dropped, so the list start is replaced by the returned one.
    m_au[unit].first = pruneSamePhonLink(m_au[unit].first, minLength);
}

void translator::pruneAdjacentLink(short unit) {
    for (short d = 1; d <= 3; ++d) {
        const short u = static_cast<short>(unit - d);
        if (u < 0 || isBreakAu(u)) break;
        // Uses the same minimum lengths as getAdjacentLink, so words that end before the unit
        // stay. A run does not stop this loop, because isBreakAu is true only for syllables.
        pruneAuLink(u, static_cast<short>(d + 1));
    }
}

void translator::pruneRelatedLink(short unit) {
    // Every word has at least one syllable, so a minimum of 1 covers the unit's whole list, single
    // characters included.
    pruneAuLink(unit, 1);
    pruneAdjacentLink(unit);
}
