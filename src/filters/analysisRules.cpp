// Running the rule clusters of candidate words: sections, pattern sets matched outward from the
// word, units voting for words and senses.
#include "filters/analysisIntegrator.h"

#include "filters/RuleRecords.h"
#include "filters/S2PCode.h"
#include "filters/WNDbase4s2p.h"
#include "phonetic/EngineBytes.h"
#include "phonetic/PhoneticCode.h"

#include <cstring>

namespace S2P {

namespace {

// When the array is full, vote() returns false and the unit asking for the vote counts as not
// matched, so reaching this limit can make a section fail.
constexpr int kMaxVotes = 64;
constexpr int kMaxVariables = 16;
constexpr std::uint16_t kFirstSymbol = 0x40A1;  // "　", A1 40: unit characters count from it

// The kind decides what a vote's index refers to: a word of the store, a sense cell of the store,
// or an entry of m_var. A break vote refers to nothing and carries index 0 and score 0.
enum VoteKind { WordVote = 1, SenseVote = 2, VariableVote = 3, BreakVote = 4 };

struct Vote {
    int kind;
    int index;
    int score;
};

// A variable unit that matched: the names of its characters, where it stands, and the readings of
// the word it matched.
struct Variable {
    std::uint8_t names[5] = {};
    short position = 0;
    short length = 0;
    std::uint8_t semantic = 0;
    int score = 0;
    bool noNewWord = false;
    std::uint16_t readings[4] = {};
};

// Where the votes and variables of an attempt begin, to take them back.
struct Mark {
    // Both arrays only grow at their end while sets are matched, so two counts are enough to
    // restore an earlier state.
    int votes;
    int vars;
};

// Where the names of a shorter variable occur in a longer one's; -1 when they do not.
int namesInside(const Variable& shorter, const Variable& longer) {
    // A shorter variable that is in fact longer never enters the loop and gives -1. Names 1,2
    // inside 7,1,2 give 1, which the caller also uses as the offset into the longer variable's
    // readings.
    for (int at = 0; at + shorter.length <= longer.length; ++at)
        if (std::memcmp(longer.names + at, shorter.names, static_cast<std::size_t>(shorter.length)) == 0) return at;
    return -1;
}

// An ordinary pattern set as normalised.
struct PatternSet {
    const std::uint8_t* units = nullptr;
    std::size_t avail = 0;
    bool optional = false;
    bool gap = false;
    int distance = 0;
    int positive = 0;
    int exclusions = 0;
    std::size_t size = 0;
};

// The first word packs the header: bit 0 rejects the set, bit 1 is optional, bit 2 is gap, bits 3
// to 6 are the distance and the bits from 7 up the number of positive units. A word of 0x0094
// gives one positive unit, distance 2, a gap and not optional. Byte 2 counts the exclusions, whose
// units come first from byte 4 on.
bool parseSet(const std::uint8_t* p, std::size_t avail, PatternSet& s) {
    s.size = patternSetSize(p, avail);
    if (s.size < 4 || (p[0] & 1)) return false;
    const std::uint16_t w = readLE16(p);
    s.optional = w & 2;
    s.gap = w & 4;
    s.distance = (w >> 3) & 15;
    s.positive = w >> 7;
    s.exclusions = p[2];
    s.units = p + 4;
    s.avail = s.size - 4;
    return true;
}

}  // namespace

// The pattern-run state of one section.
class RuleRun {
public:
    // The clause runs from left up to but not including right, and wordEnd is one past the word's
    // last character. Left sets search downward from wordStart, right sets upward from wordEnd.
    RuleRun(analysisIntegrator& a, short left, short right, short wordStart, short wordEnd)
        : m_a(a), m_left(left), m_right(right), m_wordStart(wordStart), m_wordEnd(wordEnd) {}

