// The process-wide English ranking state.
#include "english/ZtRankingState.h"

std::int64_t g_lCurrentTime = 0;
std::string g_CurrentUserKeyStroke;
std::map<std::string, int> g_PredictIndexMap;
const ZtDetailListOfMaster* g_pRelatedWordList = nullptr;
bool g_enablePrefixSort = false;
bool g_is2ndSort = false;

void ResetRankingState() {
    g_lCurrentTime = 0;
    g_CurrentUserKeyStroke.clear();
    g_PredictIndexMap.clear();
    // Nothing is freed; this only points at a list held elsewhere.
    g_pRelatedWordList = nullptr;
    g_enablePrefixSort = false;
    g_is2ndSort = false;
}

void SetPredictIndexMap(const std::vector<ZtCandidateInfo>& predictions) {
    g_PredictIndexMap.clear();
    // emplace leaves a word that is already present alone, so the list a, b, a gives a the
    // position 0 and b the position 1.
    for (std::size_t i = 0; i < predictions.size(); ++i)
        g_PredictIndexMap.emplace(predictions[i].mWord, static_cast<int>(i));
}
