// Phrase records of the candidate store: a stretch of parts built by the rules, with a phrase kind.
#pragma once

#include <cstdint>

#include "phonetic/vocaInfo.h"

/// Entries of part ends a phrase record holds (so at most 9 parts).
constexpr int kMaxPhraseEnds = 10;

/// A phrase record; its first five fields are those of vocaInfo.
struct phraseInfo {
    std::uint16_t flags;
    std::uint8_t chosenTag;
    std::uint8_t ruleScore;
    std::int16_t tagOffset;
    std::int16_t next;
    std::uint8_t kind;       ///< node of the phrase tree
    std::uint8_t partCount;  ///< number of parts n
    std::uint8_t monopoly;   ///< highest level any rule gave the phrase
    std::uint8_t partEnds[kMaxPhraseEnds];  ///< [0] = 0, [k] end of part k in units; [n] the phrase length

    bool isValid() const { return (flags & kRecValid) != 0; }
    short tagCount() const { return static_cast<short>((flags >> 5) & 0x1F); }
    /// Length in units (the end of the last part).
    short length() const { return partCount < kMaxPhraseEnds ? partEnds[partCount] : 0; }

    /// (monopoly level + rule score) x 3, +1 with a left-context match, -2 with a context-free match.
    short execScore() const;
    /// Same kind, part count and part ends.
    bool operator==(const phraseInfo& other) const;
};

/// One slot of the word-record pool: a word or a phrase, 28 bytes.
union candidateSlot {
    vocaInfo voc;
    phraseInfo phrase;
    unsigned char raw[28];
};
static_assert(sizeof(candidateSlot) == 28, "a candidate record takes 28 bytes");
