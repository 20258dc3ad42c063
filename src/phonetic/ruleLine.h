// ruleLine: the candidate line as the rule engine sees it, with the matching, scoring and variable checks the rules call.
#pragma once

#include <cstdint>

#include "phonetic/candidateBase.h"

class gnRuleManager;
struct ruleVariable;

/// Unit codes: >= 0 a syllable (or the semantic-store offset of its readings); negative the unit kind.
constexpr short kAuEndOfLine = -1000;

/// The translator derives from this class and supplies the units of its line; the operations the
/// rules call on the translator (matchPatternSet, addScoreTo, isFixedSection, varAmbiguous) are
/// built here over those units and the candidate store.
class ruleLine : public candidateBase {
public:
    /// Lengths a match may take: bit L allows length L (0 = a boundary or sentence-edge match).
    using lengthMask = std::uint64_t;
    static constexpr int kMaxMaskLength = 63;

    ~ruleLine() override = default;

    // Units, supplied by the translator.
    /// The unit's code field (>= 0 a syllable; -1000 the end of the line; below that a run).
    virtual short auCode(short unit) const = 0;
    /// True when the unit's reading 0 is a punctuation break code.
    virtual bool auIsBreak(short unit) const = 0;
    /// The unit's length field (for a syllable the length of the word chosen there; 0 for a boundary mark).
    virtual short auLength(short unit) const = 0;
    /// Head of the unit's candidate list (<= 0 none).
    virtual short auFirstRecord(short unit) const = 0;
    /// Semantic class of a run unit.
    virtual std::uint8_t auRunClass(short unit) const = 0;
    /// Number of readings of a syllable unit (1-15).
    virtual short auReadingCount(short unit) const = 0;
    /// Code of reading r of a syllable unit.
    virtual short auPcode(short unit, short reading) const = 0;
    /// Big5 character the user fixed at the unit, 0 for none.
    virtual std::uint16_t auFixedChar(short unit) const = 0;
    /// Weight of a single character the database falls back on.
    virtual std::uint8_t defaultWeight() const = 0;
    /// The semantic and phrase trees and the general rules.
    virtual const gnRuleManager& ruleTables() const = 0;
    /// True when one of the user's environments lies in the branch env of the environment tree.
    virtual bool checkUserAncient(std::uint8_t env) const = 0;
    /// Builds or extends the phrase of kind over the n + 1 stop positions (in line order).
    virtual short newPhraseNode(std::uint8_t kind, std::uint8_t semClass, short level, short monopoly,
                                const short* stops, short n) = 0;
    /// Called when the candidate store is full during the analysis.
    virtual void noteStoreOverflow() = 0;

    bool auIsSyllable(short unit) const { return auCode(unit) >= 0; }
    bool auIsRun(short unit) const { return auCode(unit) < 0 && auCode(unit) != kAuEndOfLine; }

    /// Matches the pattern set against the candidates at pos whose length mask allows. length null:
    /// a left set (every candidate counts); otherwise a right set, which receives the length of the
    /// candidates counted (only the first matched length counts). Returns the votes pushed, or -1
    /// when an exclusion matched (a veto).
    short matchPatternSet(const std::uint8_t* set, short pos, lengthMask mask, short* length);
    /// Gives the variable's points to its word of n syllables (with chars: the word spelled so, read
    /// from units start..), or makes that word when it is missing and the span holds no fixed character.
    short addScoreTo(const ruleVariable& variable, const taggedVocWord* chars, short start, short n);
    /// True when any unit of [start, start + length) has a fixed character.
    bool isFixedSection(short start, short length) const;
    /// -1 when one of the n characters (read at units from..) cannot be read at units to.. or differs
    /// from a character fixed there; else 0.
    short varAmbiguous(const taggedVocWord* chars, short from, short to, short n) const;
};
