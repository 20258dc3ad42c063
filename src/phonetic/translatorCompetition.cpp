// The translator's word competition: closures of overlapping words, the winner by span layout, nailing, name marking.
#include <algorithm>

#include "phonetic/superBase.h"
#include "phonetic/translator.h"

namespace {

short sEnd(const competingVoc& c) { return static_cast<short>(c.start + c.length); }
bool sameSpan(const competingVoc& a, const competingVoc& b) { return a.start == b.start && a.length == b.length; }

// Scores are 16-bit and compared signed.
short valueAB(const competingVoc& c) { return static_cast<short>(4 * c.length + c.scoreA + c.scoreB); }
// Score leads and length breaks ties, the reverse of valueAB: length 2 and score 10 give 42 here,
// and one more syllable is worth just 1.
short valueA(const competingVoc& c) { return static_cast<short>(4 * c.scoreA + c.length); }
short valueB(const competingVoc& c) { return static_cast<short>(4 * c.scoreB + c.length); }

// The first entry of the span's group with the strictly greatest value; the group's first entry
// stands until one beats max(its value, 0).
template <typename Value>
short groupWinner(const competingVoc* entries, short n, short firstOfGroup, Value value) {
    short winner = firstOfGroup;
    short best = std::max<short>(value(entries[firstOfGroup]), 0);
    for (short i = static_cast<short>(firstOfGroup + 1); i < n; ++i) {
        if (!sameSpan(entries[i], entries[firstOfGroup])) continue;
        const short v = value(entries[i]);
        if (v > best) {
            best = v;
            winner = i;
        }
    }
    return winner;
}

constexpr char kNameMarkOpen = '[';
constexpr char kNameMarkClose = ']';
constexpr char kSurnameMark = 1;
constexpr char kGivenNameMark = 2;
// Big5 人 and 名.
constexpr unsigned char kPerson[2] = {0xA4, 0x48};
constexpr unsigned char kName[2] = {0xA6, 0x57};

}  // namespace

// Picks the valid tag with the greatest score, the first on a tie, and stores it in the record. A
// record without tags passes with score 0; one whose tags were all ruled out becomes invalid and
// returns false.
bool translator::chooseTag(short record, short& tagScore) {
    vocaInfo& v = voc(record);
    tagScore = 0;
    const short tags = v.tagCount();
    if (tags == 0) {
        v.chosenTag = kNoChosenTag;
        return true;
    }
    short chosen = -1;
    short best = 0;
    for (short t = 0; t < tags; ++t) {
        const ruleInfo tag = readTag(record, t);
        if (!tag.isValid()) continue;
        const short score = tag.execScore();
        if (chosen < 0 || score > best) {
            chosen = t;
            best = score;
        }
    }
    if (chosen < 0) {
        v.setValid(false);
        v.chosenTag = kNoChosenTag;
        return false;
    }
    v.chosenTag = static_cast<std::uint8_t>(chosen);
    tagScore = best;
    return true;
}

// Collects words that overlap in a chain, from the first one found at or after the cursor. Words
// over units 0-1 and 1-2 form one closure, and a word starting at unit 3 is left for the next
// call. Entries come out in order of start, which pickWinner relies on.
short translator::getVocClosure(short minLength, short maxLength, competingVoc* entries) {
    short n = 0;
    short furthest = m_concludeCursor;
    for (short u = m_concludeCursor; u < m_updEnd && u < m_auCount; ++u) {
        if (!isSyllable(u)) continue;
        if (n > 0 && u >= furthest) break;
        short steps = freshIndex();
        for (short r = m_au[u].first; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
            if (voc(r).isPhrase() || !voc(r).isValid()) continue;
            const short l = voc(r).length();
            if (l < minLength || l > maxLength) continue;
            short tagScore = 0;
            if (!chooseTag(r, tagScore)) continue;
            const short s = static_cast<short>(tagScore + voc(r).execScore());
            competingVoc& c = entries[n++];
            c.start = static_cast<std::uint8_t>(u);
            c.length = static_cast<std::uint8_t>(l);
            c.scoreA = static_cast<short>(voc(r).baseA + s);
            // A single character gets its points in scoreA alone. With bases 6 and 4 and 5 points,
            // one syllable yields 11 and 4, a longer word 11 and 9.
            c.scoreB = static_cast<short>(voc(r).baseB + (l >= 2 ? s : 0));
            c.record = r;
            furthest = std::max<short>(furthest, static_cast<short>(u + l));
            if (n == kMaxCompetingVocs) return n;
        }
    }
    return n;
}

