// The acronym and sub-sequence matching of the Chinese search typing, over paired line lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "search_typing/ChineseCandidate.h"

/// Stateless: every operation takes what it works on. Keys are compared with the keystroke list
/// ASCII-case-blind; characters are classified by ASCII tests only (the process's locale is never touched).
class QueryAlgorithm {
public:
    static constexpr std::size_t npos = std::string::npos;

    /// A match: byte positions in the keystroke list; either may be npos (none).
    struct Match {
        std::size_t first = npos;
        std::size_t end = npos;
    };

    /// Separators of the first acronym search of a pass.
    static const char* const kFirstAcronymSeparators;
    /// Separators of every further acronym search of a pass.
    static const char* const kFurtherAcronymSeparators;
    /// Line separators of the sub-sequence match.
    static const char* const kLineSeparators;

    /// One acronym pass: empties out and fills it with at most maxCount phrases (text to candidate);
    /// a phrase found in known takes a copy of that record.
    static void acronymMatchedSequencesCH(const std::string& keystrokeList, const std::string& textList,
                                          const std::string& keys, std::uint64_t maxCount, std::uint64_t spread,
                                          const std::string& ime, const ChineseCandidatesByText& known,
                                          std::map<std::string, ChineseCandidate>& out);
    /// One sub-sequence pass: empties out and fills it with at most maxCount whole sentences.
    static void subSeqMatchedSequencesCH(const std::string& keystrokeList, const std::string& textList,
                                         const std::string& keys, std::uint64_t maxCount, const std::string& ime,
                                         std::map<std::string, ChineseCandidate>& out);
    /// The first groups from start on (within one line) whose first keys are the keys in order; first is
    /// the group of the first key, end that of the last (none for two keys more than three groups apart).
    static Match fuzzyMatchAcronym(const std::string& keys, const std::string& list, std::size_t start,
                                   const char* separators);
    /// The keys in order within one line from start on (see the class comment of the cases).
    static Match fuzzyMatch(const std::string& keys, const std::string& list, const char* separators,
                            bool lowerCaseList, std::size_t start);
    /// Widens match to the whole groups it touches (spaceIsBoundary) or to the end of the line.
    static void extendMatchedStringChinese(const std::string& list, Match& match, bool spaceIsBoundary);
    /// The line of textList paired with the keystroke line holding match.first.
    static std::string GetMatchedText(const std::string& keystrokeList, const std::string& textList,
                                      const Match& match);
    /// The phrase of words firstWord .. endWord - 1 of a text line (the acronym's word rule).
    static std::string phraseOfWords(const std::string& line, std::size_t firstWord, std::size_t endWord);
};
