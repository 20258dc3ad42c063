// patternSetForRead: one pattern set of a rule section, and the process-wide vote stack and variable list of a rule run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "phonetic/patternUnitForRead.h"

class ruleLine;

// Pattern set, stored forms:
//   compact (byte 0 bit 0 set): bit 1 optional, bits 2-5 alternatives a, bits 6-7 exclusions x;
//           then x exclusion units and a alternative units
//   normal: 16 bits (bit 1 optional, bit 2 skip, bits 3-6 gap, bits 7-15 alternatives), 8-bit
//           exclusions, 8 reserved bits; then the exclusion units and the alternative units
// Rules are run over normal sets; normalisation gives compact sets gap 0 and no skip.

/// A pattern set's header, read from either form.
struct patternSetHead {
    bool optional = false;
    bool skip = false;
    short gap = 0;
    short alternatives = 0;
    short exclusions = 0;
    std::size_t headSize = 0;  ///< 1 (compact) or 4 (normal)
};

/// A variable a rule matched: a word of length syllables from start, named by its letters.
struct ruleVariable {
    char letters[8] = {};
    short length = 0;
    short start = 0;
    std::uint8_t semClass = 0;
    bool fixed = false;       ///< the span holds a fixed character
    std::uint8_t points = 0;
    short record = 0;
};

class patternSetForRead {
public:
    /// Reads the header of the set at p.
    static patternSetHead head(const std::uint8_t* p);

    /// Empties the votes and variables before a section runs.
    static void prepare2run();
    /// Matches the set against one candidate of line: -1 when an exclusion unit matches (a veto),
    /// else the votes of the first alternative that yields any, which are pushed onto the stack.
    static short match(const std::uint8_t* set, ruleLine& line, const ruleCandidate& candidate);
    /// Drops the votes from index n on, and the variables of the dropped variable votes.
    static void releaseVote(int n);
    /// Pays the votes out to records and tags, then the variables (longest first); returns the
    /// section's points (those of the last paying word, phrase or 10-point variable vote).
    static short addScoreToPats(ruleLine& line);
    /// Registers a variable; its index, or -1 when it overlaps another or cannot share its letters.
    static int logVarCandidates(ruleLine& line, const ruleVariable& variable);
    /// Order of variables: fewer letters, then lower class, then without a fixed character first.
    static bool cmpVar(const ruleVariable& a, const ruleVariable& b);

    static int voteTotal() { return static_cast<int>(s_votes.size()); }
    static int varTotal() { return static_cast<int>(s_vars.size()); }
    static const std::vector<ruleVote>& votes() { return s_votes; }
    static const std::vector<ruleVariable>& variables() { return s_vars; }
    /// Stop entry recorded in the votes of the next matches.
    static void setCurrentStop(short stop) { s_currentStop = stop; }

private:
    static std::vector<ruleVote> s_votes;
    static std::vector<ruleVariable> s_vars;
    static short s_currentStop;
};
