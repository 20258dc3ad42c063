// The process-wide state that an English candidate query writes and the ranking comparators then read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "english/ZtCandidateInfo.h"
#include "english/ZtDetailListOfMaster.h"

// One copy for every corpus manager; main thread only. Each query rewrites it before its ranking reads it.

/// Seconds since the epoch: the time of the last query less one hour (0 at start).
extern std::int64_t g_lCurrentTime;
/// The keys of the last word or phrase query with every space removed, case kept; its size is the key length.
extern std::string g_CurrentUserKeyStroke;
/// Each word of the last query's predictions to its position (the first one for a word listed twice).
extern std::map<std::string, int> g_PredictIndexMap;
/// The system next-word list whose master word equals the last word query's keys; null when there is none.
extern const ZtDetailListOfMaster* g_pRelatedWordList;
/// Set only while the prefix order sorts its prefix groups.
extern bool g_enablePrefixSort;
/// Set only while the prefix order sorts the head of its first other group again.
extern bool g_is2ndSort;

/// Back to the start: no time, no keys, no predictions, no related list, both switches off (for tests).
void ResetRankingState();
/// Rebuilds g_PredictIndexMap from a prediction list: each word to the position where it first occurs.
void SetPredictIndexMap(const std::vector<ZtCandidateInfo>& predictions);
