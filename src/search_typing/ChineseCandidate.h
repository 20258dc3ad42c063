// A Chinese search-typing entry: text, keystrokes, the key sequences that found it and its input method.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "search_typing/SearchTypingCandidate.h"

/// A Chinese candidate or learned entry. A new one has every string empty and every number 0.
class ChineseCandidate : public SearchTypingCandidate {
public:
    ChineseCandidate() = default;

    /// The byte length of text.
    std::uint64_t Length() const override { return text.size(); }
    /// headKeystroke = the first key of every group of keys: empty when the string does not start with
    /// an ASCII letter or digit; runs of blanks count as one separator.
    void setHeadKeystroke(const std::string& keys);
    /// True when this goes first: larger learned count; then larger frequency when one of the two is
    /// above 2; then smaller line index; then shorter text; then the smaller text (byte-wise, signed).
    bool operator<(const ChineseCandidate& other) const;

    /// The head keystroke of a keystroke string (see setHeadKeystroke).
    static std::string headOf(const std::string& keys);

    std::string keystroke;      ///< One group of keys per word, blank-separated (hides the English field).
    std::string headKeystroke;  ///< The first key of every group.
    std::string inputSubSeq1;   ///< The keys of the latest query that found the entry.
    std::string inputSubSeq2;   ///< The keys of the query before, when they differed.
    std::string ime;            ///< The input method the entry belongs to.
    std::uint16_t lineIndex = 0;  ///< The line an acronym pass found the entry in (0 when unset).
};

/// Learned entries by text, for look-ups only (no order).
using ChineseCandidatesByText = std::unordered_map<std::string, ChineseCandidate>;
