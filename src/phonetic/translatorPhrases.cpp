// The translator's phrases: building them from matched rules, monopoly phrases, and the competition of phrase chains.
#include <algorithm>

#include "phonetic/superBase.h"
#include "phonetic/translator.h"

// Shared stack of competition lists: a nesting level uses the entries from its depth on. The other
// statics describe the list in work and are overwritten by nested levels.
competingPhrase translator::s_ovrlap[kMaxCompetingPhrases];
competingPhrase* translator::s_phrOvrlap = nullptr;
short translator::s_phrOvrlapN = 0;
short translator::s_phrChamp[kMaxCompetingPhrases];
short translator::s_phrChampN = 0;
short translator::s_champScore = 0;
short translator::s_curInd[kMaxCompetingPhrases];

namespace {

// True when [from, to) lies inside one part of the phrase that starts at start.
bool insideOnePart(const phraseInfo& ph, short start, short from, short to) {
    // With start 2 and partEnds 0, 2, 5 the parts are units 2-3 and 4-6: a span over 4-5 lies
    // inside one, a span over 3-4 crosses.
    for (short k = 1; k <= ph.partCount && k < kMaxPhraseEnds; ++k)
        if (start + ph.partEnds[k - 1] <= from && to <= start + ph.partEnds[k]) return true;
    return false;
}

// A phrase tag has no cluster of its own, as its rules are expanded from the phrase's kind. With
// no cluster class set, runRule does not drop it for zero points.
ruleInfo phraseTag(std::uint8_t semClass) {
    ruleInfo t;
    t.semClass = semClass;
    t.ruleOffset = -1;
    t.tagFlags = kTagValid;
    return t;
}

}  // namespace

