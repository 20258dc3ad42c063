// The common base of the tables whose codes are Bopomofo syllables, with the syllable operations and near sounds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tables/IMTableWithDefaultDbs.h"

/// A table whose codes are Bopomofo syllables (UTF-8: letters 3 bytes, tone marks 2 bytes, no
/// mark for the first tone). Adds near-sound candidates, the Bopomofo order of wildcard results
/// and the legality test of a syllable.
class BPMFBasedIMTable : public IMTableWithDefaultDbs {
public:
    using IMTableWithDefaultDbs::IMTableWithDefaultDbs;
    ~BPMFBasedIMTable() override = default;

    /// One row per near-sound syllable of the first code that has words: titled with the
    /// syllable as the table shows it, holding its words. The index is not used.
    AVTwoDCandidateData getSimilarCandidates(const std::vector<std::string>& codes, std::size_t index) override;
    /// getNearBpmfs(codes).
    std::vector<std::string> getNearFullCodes(const std::vector<std::string>& codes) override;
    /// The table's answer; wildcard results re-sorted by compareBPMFOrder.
    std::vector<Vocabulary> getVocablesByKeystrokes(const std::string& keys, bool limited) override;
    /// True when Shift is held.
    bool isAlphaNum(const OVInputCommand& key) override;
    /// True for "", else whether some code equals or starts with the syllable's keys.
    bool isLegalBoPoMoFo(const std::string& bpmf) override;

    /// Whether the text is one syllable: 1 to 3 letters, then at most one tone mark (by bytes).
    static bool isValidBpmf(const avu8string& text);
    /// The syllable without its tone mark, by byte length ("" for a length of 3k+1).
    static std::string trimTone(const std::string& syllable);
    /// Whether bpmf occurs in text at a letter boundary; both texts toneless letters (false,
    /// with a diagnostic, when they are not whole letters or bpmf is the longer).
    static bool findTheBpmf(const std::string& text, const std::string& bpmf);
    /// The five tone strings ("", "ˊ", "ˇ", "ˋ", "˙"), the syllable's own first; empty when the
    /// syllable's length or last two bytes fit no tone.
    static std::vector<std::string> getFiveTonesOrder(const std::string& syllable);
    /// Every base with every tone, grouped by tone in the syllable's tone order.
    static std::vector<std::string> addFiveTones(const std::string& syllable, const std::vector<std::string>& bases);
    /// The near-sound syllables of the first code, itself first, each in five tones; empty for
    /// no code or an invalid first code. Duplicates are kept.
    static std::vector<std::string> getNearBpmfs(const std::vector<std::string>& codes);

protected:
    /// The code's symbols in legal syllable order (convert2LegalBPMF); empty for invalid UTF-8.
    static std::string legalOrder(const std::string& code);
    /// One package of keys whose code as typed is `converted`: with keepTyped the keys and code
    /// stay as typed, otherwise the code takes the legal order and the legal keys are the table's
    /// keys of that order (empty when the order or a key is missing).
    SequencePackage packageInLegalOrder(const std::string& keys, const std::string& converted, bool keepTyped);
};

/// Order of wildcard results: by code with its tone as a digit (first tone first), then by
/// ascending order number for equal codes.
bool compareBPMFOrder(const Vocabulary& a, const Vocabulary& b);