// Decides by how the first three distinct spans lie to each other; entries of further spans take
// no part. With one span the combined value decides, otherwise the first span is judged by scoreA
// and later ones by scoreB.
short translator::pickWinner(const competingVoc* entries, short n) {
    if (n <= 1) return 0;
    // Groups by span, in the order their spans first appear.
    short group[3] = {0, -1, -1};
    short spans = 1;
    for (short i = 1; i < n; ++i) {
        bool known = false;
        for (short g = 0; g < spans && g < 3; ++g) known = known || sameSpan(entries[i], entries[group[g]]);
        if (known) continue;
        if (spans < 3) group[spans] = i;
        ++spans;
    }
    if (spans == 1) return groupWinner(entries, n, 0, valueAB);

    const short w1 = groupWinner(entries, n, group[0], valueA);
    const short w2 = groupWinner(entries, n, group[1], valueB);
    const competingVoc& g1 = entries[group[0]];
    const competingVoc& g2 = entries[group[1]];
    if (spans == 2) {
        // From the same start the longer word wins whatever the scores.
        if (g1.start == g2.start) return g2.length > g1.length ? w2 : w1;
        // The words overlap on just the last syllable of the first. Over units 0-1 and 1-2, the
        // second wins if its scoreB exceeds the first's scoreA, as with 9 against 7; a tie keeps
        // the first.
        if (g2.start == sEnd(g1) - 1 && sEnd(g2) != sEnd(g1)) return entries[w2].scoreB > entries[w1].scoreA ? w2 : w1;
        return w1;
    }

    const short w3 = groupWinner(entries, n, group[2], valueB);
    short x = w1, y = w2;
    // When both start together, X is made the shorter, so that Y is the longer alternative below.
    if (g1.start == g2.start && g2.length < g1.length) std::swap(x, y);
    const short z = w3;
    const competingVoc& X = entries[x];
    const competingVoc& Y = entries[y];
    const competingVoc& Z = entries[z];
    if (sEnd(X) > Z.start) {
        const short xLast = static_cast<short>(sEnd(X) - 1);
        // Y and Z both start on the last syllable of X. A Z longer than Y wins outright; otherwise
        // X stands unless one of them beats its valueB, and then the longer Y is taken.
        if (Y.start == xLast && Z.start == xLast) {
            const short vX = valueB(X), vY = valueB(Y), vZ = valueB(Z);
            short m = x;
            short best = vX;
            if (vY > best) {
                m = y;
                best = vY;
            }
            if (vZ > best) m = z;
            if (Y.length < Z.length) return z;
            if (m == x) return x;
            if (Y.length > Z.length) return y;
            return m;
        }
        if (Z.start != X.start) return Y.start == X.start ? y : x;
        // Starts do not decrease along the list, so Y starts here together with X and Z. X is
        // shorter than Y and need not be compared.
        return Y.length < Z.length ? z : y;
    }
    short provisional = x;
    if (Y.start == X.start) {
        // From here on X leaves room for Z, so X is favoured by a margin: with X at 5, Y needs 8
        // to displace it.
        if (!(X.scoreB + 3 > Y.scoreB)) provisional = y;
    } else if (Y.start == sEnd(X) - 1) {
        if (!(X.scoreA + 3 > Y.scoreB)) provisional = y;
    }
    if (Z.start == sEnd(Y) - 1) return Z.scoreB + 3 > Y.scoreA ? x : y;
    // Z reaches exactly as far as Y. X is chosen even if Y's scoreA leads Z's by 2; Z can then
    // compete in the next closure, which starts behind X.
    if (sEnd(Z) == sEnd(Y)) return Z.scoreA + 3 > Y.scoreA ? x : y;
    return provisional;
}