    int runCluster(const std::uint8_t* cluster, std::size_t avail);

private:
    int runSection(const std::uint8_t* p, std::size_t avail, std::size_t& size);
    // Both runs return 0 when this set and all that follow it are satisfied, -2 for a veto, and -1
    // or -3 when a left or a right set fails. Only 0 and -2 end the search; the failures make the
    // calling set try its next position.
    int runLeft(const std::uint8_t* sets, std::size_t avail, short origin, int remaining, int carried, bool carriedGap);
    int runRight(const std::uint8_t* sets, std::size_t avail, short origin, int remaining, int carried, bool carriedGap);
    int afterLeft();
    // 1 matched, 0 not, -1 an exclusion matched or a variable conflicts.
    int matchSet(const PatternSet& set, short q, bool left, short limit, short far, bool clauseBreak);
    // 1 matched, 0 not, -1 a variable that conflicts with one recorded before.
    int matchUnit(const std::uint8_t* unit, short q, short word, bool left, bool clauseBreak, bool inactive);
    int matchVariable(const std::uint8_t* unit, short q, short word);
    bool varAmbiguous(const Variable& v) const;
    int addScoreToPats();
    void logVarCandidates();
    bool creditVariable(const Variable& v, const std::uint16_t* readings);
    Mark mark() const { return Mark{m_votes, m_vars}; }
    // Nothing is written to words or senses before the whole section has matched, so cutting the
    // two arrays back undoes an attempt completely.
    void releaseVote(const Mark& m) {
        m_votes = m.votes < m_votes ? m.votes : m_votes;
        m_vars = m.vars < m_vars ? m.vars : m_vars;
    }
    bool vote(int kind, int index, int score);
    std::uint16_t charAt(short q) const { return m_a.m_rec[static_cast<std::size_t>(q)].code; }

