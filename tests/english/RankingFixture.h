// Candidates made in one line and a fixture that gives every ranking test a fresh process-wide state.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "english/ZtCandidateRanking.h"
#include "util/AVClock.h"

/// A candidate with the word (keystroke: the word), type bits, frequency and highlight positions.
inline ZtCandidateInfo rankCandidate(const std::string& word, std::uint32_t type, std::int32_t freq = 0,
                                     std::initializer_list<std::uint64_t> highlights = {}) {
    ZtCandidateInfo c(word, word, "", freq, 0, type, 1);
    for (std::uint64_t p : highlights) c.mHighlight.push_back(p);
    return c;
}

/// References to every entry of the vector, in order.
inline ZtCandidateRefs refsOf(std::vector<ZtCandidateInfo>& list) {
    ZtCandidateRefs refs;
    for (ZtCandidateInfo& c : list) refs.push_back(&c);
    return refs;
}

/// The words of a reference list, in order.
inline std::vector<std::string> wordsOf(const ZtCandidateRefs& refs) {
    std::vector<std::string> words;
    for (const ZtCandidateInfo* c : refs) words.push_back(c->mWord);
    return words;
}

class RankingTest : public testing::Test {
protected:
    void SetUp() override { ResetRankingState(); }
    void TearDown() override {
        ResetRankingState();
        AVClock::useSystemTime();
    }
};