// Nails one winner per closure and moves the cursor behind it. Words that start before the winner
// are not looked at again, so the loop runs left to right and ends.
void translator::concludeOfLength(short minLength, short maxLength) {
    competingVoc entries[kMaxCompetingVocs];
    m_concludeCursor = m_updStart;
    for (;;) {
        const short n = getVocClosure(minLength, maxLength, entries);
        if (n == 0) return;
        const competingVoc& w = entries[pickWinner(entries, n)];
        nailVoc(w.start, w.record);
        m_concludeCursor = static_cast<short>(w.start + w.length);
    }
}

learnRecord translator::lessonOfRecord(short unit, short record, short score) const {
    const vocaInfo& v = voc(record);
    const short n = std::min<short>(v.length(), kMaxWordLength);
    learnRecord r{};
    pcodeArray readings[kMaxWordLength];
    for (short i = 0; i < n; ++i) {
        const short u = static_cast<short>(unit + i);
        readings[i] = pcodeArray{auPcodeBuf(u), auReadingCount(u)};
        const pcodeArray& a = readings[i];
        // The record stores an index into the unit's readings; an index out of range gives code 0.
        r.codes[i] = static_cast<std::uint16_t>(a.codes && v.chars[i].reading < a.count ? a.codes[v.chars[i].reading] : 0);
        r.chars[i] = v.chars[i].big5;
    }
    r.score = static_cast<std::int8_t>(score);
    r.flags = static_cast<std::uint8_t>(n);
    return r;
}

short translator::teach(learnRecord* lessons, short n) {
    if (n <= 0) return 0;
    return base().learn(lessons, n);
}

// Makes a word the shown one: invalidates the words it overlaps, writes its characters, readings
// and marks, and collects lessons when learning is on. Phrases stay valid.
void translator::nailVoc(short start, short record) {
    const short l = voc(record).length();
    // A word the same text showed before the line was rebuilt was learned from then.
    const bool learning = (m_sourceWord & kSourceLearned) != 0 && start + l > m_settledUnits;
    m_au[start].length = l;

    learnRecord lessons[5];
    short lessonCount = 0;
    // A word of up to four syllables that starts three units earlier can still reach start: from
    // unit 2 it covers unit 5.
    for (short u = std::max<short>(static_cast<short>(start - 3), m_updStart); u < start + l && u < m_auCount; ++u) {
        if (!isSyllable(u)) continue;
        short steps = freshIndex();
        for (short r = m_au[u].first; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
            vocaInfo& v = voc(r);
            if (r == record || v.isPhrase() || !v.isValid()) continue;
            if (u < start && u + v.length() <= start) continue;
            v.setValid(false);
            // A losing word whose source is kWordSourceRules gets one lesson of -1 and a mark that
            // prevents a second. At most four are taken, leaving the fifth slot for the winner,
            // which gets +1 if an earlier loss marked it.
            if (learning && lessonCount < 4 && v.source() == kWordSourceRules && !(v.wordByte & kWordLearningMark)) {
                lessons[lessonCount++] = lessonOfRecord(u, r, -1);
                v.wordByte |= kWordLearningMark;
            }
        }
    }

    vocaInfo& w = voc(record);
    for (short i = 0; i < l; ++i) {
        const short u = static_cast<short>(start + i);
        setTextChar(u, w.chars[i].big5);
        m_au[u].setChosenReading(w.chars[i].reading);
    }
    if (learning && w.source() == kWordSourceRules && (w.wordByte & kWordLearningMark)) {
        lessons[lessonCount++] = lessonOfRecord(start, record, 1);
        w.wordByte = static_cast<std::uint8_t>(w.wordByte & ~kWordLearningMark);
    }

    // Marks: a surname or given-name class marks the name characters, anything else the word's brackets.
    char mark = 0;
    m_au[start].semantic = 0;
    if (w.chosenTag != kNoChosenTag && w.chosenTag < w.tagCount()) {
        const std::uint8_t cls = readTag(record, w.chosenTag).semClass;
        m_au[start].semantic = cls;
        if (base().semnTable::branchTo(base().specialClass(7), cls))
            mark = kSurnameMark;
        else if (base().semnTable::branchTo(base().specialClass(8), cls))
            mark = kGivenNameMark;
    }
    const int pos = m_au[start].pos;
    if (m_attr && pos >= 0 && pos + 2 * l <= m_bufSize) {
        char* a = m_attr + pos;
        if (mark != 0) {
            std::fill(a, a + 2 * l, mark);
        } else if (l == 1) {
            a[0] = a[1] = ' ';
        } else {
            // Two syllables give [--], three give [----]. multiCharacterWord relies on the '-' in
            // the second byte.
            std::fill(a, a + 2 * l, '-');
            a[0] = '[';
            a[2 * l - 1] = ']';
        }
    }
    teach(lessons, lessonCount);
}