// Adds a phrase, or a tag to an equal one already there. stops holds n + 1 unit positions. Returns
// 0 if nothing was added, 1 for a new tag, 2 or 3 for a new phrase without or with a tag, plus 4
// if it conflicts with a registered phrase.
short translator::newPhraseNode(std::uint8_t kind, std::uint8_t semClass, short level, short monopoly,
                                const short* stops, short n) {
    if (n < 1 || !stops) return 0;
    const short start = stops[0];
    if (start < 0 || start >= m_auCount) return 0;
    phraseInfo probe{};
    probe.kind = kind;
    short ends = 1;
    for (short i = 1; i <= n && ends < kMaxPhraseEnds; ++i) {
        const int offset = stops[i] - start;
        // Drops stops that do not advance, pass the line's end or exceed a byte. Stops 3, 5, 5, 8
        // give partEnds 0, 2, 5 and two parts.
        if (offset <= probe.partEnds[ends - 1] || start + offset > m_auCount || offset > 255) continue;
        probe.partEnds[ends++] = static_cast<std::uint8_t>(offset);
    }
    if (ends < 2) return 0;
    probe.partCount = static_cast<std::uint8_t>(ends - 1);

    short steps = freshIndex();
    for (short r = m_au[start].first; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
        if (!voc(r).isPhrase() || !(phrase(r) == probe)) continue;
        if (kind == 0) return 0;
        phraseInfo& ph = phrase(r);
        ph.monopoly = static_cast<std::uint8_t>(std::max<short>(ph.monopoly, level));
        if (monopoly) {
            // An equal phrase may already be in the cut list; registering it again would add a
            // second entry.
            bool registered = false;
            for (short i = 0; i < m_cutCount && !registered; ++i) registered = m_cuts[i].record == r;
            if (!registered) registerMonopolyPhrase(start, r);
        }
        if (semClass == 0) return 0;
        const short tags = phrase(r).tagCount();
        // A class already covered by a tag adds nothing. Returning without raising
        // m_newPhraseCount is what lets generateAllPhrases come to an end.
        for (short t = 0; t < tags; ++t)
            if (base().semnTable::branchTo(readTag(r, t).semClass, semClass)) return 0;
        if (tags >= 31) return 0;
        const short offset =
            blockRealloc(phrase(r).tagOffset, static_cast<short>(tags * kTagEntries), static_cast<short>((tags + 1) * kTagEntries));
        if (offset == 0) {
            noteStoreOverflow();
            return 0;
        }
        voc(r).tagOffset = offset;
        voc(r).setTagCount(static_cast<short>(tags + 1));
        writeTag(r, tags, phraseTag(semClass));
        ++m_newPhraseCount;
        return 1;
    }

    const short record = newVoc(semClass != 0 ? 1 : 0);
    if (record == 0) {
        noteStoreOverflow();
        return 0;
    }
    {
        phraseInfo& ph = phrase(record);
        // Assigning probe overwrites the whole record, so the tag block that newVoc set up is
        // saved and put back.
        const short tagOffset = ph.tagOffset;
        const short tags = ph.tagCount();
        ph = probe;
        ph.tagOffset = tagOffset;
        ph.flags = static_cast<std::uint16_t>(kRecTypePhrase | kRecValid);
        voc(record).setTagCount(tags);
        ph.chosenTag = kNoChosenTag;
        ph.ruleScore = 0;
        ph.monopoly = static_cast<std::uint8_t>(std::max<short>(level, 0));
        ph.next = m_au[start].first;
        m_au[start].first = record;
    }
    ++m_newPhraseCount;
    short result = 2;
    if (semClass != 0) {
        writeTag(record, 0, phraseTag(semClass));
        result = 3;
    }
    if (kind == 0) {
        // A segmentation mark: it only cuts the words that cross its stops.
        nailPhrase(start, record, m_updStart);
        // The mark stays in the chain though invalid: the search above ignores validity, so it
        // finds the mark in the next round and returns 0.
        voc(record).setValid(false);
        return result;
    }
    const short end = static_cast<short>(start + probe.partEnds[probe.partCount]);
    // Tests the new phrase against the registered ones it overlaps. One must lie inside a single
    // part of the other: against parts 2-3 and 4-5, a phrase over 4-5 fits and one over 3-4 is
    // invalidated.
    for (short i = 0; i < m_cutCount; ++i) {
        const short ms = m_cuts[i].start;
        const short mr = m_cuts[i].record;
        const phraseInfo& m = phrase(mr);
        const short me = static_cast<short>(ms + m.length());
        if (!(start < me && ms < end)) continue;
        bool fits = true;
        bool last = false;
        if (ms <= start && end <= me) {
            fits = insideOnePart(m, ms, start, end);
            last = true;
        } else if (start <= ms && me <= end) {
            fits = insideOnePart(phrase(record), start, ms, me);
        } else {
            fits = false;
        }
        if (!fits) {
            voc(record).setValid(false);
            result = static_cast<short>(result | 4);
            break;
        }
        if (last) break;
    }
    if (monopoly && voc(record).isValid()) registerMonopolyPhrase(start, record);
    return result;
}

// Nails at once, so conflicting records are out before later rules run, then remembers the phrase
// for the test in newPhraseNode. If the list cannot grow, -1 is returned and the nailing stands.
short translator::registerMonopolyPhrase(short start, short record) {
    nailPhrase(start, record, m_updStart);
    if (m_cutCount >= m_cutCapacity) {
        incrementAuCut();
        if (m_cutCount >= m_cutCapacity || !m_cuts) return -1;
    }
    m_cuts[m_cutCount].start = static_cast<std::uint8_t>(start);
    m_cuts[m_cutCount].record = record;
    ++m_cutCount;
    return 0;
}

