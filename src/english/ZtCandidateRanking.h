// The order in which English word and phrase candidates are shown: comparators, scores and reorderings.
#pragma once

#include <string>
#include <vector>

#include "english/MasterDetailValue.h"
#include "english/ZtCandidateInfo.h"
#include "english/ZtRankingState.h"

// Everything here reads the ranking state of ZtRankingState.h that the query has just written. Every sort is
// stable and falls back on the original position, since the comparators are no strict weak orderings.

/// The list the reorderings work on: references to the query's candidates, which stay where they are.
using ZtCandidateRefs = std::vector<ZtCandidateInfo*>;

/// Consonant clusters by their first letter ("bl", "scr", ...); filled on first use of GetAEIOUScore.
extern MasterDetailValue<char, std::string, int> g_consonantMDV;

/// True when a comes before b in the phrase and word ranking.
bool CmpAll(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
/// -1 when CmpAll(a, b), else 1 (never 0).
int CmpAll4qsort(const ZtCandidateInfo* a, const ZtCandidateInfo* b);
/// Sorts the whole list by CmpAll.
void SortByCmpAll(ZtCandidateRefs& list);

/// Leading keystroke characters equal to the keys for an exact-keystroke entry; else the run of highlights
/// 0, 1, 2, ... when it is at least 3 long, otherwise 0.
int GetPrefixScore(const ZtCandidateInfo& candidate);
/// How many typed letters past the first two begin a syllable of the word (bytes of mWord).
int GetAEIOUScore(const ZtCandidateInfo& candidate);
/// Number of space-separated words, at least 1.
int GetTokenSize(const std::string& text);

/// Removes capitalised user rows whose lower-cased word is listed too; the rest keep their order.
void showLowerCaseCandidateFirst(ZtCandidateRefs& list);
/// Sorts by frequency tier and, for keys of three or more letters, lifts the candidates that begin with the
/// typed letters. True when at least one does.
bool applyPrefixOrder(ZtCandidateRefs& list);
/// Keeps one candidate per common beginning near the top and interleaves the user rows; writes mAuxText and
/// mKeyLength of the listed candidates as scratch.
void fineTuneSameBaseWord(ZtCandidateRefs& list);

/// mWord of a is shorter (bytes).
bool CmpWordLength(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
/// Both or neither user rows: a has the higher frequency; otherwise a is the one that is no user row.
bool CmpWordTypeFreq(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
/// The word search's order: the greater mWord first, then the preferred record of the same word.
bool CmpWordType(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
/// -1 when CmpWordType(a, b), else 1 (never 0).
int CmpWordType4qsort(const ZtCandidateInfo* a, const ZtCandidateInfo* b);

/// The two mWord are equal.
bool CmpWord4p(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
/// Equal mWord, equal mMatchCode and the same number of highlights.
bool EqWordAndMatchToken(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
/// The greater mWord first; for equal words, true when a is a user row.
bool CmpWordUserType(const ZtCandidateInfo& a, const ZtCandidateInfo& b);
/// A lower-case vowel, y included.
bool isVowel(char c);