// State 1 is an open surname, 2 and 3 a surname with one or two given-name characters. With a
// surname at 0 and given names at 1 and 2, unit 3 closes the span. A surname without a given name
// is blanked.
void translator::markName() {
    if (!m_attr) return;
    const short first = std::max<short>(m_updStart, 0);
    const short last = std::min(m_updEnd, m_auCount);
    auto attr = [this](short u) -> char {
        const int pos = m_au[u].pos;
        return pos >= 0 && pos < m_bufSize ? m_attr[pos] : 0;
    };
    auto blank = [this](short from, short to) {
        for (int p = m_au[from].pos; p < m_au[to].pos && p < m_bufSize; ++p) m_attr[p] = ' ';
    };
    auto nameAble = [&](short u) {
        if (!isSyllable(u)) return false;
        const char a = attr(u);
        return (a == kGivenNameMark && u != last) || (auFixedChar(u) != 0 && a == ' ');
    };
    // Three units give [人名], six bytes. Two units leave four bytes, so 名, written last, replaces
    // 人. The end is read from m_au[to], so the entry behind the last unit must hold the end
    // position.
    auto markSpan = [this](short from, short to) {
        const int begin = m_au[from].pos, end = m_au[to].pos;
        if (end - begin < 4 || end > m_bufSize) return;
        char* a = m_attr + begin;
        const int len = end - begin;
        std::fill(a, a + len, ' ');
        a[0] = kNameMarkOpen;
        a[1] = static_cast<char>(kPerson[0]);
        a[2] = static_cast<char>(kPerson[1]);
        a[len - 3] = static_cast<char>(kName[0]);
        a[len - 2] = static_cast<char>(kName[1]);
        a[len - 1] = kNameMarkClose;
        m_au[from].setNameLength(static_cast<short>(to - from));
    };
    int state = 0;
    short nameStart = 0;
    // The unit that ends one name is examined afresh, as it can be the surname of the next.
    auto fresh = [&](short u) {
        state = 0;
        if (!isSyllable(u)) return;
        const char a = attr(u);
        if (a == kSurnameMark) {
            nameStart = u;
            state = 1;
        } else if (a == kGivenNameMark && u != last) {
            blank(u, static_cast<short>(u + 1));
        }
    };
    for (short u = first; u <= last; ++u) {
        switch (state) {
            case 0:
                fresh(u);
                break;
            case 1:
                if (nameAble(u)) {
                    state = 2;
                } else if (isSyllable(u) && attr(u) == kSurnameMark) {
                    // A further surname keeps the name open.
                } else {
                    blank(nameStart, u);
                    fresh(u);
                }
                break;
            case 2:
                if (nameAble(u)) {
                    state = 3;
                } else {
                    markSpan(nameStart, u);
                    fresh(u);
                }
                break;
            default:
                markSpan(nameStart, u);
                fresh(u);
                break;
        }
    }
    // A name still open at the line's end is closed there.
    const short after = static_cast<short>(last + 1);
    if (after <= m_auCount) {
        if (state == 1)
            blank(nameStart, after);
        else if (state >= 2)
            markSpan(nameStart, after);
    }
}