// Invalidates the words and phrases that cross the parts of this phrase, looking from unit from
// onwards. Records of a single unit inside it are spared.
void translator::nailPhrase(short start, short record, short from) {
    const phraseInfo fixed = phrase(record);
    const short end = static_cast<short>(start + fixed.length());
    for (short u = std::max<short>(from, 0); u < end && u < m_auCount; ++u) {
        if (!isSyllable(u)) continue;
        short steps = freshIndex();
        for (short r = m_au[u].first; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
            if (r == record || !voc(r).isValid()) continue;
            const short length = recordLength(r);
            const short rEnd = static_cast<short>(u + length);
            if (u < start ? rEnd <= start : length < 2) continue;
            bool invalid = false;
            if (u > start || rEnd < end) {
                // It crosses a boundary when it starts before the part that holds its last unit.
                const short lastUnit = static_cast<short>(rEnd - 1);
                invalid = true;
                // With parts 0-1 and 2-3, a word over 1-2 ends in the second part but starts
                // before it and goes; one over 2-3 stays. A record that starts inside and runs
                // past the phrase ends in no part and goes too.
                for (short k = 1; k <= fixed.partCount && k < kMaxPhraseEnds; ++k) {
                    const short partStart = static_cast<short>(start + fixed.partEnds[k - 1]);
                    const short partEnd = static_cast<short>(start + fixed.partEnds[k]);
                    if (partStart <= lastUnit && lastUnit < partEnd) {
                        invalid = u < partStart;
                        break;
                    }
                }
            } else if (!voc(r).isPhrase()) {
                invalid = true;
            } else {
                const phraseInfo& other = phrase(r);
                // A phrase around this one survives unless one of its inner boundaries falls
                // inside: a boundary at 3 conflicts with a phrase over units 2-4.
                for (short k = 1; k < other.partCount && k < kMaxPhraseEnds && !invalid; ++k) {
                    const short boundary = static_cast<short>(u + other.partEnds[k]);
                    invalid = start < boundary && boundary < end;
                }
            }
            if (invalid) voc(r).setValid(false);
        }
    }
}

// Collects overlapping phrases within the range, keeping the outermost: a phrase inside another is
// dropped, while rivals with the same span both stay.
short translator::getPhraseClosure(competingPhrase* list, short from, short to, short capacity) {
    if (capacity <= 0) return 0;
    short n = 0;
    short furthest = from;
    for (short u = std::max<short>(from, 0); u < to && u < m_auCount; ++u) {
        if (n > 0 && isSyllable(u) && u >= furthest) break;
        short steps = freshIndex();
        for (short r = m_au[u].first; r > 0 && r < freshIndex() && steps-- > 0; r = voc(r).next) {
            if (!voc(r).isPhrase() || !voc(r).isValid()) continue;
            const short length = phrase(r).length();
            const short end = static_cast<short>(u + length);
            if (end > to) continue;
            // A one-part phrase over the whole range would hand the same range to the next level
            // again, down to the depth limit.
            if (end == to && u == from && phrase(r).partCount == 1) continue;
            bool inside = false;
            for (short j = static_cast<short>(n - 1); j >= 0 && !inside; --j) {
                const short es = list[j].start;
                const short ee = static_cast<short>(es + list[j].length);
                if ((u == es && end < ee) || (u > es && end <= ee)) {
                    inside = true;
                } else if ((u < es && end >= ee) || (u == es && end > ee)) {
                    std::copy(list + j + 1, list + n, list + j);
                    --n;
                }
            }
            if (inside) continue;
            short tagScore = 0;
            if (!chooseTag(r, tagScore)) continue;
            competingPhrase& c = list[n++];
            c.start = static_cast<std::uint8_t>(u);
            c.length = static_cast<std::uint8_t>(length);
            c.score = static_cast<short>(tagScore + phrase(r).execScore());
            c.record = r;
            furthest = std::max(furthest, end);
            if (n == capacity) return n;
        }
    }
    return n;
}

