// How a word's frequency becomes the base scores A and B of its main-dictionary record.
#include "common/ScoreMapping.h"

#include <algorithm>
#include <cmath>

namespace DataBuild {
namespace {

// Learned words score 22 (A) and 21 (B); a dictionary word must not reach them.
constexpr int kLearnedScoreA = 22;
constexpr int kLearnedScoreB = 21;

std::uint8_t clampScore(long v) { return static_cast<std::uint8_t>(std::clamp<long>(v, 0, 255)); }

}  // namespace

std::uint8_t ScoreMapping::scoreB(double log10Frequency) const {
    double t = 0;
    if (commonLog10 > rareLog10) t = (log10Frequency - rareLog10) / (commonLog10 - rareLog10);
    t = std::clamp(t, 0.0, 1.0);
    return clampScore(std::lround(rareScoreB + t * (commonScoreB - rareScoreB)));
}

std::uint8_t ScoreMapping::scoreA(double log10Frequency) const {
    return clampScore(static_cast<long>(scoreB(log10Frequency)) + scoreAOverB);
}

bool ScoreMapping::valid(const char** why) const {
    const char* reason = nullptr;
    if (!(commonLog10 > rareLog10)) reason = "the common anchor must lie above the rare one";
    else if (rareScoreB < 0 || commonScoreB > 255 || rareScoreB > commonScoreB) reason = "scores B must rise from 0 to at most 255";
    else if (commonScoreB >= kLearnedScoreB || commonScoreB + scoreAOverB >= kLearnedScoreA)
        reason = "common words would reach the scores of learned words";
    else if (rareScoreB + scoreAOverB < 0) reason = "score A would fall below 0";
    if (why) *why = reason;
    return reason == nullptr;
}

}  // namespace DataBuild
