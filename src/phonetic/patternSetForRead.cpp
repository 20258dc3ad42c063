// Matching pattern sets, and the votes and variables they leave for scoring.
#include "phonetic/patternSetForRead.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "phonetic/EngineBytes.h"
#include "phonetic/ruleLine.h"

// Tests candidates against pattern sets and gathers what matched until the points are handed out.
// match reads a set's header, lets exclusion units veto, then pushes the votes of the first
// matching alternative on a shared stack; variable votes also enter a shared list through
// logVarCandidates. releaseVote shortens both together, and addScoreToPats pays them out without
// emptying them. Since this state is static, one section runs at a time: prepare2run comes first,
// and setCurrentStop before the matches that are to carry that stop.
std::vector<ruleVote> patternSetForRead::s_votes;
std::vector<ruleVariable> patternSetForRead::s_vars;
short patternSetForRead::s_currentStop = 0;

namespace {

// Units of a set are checked when the rules are expanded; this only keeps a walk inside the unit.
std::size_t unitSize(const std::uint8_t* p) { return patternUnitForRead::size(p, 0xFFFF); }

// Position of the letters b inside the letters a, or -1.
int lettersAt(const char* a, const char* b) {
    std::string::size_type at = std::string(a).find(b);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

void wordChars(ruleLine& line, short record, taggedVocWord* out) {
    if (record > 0) line.getTaggedSpVoc(record, out);
}

}  // namespace

patternSetHead patternSetForRead::head(const std::uint8_t* p) {
    patternSetHead h;
    if (p[0] & 1) {
        // Byte 0x4D gives optional false, 3 alternatives and 1 exclusion; gap and skip keep their
        // defaults.
        h.optional = (p[0] >> 1) & 1;
        h.alternatives = (p[0] >> 2) & 0xF;
        h.exclusions = p[0] >> 6;
        h.headSize = 1;
    } else {
        std::uint16_t w = readLE16(p);
        // The value 0x0118 gives gap 3 and 2 alternatives, with optional and skip both false.
        h.optional = (w >> 1) & 1;
        h.skip = (w >> 2) & 1;
        h.gap = static_cast<short>((w >> 3) & 0xF);
        h.alternatives = static_cast<short>(w >> 7);
        h.exclusions = p[2];
        h.headSize = 4;
    }
    return h;
}

void patternSetForRead::prepare2run() {
    s_votes.clear();
    s_vars.clear();
}

short patternSetForRead::match(const std::uint8_t* set, ruleLine& line, const ruleCandidate& candidate) {
    const patternSetHead h = head(set);
    const gnRuleManager& tables = line.ruleTables();
    const std::uint8_t* p = set + h.headSize;
    ruleVote found[patternUnitForRead::kMaxVotes];
    // Exclusion units come first in the bytes, so this loop also brings p to the first
    // alternative. Their votes are dropped.
    for (short i = 0; i < h.exclusions; ++i, p += unitSize(p))
        if (patternUnitForRead::match(p, candidate, tables, found) > 0) return -1;
    for (short i = 0; i < h.alternatives; ++i, p += unitSize(p)) {
        const short n = patternUnitForRead::match(p, candidate, tables, found);
        if (n <= 0) continue;
        short pushed = 0;
        for (short k = 0; k < n; ++k) {
            ruleVote v = found[k];
            v.stop = s_currentStop;
            if (v.kind == kVoteVariable) {
                if (candidate.record <= 0) continue;
                ruleVariable var;
                // Variable units have a length of 1 to 6, so at least two zero bytes stay behind
                // the letters and end the string for lettersAt.
                var.length = static_cast<short>(v.unitBytes[0] >> 5);
                std::memcpy(var.letters, v.unitBytes + 2, static_cast<std::size_t>(var.length));
                var.start = candidate.unit;
                var.semClass = v.unitBytes[1];
                var.points = v.points;
                var.record = candidate.record;
                var.fixed = line.isFixedSection(var.start, var.length);
                const int index = logVarCandidates(line, var);
                if (index < 0) continue;  // a rejected variable loses its vote
                // From here on the index points into s_vars instead of naming a record;
                // releaseVote depends on that.
                v.index = static_cast<short>(index);
            } else if (v.kind == kVoteTag && (candidate.record <= 0 || candidate.length() == 0)) {
                // The vote stays on the stack and counts as a match, but its kind lies above
                // kVoteTag, so the payout passes over it.
                v.kind = kVoteRunTag;
            }
            s_votes.push_back(v);
            ++pushed;
        }
        // Later alternatives are not tried even when every variable of this one was rejected, so 0
        // can also come from a unit that did match.
        return pushed;
    }
    return 0;
}

void patternSetForRead::releaseVote(int n) {
    if (n < 0) n = 0;
    if (n >= voteTotal()) return;
    // Variables are registered in the order of their votes, so cutting at the lowest dropped index
    // removes just theirs. If the dropped votes hold indices 1 and 2, one variable remains.
    int firstVar = varTotal();
    for (int i = n; i < voteTotal(); ++i)
        if (s_votes[i].kind == kVoteVariable) firstVar = std::min<int>(firstVar, s_votes[i].index);
    s_votes.resize(static_cast<std::size_t>(n));
    if (firstVar < varTotal()) s_vars.resize(static_cast<std::size_t>(firstVar));
}

bool patternSetForRead::cmpVar(const ruleVariable& a, const ruleVariable& b) {
    if (a.length != b.length) return a.length < b.length;
    if (a.semClass != b.semClass) return a.semClass < b.semClass;
    return !a.fixed && b.fixed;
}

int patternSetForRead::logVarCandidates(ruleLine& line, const ruleVariable& variable) {
    taggedVocWord mine[kMaxWordLength] = {};
    wordChars(line, variable.record, mine);
    for (const ruleVariable& other : s_vars) {
        // Spans are half open: a variable at 2 of length 2 covers 2 and 3, so a new one may start
        // at 4 but not at 3.
        if (variable.start < other.start + other.length && other.start < variable.start + variable.length) return -1;
        taggedVocWord theirs[kMaxWordLength] = {};
        wordChars(line, other.record, theirs);
        // The shorter letters may sit inside the longer ones, so both directions are tried. The
        // offset shifts characters and start alike, to compare the same syllables.
        int at = lettersAt(other.letters, variable.letters);
        if (at >= 0 && line.varAmbiguous(theirs + at, static_cast<short>(other.start + at), variable.start,
                                         variable.length) < 0)
            return -1;
        at = lettersAt(variable.letters, other.letters);
        if (at >= 0 &&
            line.varAmbiguous(mine + at, static_cast<short>(variable.start + at), other.start, other.length) < 0)
            return -1;
    }
    s_vars.push_back(variable);
    return varTotal() - 1;
}

short patternSetForRead::addScoreToPats(ruleLine& line) {
    short section = 0;
    for (const ruleVote& v : s_votes) {
        if (v.points == 0 || v.kind > kVoteTag) continue;
        if (v.kind == kVoteWord || v.kind == kVotePhrase) {
            if (v.index <= 0) continue;
            vocaInfo& record = line.voc(v.index);
            // Scores stop at 255 instead of wrapping in the byte: 250 plus 10 gives 255.
            record.ruleScore = static_cast<std::uint8_t>(std::min(255, record.ruleScore + v.points));
            section = v.points;
        } else if (v.kind == kVoteTag) {
            if (v.index <= 0) continue;
            ruleInfo tag = line.readTag(v.index, v.tag);
            tag.score = static_cast<std::uint8_t>(std::min(255, tag.score + v.points));
            line.writeTag(v.index, v.tag, tag);
        } else if (v.points == 10) {
            section = 10;
        }
    }
    std::vector<ruleVariable> pending = s_vars;
    // Sorting ascending and taking from the back gives the longest variable first, and at equal
    // length the higher class, then the one with a fixed character.
    std::stable_sort(pending.begin(), pending.end(), cmpVar);
    while (!pending.empty()) {
        const ruleVariable current = pending.back();
        pending.pop_back();
        line.addScoreTo(current, nullptr, 0, current.length);
        taggedVocWord chars[kMaxWordLength] = {};
        wordChars(line, current.record, chars);
        for (std::size_t i = 0; i < pending.size();) {
            const int at = lettersAt(current.letters, pending[i].letters);
            if (at < 0) {
                ++i;
                continue;
            }
            // A variable contained in the current one is scored against the characters of that
            // longer word, then removed so that it is not paid again on its own.
            line.addScoreTo(pending[i], chars + at, static_cast<short>(current.start + at), pending[i].length);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return section;
}