void translator::travelPhraseComb(short depth, short score, short first) {
    // Chains are walked depth first in list order and the first chain of strictly greatest score
    // wins. The best continuation from each entry is worked out once, from the back, which picks
    // that same chain without walking every chain.
    const short n = s_phrOvrlapN;
    if (depth < 0 || depth >= kMaxCompetingPhrases) return;
    if (first >= n) {
        if (score > s_champScore) {
            s_champScore = score;
            std::copy(s_curInd, s_curInd + depth, s_phrChamp);
            s_phrChampN = depth;
        }
        return;
    }
    int best[kMaxCompetingPhrases];     // best chain score from entry f on
    short pick[kMaxCompetingPhrases];   // entry that chain takes first
    short after[kMaxCompetingPhrases];  // where the chain goes on after entry i
    for (short i = static_cast<short>(n - 1); i >= first; --i) {
        const competingPhrase& e = s_phrOvrlap[i];
        short j = static_cast<short>(i + 1);
        while (j < n && s_phrOvrlap[j].start < e.start + e.length) ++j;
        after[i] = j;
        // Length counts as points. Take entries over units 0-2, 2-4 and 3-5 with scores 2, 3 and
        // 1: the last is worth 4, the second 6, and the first 5 + 4 = 9 with the last as its
        // continuation.
        const int term = e.score + e.length + (j < n ? best[j] : 0);
        // On a tie the entry nearer the front wins, which keeps the first chain in list order.
        if (i == n - 1 || term >= best[i + 1]) {
            best[i] = term;
            pick[i] = i;
        } else {
            best[i] = best[i + 1];
            pick[i] = pick[i + 1];
        }
    }
    const int total = score + best[first];
    if (total <= s_champScore) return;
    short d = depth;
    for (short f = first; f < n && d < kMaxCompetingPhrases; ++d) {
        const short i = pick[f];
        s_curInd[d] = i;
        f = after[i];
    }
    s_champScore = static_cast<short>(total);
    std::copy(s_curInd, s_curInd + d, s_phrChamp);
    s_phrChampN = d;
}

// Repeatedly picks the best chain of phrases between from and to, settles its phrases and their
// parts, and looks again behind its last phrase.
void translator::concludePhraseUnits(short from, short to, short nailAll, short depth) {
    if (depth < 0 || depth >= kMaxCompetingPhrases) return;
    competingPhrase* list = s_ovrlap + depth;
    const short capacity = static_cast<short>(kMaxCompetingPhrases - depth);
    short n = getPhraseClosure(list, from, to, capacity);
    while (n > 0) {
        s_phrOvrlap = list;
        s_phrOvrlapN = n;
        s_champScore = 0;
        s_phrChampN = 0;
        travelPhraseComb(0, 0, 0);
        if (s_champScore <= 0 || s_phrChampN == 0) return;
        // The chain goes to the front: nested levels use the entries after it.
        const short chain = s_phrChampN;
        // Chain indices ascend, so an entry is read before its place is overwritten. The chain
        // must be copied out before nesting, as nested levels reuse s_phrChamp.
        for (short j = 0; j < chain; ++j) list[j] = list[s_phrChamp[j]];
        for (short j = 0; j < chain; ++j) {
            const competingPhrase c = list[j];
            nailPhraseAndSubphrases(c.start, c.record, from, nailAll, static_cast<short>(depth + chain));
            from = static_cast<short>(c.start + c.length);
        }
        n = getPhraseClosure(list, from, to, capacity);
    }
}

// A phrase with a monopoly level or rule points is nailed, and the subphrases chosen in its parts
// are nailed with it, even without points of their own. An unnailed phrase leaves that decision to
// its subphrases.
void translator::nailPhraseAndSubphrases(short start, short record, short from, short nailAll, short depth) {
    const phraseInfo ph = phrase(record);
    const bool nail = ph.monopoly > 0 || ph.ruleScore > 0 || nailAll;
    if (nail) nailPhrase(start, record, from);
    for (short k = 1; k <= ph.partCount && k < kMaxPhraseEnds; ++k)
        concludePhraseUnits(static_cast<short>(start + ph.partEnds[k - 1]), static_cast<short>(start + ph.partEnds[k]),
                            nail ? 1 : 0, depth);
}