    analysisIntegrator& m_a;
    short m_left, m_right, m_wordStart, m_wordEnd;
    // The right sets are kept here because afterLeft() starts them from the innermost left set,
    // where only the left bytes are at hand.
    const std::uint8_t* m_rightSets = nullptr;
    std::size_t m_rightAvail = 0;
    int m_rightCount = 0;
    Vote m_vote[kMaxVotes];
    int m_votes = 0;
    Variable m_var[kMaxVariables];
    int m_vars = 0;
    bool m_excluded = false;
};

bool RuleRun::vote(int kind, int index, int score) {
    if (m_votes >= kMaxVotes) return false;
    m_vote[m_votes++] = Vote{kind, index, score};
    return true;
}

// Adds up the section scores in the low 13 bits and collects 0x4000 from sections with left sets.
// The first veto ends the cluster with 0x8000 set; what earlier sections already credited to words
// and senses stays credited.
int RuleRun::runCluster(const std::uint8_t* cluster, std::size_t avail) {
    if (avail < 2) return 0;
    const int sections = readLE16(cluster);
    std::size_t at = 2;
    int sum = 0, left = 0;
    for (int s = 0; s < sections; ++s) {
        std::size_t size = 0;
        const int r = runSection(cluster + at, avail - at, size);
        // A size of 0 means the section could not be measured, so the start of the next one is
        // unknown and the walk has to end.
        if (size == 0) break;
        at += size;
        if (r & 0x8000) return (sum & 0x1FFF) | left | 0x8000;
        sum += r & 0x1FFF;
        left |= r & 0x4000;
    }
    return (sum & 0x1FFF) | left;
}

int RuleRun::runSection(const std::uint8_t* p, std::size_t avail, std::size_t& size) {
    // The size is set before any test that can turn the section down, because runCluster() needs
    // it to step over skipped sections too.
    size = ruleSectionSize(p, avail);
    if (size == 0 || (p[0] & 1)) return 0;
    const SectionHeader h = sectionHeader(readLE16(p));
    // The environment bytes are alternatives: one that checkUserAncient() accepts is enough, and a
    // section without them applies everywhere.
    if (h.environments > 0) {
        bool any = false;
        for (int e = 0; e < h.environments; ++e) any = any || m_a.m_tables->checkUserAncient(p[2 + e]);
        if (!any) return 0;
    }
    // Votes belong to a single section. Leftovers from the one before would be credited again by
    // addScoreToPats().
    m_votes = 0;
    m_vars = 0;
    m_excluded = false;
    const std::uint8_t* sets = p + 2 + h.environments;
    const std::size_t setsAvail = size - 2 - static_cast<std::size_t>(h.environments);
    // The right sets follow the left ones.
    std::size_t leftBytes = 0;
    // Sets vary in length, so the start of the right sets is found only by measuring each left set
    // in turn.
    for (int k = 0; k < h.leftSets; ++k) leftBytes += patternSetSize(sets + leftBytes, setsAvail - leftBytes);
    m_rightSets = sets + leftBytes;
    m_rightAvail = setsAvail - leftBytes;
    m_rightCount = h.rightSets;
    int r = 0;
    // With left sets present, the right ones are run from inside runLeft() by way of afterLeft().
    // A section without any sets leaves r at 0 and yields its base score.
    if (h.leftSets > 0) r = runLeft(sets, setsAvail, m_wordStart, h.leftSets - 1, 0, false);
    else if (h.rightSets > 0) r = runRight(m_rightSets, m_rightAvail, m_wordEnd, h.rightSets - 1, 0, false);
    if (r == -1 || r == -3) return 0;
    if (r == -2) return 0x8000;
    // The votes are credited here, after the match is certain. A total of 0 returns plain 0, so
    // the 0x4000 mark is lost as well, although the credits have been made.
    const int score = addScoreToPats() + h.baseScore;
    if (score == 0) return 0;
    return (score & 0x1FFF) | (h.leftSets > 0 ? 0x4000 : 0);
}

// Runs at the end of the left recursion, so a failure on the right sends the left sets back to
// look for another position. The right search starts at the word's end whatever the left sets
// matched.
int RuleRun::afterLeft() {
    if (m_rightCount > 0) return runRight(m_rightSets, m_rightAvail, m_wordEnd, m_rightCount - 1, 0, false);
    return 0;
}

// Tries one left set at each position moving away from origin, and recurses for the next set from
// the position that matched. If the rest fails, the votes are taken back and the search goes on
// further out.
int RuleRun::runLeft(const std::uint8_t* sets, std::size_t avail, short origin, int remaining, int carried,
                     bool carriedGap) {
    PatternSet set;
    if (!parseSet(sets, avail, set)) return -1;
    const std::uint8_t* next = sets + set.size;
    const std::size_t nextAvail = avail - set.size;
    const int d = set.distance + carried;
    // The reach is the distance plus half of it rounded up, at most 15: a distance of 3 reaches 5.
    // With origin 10 and no gap, first is 9 and the window's far edge is 4.
    int D = d + (d + 1) / 2;
    if (D > 15) D = 15;
    const short first = static_cast<short>(origin - 1 - ((set.gap || carriedGap) ? 1 : 0));
    // The search goes four positions beyond the window, since a longer word may begin outside it
    // and still end inside. matchSet() drops the words that do not reach in.
    short far = static_cast<short>(first - D - 4);
    for (short q = first; q >= far; --q) {
        const bool clauseBreak = q < m_left;
        // With a gap the first position can already lie two below m_left. It is pulled back to the
        // one just outside the clause, which is tried once before the loop ends.
        if (clauseBreak) q = static_cast<short>(m_left - 1);
        if (!clauseBreak && m_a.m_rec[static_cast<std::size_t>(q)].code == Element::Other) {
            if (far > m_left) --far;  // a position without a voice unit moves the far end
            continue;
        }
        const Mark mark = this->mark();
        const int r = matchSet(set, q, true, first, static_cast<short>(first - D), clauseBreak);
        if (r == -1 && set.positive == 0) {
            releaseVote(mark);
            return -2;  // an exclusion-only set found what it excludes: veto
        }
        // Success leaves the votes in place for addScoreToPats(). A set with positive units that
        // met an exclusion or a conflicting variable does not veto; it just moves to the next
        // position.
        if (r == 1) {
            const int rest = remaining > 0 ? runLeft(next, nextAvail, q, remaining - 1, 0, false) : afterLeft();
            if (rest == 0 || rest == -2) return rest;
        }
        releaseVote(mark);
        if (clauseBreak) break;
    }
    // An optional set is skipped both when nothing matched and when every match made the following
    // sets fail.
    if (set.positive > 0 && !set.optional) return -1;
    // An exclusion-only set takes up no position, so the next set starts from the same origin and
    // inherits its distance and gap. A distance of 2 followed by a set with 1 gives d = 3. A
    // skipped optional set passes on nothing.
    const bool exclusionOnly = set.positive == 0;
    if (remaining > 0)
        return runLeft(next, nextAvail, origin, remaining - 1, exclusionOnly ? d : 0, exclusionOnly && (set.gap || carriedGap));
    return afterLeft();
}

// Mirrors runLeft() with upward positions. Here origin is the first position behind the previous
// match, so without a gap the search begins at origin itself, and failure is reported as -3.
int RuleRun::runRight(const std::uint8_t* sets, std::size_t avail, short origin, int remaining, int carried,
                      bool carriedGap) {
    PatternSet set;
    if (!parseSet(sets, avail, set)) return -3;
    const std::uint8_t* next = sets + set.size;
    const std::size_t nextAvail = avail - set.size;
    const int d = set.distance + carried;
    int D = d + (d + 1) / 2;
    if (D > 15) D = 15;
    const short first = static_cast<short>(origin + ((set.gap || carriedGap) ? 1 : 0));
    short far = static_cast<short>(first + D + 4);
    for (short q = first; q <= far; ++q) {
        const bool clauseBreak = q >= m_right;
        // A start beyond the clause is pulled back to m_right, so the clause's end is tried once
        // and then ends the loop.
        if (clauseBreak) q = m_right;
        if (!clauseBreak && m_a.m_rec[static_cast<std::size_t>(q)].code == Element::Other) {
            if (far < m_right) ++far;
            continue;
        }
        const Mark mark = this->mark();
        const int r = matchSet(set, q, false, first, static_cast<short>(first + D), clauseBreak);
        if (r == -1 && set.positive == 0) {
            releaseVote(mark);
            return -2;
        }
        if (r == 1) {
            // The next set starts behind the word this one matched.
            short end = static_cast<short>(q + 1);
            for (int v = m_votes - 1; v >= mark.votes; --v) {
                if (m_vote[v].kind == WordVote) end = static_cast<short>(q + m_a.m_store.word(static_cast<short>(m_vote[v].index)).length());
                else if (m_vote[v].kind == VariableVote) end = static_cast<short>(q + m_var[m_vote[v].index].length);
            }
            // The last right set has nothing left to satisfy, and its match alone completes the
            // section.
            const int rest = remaining > 0 ? runRight(next, nextAvail, end, remaining - 1, 0, false) : 0;
            if (rest == 0 || rest == -2) return rest;
        }
        releaseVote(mark);
        if (clauseBreak) break;
    }
    if (set.positive > 0 && !set.optional) return -3;
    const bool exclusionOnly = set.positive == 0;
    if (remaining > 0)
        return runRight(next, nextAvail, origin, remaining - 1, exclusionOnly ? d : 0, exclusionOnly && (set.gap || carriedGap));
    return 0;
}

// Tries the set on each word starting at q. On the left every fitting word may vote, while an
// exclusion hit by one of them rejects the whole position with -1, even after another word has
// matched.
int RuleRun::matchSet(const PatternSet& set, short q, bool left, short limit, short window, bool clauseBreak) {
    auto tryWord = [&](short w, bool inactive) -> int {
        const std::uint8_t* u = set.units;
        std::size_t avail = set.avail;
        // Exclusions are tested before the positive units and their votes are dropped at once,
        // since they must leave no credit. Only a real match counts as a hit; a variable conflict
        // inside an exclusion does not.
        for (int k = 0; k < set.exclusions; ++k) {
            const std::size_t s = patternUnitSize(u, avail);
            if (s == 0) return 0;
            const Mark mark = this->mark();
            const int hit = matchUnit(u, q, w, left, clauseBreak, inactive);
            releaseVote(mark);
            if (hit == 1) return -1;
            u += s;
            avail -= s;
        }
        for (int k = 0; k < set.positive; ++k) {
            const std::size_t s = patternUnitSize(u, avail);
            if (s == 0) return 0;
            const int got = matchUnit(u, q, w, left, clauseBreak, inactive);
            // The first positive unit that matches settles the word, so the units are alternatives
            // and their order matters. A conflicting variable also ends the list here, with -1.
            if (got != 0) return got;
            u += s;
            avail -= s;
        }
        return 0;
    };
    const bool inSentence = q >= 0 && q < m_a.m_records;
    if (clauseBreak) {
        // At the clause's outer end: the break itself, or the first word of the position beyond
        // the clause (its class when it holds no character).
        if (!inSentence) return tryWord(-1, false);
        const analysisUnit& r = m_a.m_rec[static_cast<std::size_t>(q)];
        return tryWord(r.isChar() ? r.list : -1, false);
    }
    const analysisUnit& r = m_a.m_rec[static_cast<std::size_t>(q)];
    // For an element that is no character, list holds a class and not a word number, so it must
    // not be walked as a chain.
    if (!r.isChar()) return tryWord(-1, false);
    int result = 0;
    for (short w = r.list; w >= 0; w = m_a.m_store.word(w).next) {
        const CandidateWord& word = m_a.m_store.word(w);
        if (word.mark() == 2) continue;
        // An inactive word is seen only by semantic units, and only where no longer word was fixed.
        const bool inactive = !word.active();
        if (inactive && r.wordLength > 1) continue;
        const short end = static_cast<short>(q + word.length() - 1);
        if (left) {
            // The word must end at or before the first position searched, otherwise it would run
            // into the headword, the gap or the previous match.
            if (end > limit) continue;
            if (q < window && end < window) continue;  // far away: must reach into the window
        } else if (q + word.length() > m_right) {
            continue;
        }
        const int got = tryWord(w, inactive);
        if (got == -1) return -1;
        if (got == 1) {
            result = 1;
            if (!left) break;  // on the right the first word that matches decides
        }
    }
    return result;
}

// Matches one unit against word w, or against the element itself when w is negative. The low two
// bits of the first byte choose the kind: one character, a string, a class, or a break or
// variable.
int RuleRun::matchUnit(const std::uint8_t* u, short q, short w, bool left, bool clauseBreak, bool inactive) {
    const int kind = u[0] & 3;
    // A first byte below 32 has no length in its upper three bits, which tells a break from a
    // variable. This test comes before the range check because at the sentence's edge q may lie
    // outside the records.
    if (kind == 3 && u[0] < 32) return clauseBreak && vote(BreakVote, 0, 0) ? 1 : 0;
    if (q < 0 || q >= m_a.m_records) return 0;
    const analysisUnit& r = m_a.m_rec[static_cast<std::size_t>(q)];
    const std::uint16_t w0 = readLE16(u);
    if (w < 0) {
        // An element without words: a semantic unit against the element's own class.
        if (kind != 2 || r.isChar()) return 0;
        const std::uint8_t elementClass = static_cast<std::uint8_t>(r.list & 0xFF);
        // The element matches without casting a vote, since it has no word or sense that could be
        // credited.
        return m_a.below(static_cast<std::uint8_t>(w0 >> 8), elementClass) ? 1 : 0;
    }
    if (kind == 3) return clauseBreak || inactive ? 0 : matchVariable(u, q, w);
    const CandidateWord& word = m_a.m_store.word(w);
    // An inactive word can match by class alone; character, string and variable units ignore it.
    if (inactive && kind != 2) return 0;
    const int len = word.length();
    auto aliveSense = [&]() {
        for (int k = 0; k < word.cells(); ++k)
            if (m_a.m_store.cell(static_cast<short>(word.firstCell + k)).alive()) return true;
        // A word without sense cells counts as alive, so it can still match by its characters.
        return word.cells() == 0;
    };
    // Positions past the last record read as 0, which keeps a word at the end from reading outside
    // the array.
    auto charOf = [&](int k) { return q + k < m_a.m_records ? charAt(static_cast<short>(q + k)) : 0; };
    switch (kind) {
        case 0: {
            const std::uint16_t c = b5Seek(kFirstSymbol, w0 >> 2);
            // The character next to the headword is compared: the last one of a word on the left,
            // the first one of a word on the right.
            const std::uint16_t at = left ? charOf(len - 1) : charOf(0);
            return at == c && aliveSense() && vote(WordVote, w, 10) ? 1 : 0;
        }
        case 1: {
            // The low two bits of the second word give a length of 2 to 5, and each word's upper
            // 14 bits give a character. On the left the string must be the word's tail: for length
            // 3 and a string of 2, characters 1 and 2 are compared.
            const int n = (readLE16(u + 2) & 3) + 2;
            if (len < n) return 0;
            for (int k = 0; k < n; ++k) {
                const std::uint16_t c = b5Seek(kFirstSymbol, readLE16(u + 2 * k) >> 2);
                if (charOf(left ? len - n + k : k) != c) return 0;
            }
            return aliveSense() && vote(WordVote, w, 10) ? 1 : 0;
        }
        default: {
            const std::uint8_t cls = static_cast<std::uint8_t>(w0 >> 8);
            // Condition 1 asks for a single character, 2 for at least two, and other values set no
            // limit. A low byte of 0x52 reads as kind 2, score 4 and condition 2.
            const int condition = (w0 & 0xFF) >> 5;
            if ((condition == 1 && len != 1) || (condition == 2 && len < 2)) return 0;
            // Every sense of a word whose own class lies below the unit's, else its alive ones.
            const bool wordBelow = m_a.below(cls, word.ownClass);
            if (inactive && !wordBelow) return 0;
            const int score = (w0 >> 2) & 7;
            bool any = false;
            for (int k = 0; k < word.cells(); ++k) {
                const short ci = static_cast<short>(word.firstCell + k);
                const SenseCell& c = m_a.m_store.cell(ci);
                // The vote stands before the "or" so that each fitting sense gets one; with the
                // operands swapped, voting would stop after the first.
                if ((wordBelow || c.alive()) && m_a.below(cls, c.semantic)) any = vote(SenseVote, ci, score) || any;
            }
            return any ? 1 : 0;
        }
    }
}

// Matches a word by its length and, when given, an exact class on a living sense; classes below it
// do not count here. The characters under the names are then checked against the variables already
// recorded.
int RuleRun::matchVariable(const std::uint8_t* u, short q, short w) {
    const std::uint16_t w0 = readLE16(u);
    const CandidateWord& word = m_a.m_store.word(w);
    const int n = (w0 & 0xFF) >> 5;
    if (word.length() != n || n > 5) return 0;
    const std::uint8_t cls = static_cast<std::uint8_t>(w0 >> 8);
    if (cls != 0) {
        bool has = false;
        for (int k = 0; k < word.cells() && !has; ++k) {
            const SenseCell& c = m_a.m_store.cell(static_cast<short>(word.firstCell + k));
            has = c.alive() && c.semantic == cls;
        }
        if (!has) return 0;
    }
    // Names beyond the length stay zero, so the duplicate test below can compare all five bytes at
    // any length.
    Variable v;
    for (int k = 0; k < n; ++k) v.names[k] = static_cast<std::uint8_t>(u[2 + k] & 0x7F);
    v.noNewWord = (u[2] & 0x80) != 0;
    v.position = q;
    v.length = static_cast<short>(n);
    v.semantic = cls;
    v.score = (w0 >> 2) & 7;
    // Three bits cannot hold 10, so 7 stands for it. That is the one variable score
    // addScoreToPats() counts towards the section.
    if (v.score == 7) v.score = 10;
    for (int k = 0; k < 4; ++k) v.readings[k] = word.readings[k];
    if (varAmbiguous(v)) return -1;
    // The same variable at the same place again (another reading of the word) is one variable.
    for (int i = 0; i < m_vars; ++i)
        if (m_var[i].position == q && m_var[i].length == v.length && std::memcmp(m_var[i].names, v.names, 5) == 0 &&
            std::memcmp(m_var[i].readings, v.readings, sizeof v.readings) == 0)
            return vote(VariableVote, i, v.score) ? 1 : 0;
    if (m_vars >= kMaxVariables) return 0;
    m_var[m_vars] = v;
    // The variable is stored before its vote, so the vote's index already points to a filled
    // entry. releaseVote() later drops the two together.
    return vote(VariableVote, m_vars++, v.score) ? 1 : 0;
}

bool RuleRun::varAmbiguous(const Variable& v) const {
    // A name stands for one character: where a name recorded before comes again, the characters
    // it stands for must be the same.
    for (int i = 0; i < m_vars; ++i) {
        // With names 1,2 recorded over two characters, a later variable naming 2 fits only where
        // the second of those characters stands again. Names not seen before put no limit on the
        // match.
        const Variable& e = m_var[i];
        for (int a = 0; a < v.length; ++a)
            for (int b = 0; b < e.length; ++b)
                if (v.names[a] == e.names[b] && charAt(static_cast<short>(v.position + a)) != charAt(static_cast<short>(e.position + b)))
                    return true;
    }
    return false;
}

// Hands the votes to words and senses and returns the section's own gain. This is not a sum: any
// number of word votes gives 10, as does a variable scoring 10, while sense votes and lesser
// variables leave it at 0. Two word votes with a base score of 3 make 13.
int RuleRun::addScoreToPats() {
    int result = 0;
    for (int v = 0; v < m_votes; ++v) {
        const Vote& vote = m_vote[v];
        if (vote.kind == WordVote) {
            CandidateWord& word = m_a.m_store.word(static_cast<short>(vote.index));
            // A word voted for by two sets is credited twice, since the votes are not merged.
            word.bonus = static_cast<std::uint8_t>(word.bonus + vote.score);
            result = vote.score;
        } else if (vote.kind == SenseVote) {
            SenseCell& c = m_a.m_store.cell(static_cast<short>(vote.index));
            c.score = static_cast<std::uint8_t>(c.score + vote.score);
        } else if (vote.kind == VariableVote && vote.score == 10) {
            result = 10;
        }
    }
    logVarCandidates();
    return result;
}

void RuleRun::logVarCandidates() {
    // Longest first (then the higher class, then those that may make a word); each one takes the
    // shorter variables inside it along, with the readings of the part they stand for.
    auto before = [](const Variable& a, const Variable& b) {
        if (a.length != b.length) return a.length > b.length;
        if (a.semantic != b.semantic) return a.semantic > b.semantic;
        return !a.noNewWord && b.noNewWord;
    };
    bool done[kMaxVariables] = {};
    for (;;) {
        // Each pass marks one more variable as done, so the loop ends after at most m_vars passes.
        // Equal variables keep their recorded order because the comparison is strict.
        int longest = -1;
        for (int i = 0; i < m_vars; ++i)
            if (!done[i] && (longest < 0 || before(m_var[i], m_var[longest]))) longest = i;
        if (longest < 0) return;
        done[longest] = true;
        const Variable& l = m_var[longest];
        // When the longer variable could not be credited, the shorter ones inside it are left to
        // take their own turn with their own readings.
        if (!creditVariable(l, l.readings)) continue;
        for (int i = 0; i < m_vars; ++i) {
            if (done[i] || m_var[i].length >= l.length) continue;
            const int at = namesInside(m_var[i], l);
            if (at < 0) continue;
            // The shorter variable is credited at its own position with the longer one's readings
            // from the shared part: name 2 inside 1,2 uses the second reading. It counts as done
            // whether or not this succeeds.
            creditVariable(m_var[i], l.readings + at);
            done[i] = true;
        }
    }
}

// Looks at the variable's position for an active word of the same length and readings and raises
// the senses there. Without one it adds a word, unless the rule forbids that; false means nothing
// was credited.
bool RuleRun::creditVariable(const Variable& v, const std::uint16_t* readings) {
    analysisIntegrator& a = m_a;
    const auto below = [&a](std::uint8_t ancestor, std::uint8_t cls) { return a.below(ancestor, cls); };
    analysisUnit& r = a.m_rec[static_cast<std::size_t>(v.position)];
    for (short w = r.list; w >= 0; w = a.m_store.word(w).next) {
        const CandidateWord& word = a.m_store.word(w);
        if (!word.active() || word.length() != v.length) continue;
        if (std::memcmp(word.readings, readings, sizeof(std::uint16_t) * static_cast<std::size_t>(v.length)) != 0) continue;
        a.m_store.addScoreTo(w, v.semantic, v.score, below);
        return true;
    }
    if (v.noNewWord) return false;
    // No word reads so: one is made with these readings.
    vocaIndexInfo made;
    for (int k = 0; k < v.length && k < 4; ++k) made.codes[k] = readings[k];
    made.first = v.length == 1 ? 6 : 8;
    made.second = v.length == 1 ? 0 : 8;
    made.flags = static_cast<std::uint16_t>(v.length);
    if (!a.insert(v.position, made)) return false;
    // This relies on insert() having put the new word at the head of the list. The bonus is set,
    // not added to, because the word is new.
    a.m_store.word(r.list).bonus = static_cast<std::uint8_t>(v.score);
    return true;
}

// Runs the cluster of each living sense whose word length lies in the range and whose rule class
// has its bit set in masks[len]. The masks are indexed by length itself, so the array needs an
// entry for maxLength.
void analysisIntegrator::runRulesOfLength(short from, short to, int minLength, int maxLength, const std::uint8_t* masks) {
    if (!m_tables) return;
    std::uint8_t cluster[gnRuleManager::kClusterArea];
    // The walk takes in the position before from and the position to itself, so words just outside
    // the clause on either side are judged against it too.
    for (short pos = static_cast<short>(from > 0 ? from - 1 : 0); pos <= to && pos < m_records; ++pos) {
        if (!m_rec[static_cast<std::size_t>(pos)].isChar()) continue;
        for (short w = m_rec[static_cast<std::size_t>(pos)].list; w >= 0; w = m_store.word(w).next) {
            CandidateWord& word = m_store.word(w);
            const int len = word.length();
            if (!word.active() || len < minLength || len > maxLength || word.cells() == 0) continue;
            for (int k = 0; k < word.cells(); ++k) {
                SenseCell& c = m_store.cell(static_cast<short>(word.firstCell + k));
                if (!c.alive() || c.clusterSize == 0 || !((masks[len] >> c.ruleClass()) & 1)) continue;
                // For single characters, flag bit 3 chooses mode 1 when set and 2 when clear;
                // longer words use 3.
                const short mode = static_cast<short>(len >= 2 ? 3 : 2 - ((c.flags >> 3) & 1));
                if (m_tables->getApplyRule(cluster, static_cast<long>(c.cluster), static_cast<short>(c.clusterSize), mode) < 0)
                    continue;
                // A new run for each sense keeps votes and variables from crossing over, while
                // credits already given to words and senses remain in the store.
                RuleRun run(*this, from, to, pos, static_cast<short>(pos + len));
                int r = run.runCluster(cluster, sizeof cluster);
                if (r & 0x8000) {
                    // A veto wipes the score gathered so far and drops this cluster's sum. With
                    // the sum gone, a sense that needs confirmation dies in the next test, and
                    // others go on with 0.
                    c.score = 0;
                    r &= 0x4000;
                }
                if ((r & 0x1FFF) == 0 && c.mustConfirm()) {
                    c.flags = static_cast<std::uint8_t>(c.flags & ~1);  // the sense dies
                    continue;
                }
                c.score = static_cast<std::uint8_t>(c.score + (r & 0x1FFF));
                // Bit 1 records that a section with left sets contributed. A sense that has just
                // died does not get this far.
                if (r & 0x4000) c.flags = static_cast<std::uint8_t>(c.flags | 2);
            }
        }
    }
}

}  // namespace S2P
