// The text rules of the English sub-sequence mode: how typed text is cut into queries, how punctuation and
// capitals are carried over to candidates, and how candidate lists are shortened, hidden and converted.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "english/ZtCandidateInfo.h"
#include "util/CandidateInfo.h"

class ZtCorpusDBHelper;

/// Stateless; the sub-sequence mode derives from it so that the rules are its own operations. Texts are
/// single-byte ASCII; a position or length is a byte index, which is the character index of such text.
class EnCandidateRules {
public:
    /// Typed text of at most this many characters is short for speed mode.
    static constexpr std::size_t kSpeedModeTextLength = 5;

    // --- Typed text ---
    /// The last word of the text once its final punctuation is removed (the run holding no punctuation and no
    /// space), into core; its start index, or -1 with core unchanged when the text is punctuation only.
    static int removePunctuation(std::string& core, const std::string& text);
    /// The last index i <= length - 1 - n holding punctuation other than '/'; -1 when none or when the text is
    /// at most n long.
    static int find_last_of_punct(const std::string& text, int n);
    /// Non-empty, upper case first and another capital letter after it.
    static bool isCapitalAcronym(const std::string& text);
    /// rest := the text after its leading punctuation. True when that punctuation ends in '@'; else the test
    /// above on rest.
    static bool isCapitalAcronym(const std::string& text, std::string& rest);
    /// Number of blank-separated tokens, at least 1.
    static int getTokenSize(const std::string& text);
    /// Drops the first n tokens when the text has more than n; otherwise leaves it.
    static void removeToken(std::string& text, int n);
    /// The query of the capital-letter step for the English mode (0 splits at capitals, 2 takes every letter as
    /// an initial); atStart tells whether the typed word began with '@'.
    static std::string capitalQuery(const std::string& rest, int englishMode, bool atStart);
    /// Trims the punctuation around a phrase text: text becomes the query (punctuation kept where a blank
    /// parts it from the words), prefix and suffix the leading and trailing punctuation found; true when the
    /// query is shorter than the text, so that the candidates are wrapped in prefix and suffix.
    static bool trimPhraseText(std::string& text, std::string& prefix, std::string& suffix);

    // --- One candidate ---
    /// The matched input becomes keys; a phrase keeps its token count by losing leading tokens of keys.
    static void updateMatchCode(ZtCandidateInfo& candidate, const std::string& keys);
    /// Upper-cases the word's letters at the highlight positions whose typed letter (by order among the
    /// matched input's non-blank characters) is upper case.
    static void updateDisaplyUpperCase(ZtCandidateInfo& candidate);
    /// Upper-cases the word's letter at the first highlight when the matched input begins (blanks skipped)
    /// with a capital; not for type bit 32.
    static void updateWordFirstCharToUpperCase(ZtCandidateInfo& candidate);
    /// Every word gets one leading blank (the words predicted after a blank).
    static void updatePredictWord(std::vector<ZtCandidateInfo>& list);
    /// Phrase punctuation put back around a candidate: word and matched input wrapped, positions moved, the
    /// prefix positions in front while there is room, one position per suffix character behind.
    static void wrapPhraseCandidate(ZtCandidateInfo& candidate, const std::string& prefix, const std::string& suffix);
    /// A candidate of a word's core put back into the typed word: word = head + word + tail, matched input =
    /// head + core + tail, the head's positions in front only when all fit, the last position for a tail.
    static void wrapCoreCandidate(ZtCandidateInfo& candidate, const std::string& head, const std::string& core,
                                  const std::string& tail);
    /// Keeps the candidates whose word ends in the lower-case form of the typed word's final capital; nothing
    /// changes unless the word ends in a capital and is not a capital acronym. A single typed letter keeps the
    /// word that is that letter (I, a) first.
    static void keepFinalCapital(std::vector<ZtCandidateInfo>& list, const std::string& typed);
    /// side[0], list[0], side[1], ... until one runs out, then the rest of the other, into list.
    static void mergeByAlternation(std::vector<ZtCandidateInfo>& list, const std::vector<ZtCandidateInfo>& side);

    // --- Lists for display ---
    /// Removes from every phrase candidate the words already typed in full, then merges runs of adjacent equal
    /// words into their first (type bits or-ed).
    static void removeMatchHeaderPhrase(std::vector<ZtCandidateInfo>& list);
    /// Appends one display candidate per record (out is not emptied); true.
    static bool ConvertCandidate(std::vector<CandidateInfo>& out, const std::vector<ZtCandidateInfo>& list);
    /// The in-order positions of the typed keys in the display text; empty when either is shorter than 2 or a
    /// key before the last is not found.
    static std::set<std::size_t> generateCandidateHightlightPos(const std::string& display, const std::string& keys);
    /// Every candidate's highlights recomputed from its display text and keystroke.
    static void updateHighlights(std::vector<CandidateInfo>& list);
    /// Empties the list when the keys are already the answer or plain dictionary words of 2 to 6 characters;
    /// false (emptied all the same) for the single short exact answer in speed mode, and false when kept.
    static bool hideMatched(std::vector<ZtCandidateInfo>& list, const std::string& keys, bool speedMode,
                            std::size_t speedLimit, ZtCorpusDBHelper& db);
    /// The display form: the keys are the first corpus candidate's keystroke.
    static bool hideMatched(std::vector<CandidateInfo>& list, bool speedMode, std::size_t speedLimit,
                            ZtCorpusDBHelper& db);
    /// In speed mode, for a typed text of 1 to 5 characters, removes the words of at most speedLimit
    /// characters (not those of type bit 32).
    static void hideShort(const std::string& text, std::vector<ZtCandidateInfo>& list, bool speedMode,
                          std::size_t speedLimit);
    /// The display form: for a typed text of at most 5 characters (empty included), every short value goes.
    static void hideShort(const std::string& text, std::vector<CandidateInfo>& list, bool speedMode,
                          std::size_t speedLimit);
};
