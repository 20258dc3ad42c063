// The acronym and sub-sequence matching of the Chinese search typing, over paired line lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "search_typing/AcronymCandidate.h"
#include "search_typing/ChineseCandidate.h"
#include "search_typing/IConverter.h"
#include "search_typing/SubSeqCandidate.h"
#include "search_typing/TypeToSearchCandidate.h"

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

    // English matching. Case folding is ASCII, byte by byte.
    /// A match filter: (typed keys, candidate text, candidate keystroke) to a number; empty for none.
    using MatchFilter = std::function<int(const std::string&, const std::string&, const std::string&)>;
    /// Texts of an acronym pass: (score or span, rank or repeat count).
    using AcronymResults = std::map<std::string, std::pair<std::uint32_t, std::uint16_t>>;

    /// The acronym letters of typed keys and their segments: capitals mark word starts ("HowAreYou": HAY and
    /// how, are, you), lower-case keys are a letter each, keys with blanks split at them keeping their case.
    static std::string getFirstLetterOfAcronymString(const std::string& keys, std::vector<std::string>& segments);
    /// Whole-line acronym pass: each matched line's text with its smallest span and how often it matched.
    /// The span limit and the filter are not used; fewer than two letters find nothing.
    static void TypeToSearchEn(const std::string& keystrokeList, const std::string& textList,
                               const std::string& letters, std::uint64_t limit, std::uint64_t spanLimit,
                               AcronymResults& result, const MatchFilter& filter);
    /// Acronym pass with spans: the words of each match in the text line, scored by their learned entry (1
    /// without one) plus one per further match, ranked in match order. The filter is not used.
    static void acronymMatchedSequencesEN(const std::string& keystrokeList, const std::string& textList,
                                          const std::string& letters, std::uint64_t limit, std::uint64_t spanLimit,
                                          std::uint64_t recentLength,
                                          const std::map<std::string, AcronymCandidate>& learned,
                                          AcronymResults& result, const MatchFilter& filter);
    /// Widens the range (byte positions, end included) to the whole words it touches; the words.
    static std::string extendAcronymMatchedString(const std::string& text, Match& range);
    /// Line n (from 0) of the list without its leading white space; "" for an empty list or no such line.
    static std::string getMachedAcronymLine(const std::string& list, std::size_t n);
    /// Sub-sequence pass: texts whose keystroke line holds the keys in order, scored by their learned
    /// frequency plus one per match. A filter answering non-zero skips a match; a last key typed as a capital
    /// keeps only texts ending in that letter.
    static void subSeqMatchedSequencesEN(const std::string& keystrokeList, const std::string& textList,
                                         const std::string& keys, const char* separators, std::uint64_t limit,
                                         const std::map<std::string, SubSeqCandidate>& learned,
                                         std::map<std::string, std::uint32_t>& result, const MatchFilter& filter);
    /// Places each segment on the words of the candidate, in order, each starting a word; letters typed as
    /// capitals turn the candidate's letter there into a capital. The placed positions; empty: no match.
    static std::vector<std::uint32_t> isCandidateStringContainRightWordAndChangeCandidateCase(
        std::string& candidate, const std::vector<std::string>& segments);

    // The converter-based matcher (no caller in the system).
    using CandidateIterator = std::vector<TypeToSearchCandidate>::const_iterator;
    /// Candidates whose keystroke words begin with the converted segments, stored by text with their
    /// highlights, at most limit. A filter answering 0 skips a candidate. The int is not used.
    static void NewTypeToSearchEn(const std::string& keys, const std::vector<TypeToSearchCandidate>& candidates, int,
                                  std::uint64_t limit, std::map<std::string, TypeToSearchCandidate>& result,
                                  IConverter& converter, const MatchFilter& filter);
    /// The first candidate of [from, to) that the token lists match, with the code-point positions of the
    /// placed characters in highlights; to when none.
    static CandidateIterator newFuzzyMatchAcronym(const std::vector<ToSearchTokenList>& tokenLists,
                                                  CandidateIterator from, CandidateIterator to,
                                                  std::vector<std::int32_t>& highlights, const char* delimiters);
    /// The numbers of the keystroke's words whose start is a highlight position ("`" before a delimiter joins).
    static std::set<std::int32_t> matchNonEqualWordKeystrokeHighlight(const TypeToSearchCandidate& candidate,
                                                                      const std::vector<std::int32_t>& highlights,
                                                                      const char* delimiters);
    /// The position just before the next word start after pos; -1 when there is none. With skipJoined, a word
    /// ending in "`" is passed over.
    static long findNextWhiteSpacePos(const std::string& text, long pos, bool skipJoined, const char* delimiters);
};
