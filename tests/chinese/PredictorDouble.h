// A predictor that answers from a fixed list and records what it was asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chinese/IPredictor.h"

namespace ChineseTest {

/// Every operation does nothing; the candidate lists come from the two maps and each request
/// is recorded ("index 2", "keys a*").
class PredictorDouble : public IPredictor {
public:
    PredictorDouble() : IPredictor(0, 0, nullptr, nullptr, nullptr) {}

    void clearAll() override {}
    bool insertBeforeCaret(const SequencePackage&) override { return false; }
    bool insertWordsBeforeCaret(const std::string&) override { return false; }
    void markWordBoundary(std::size_t) override {}
    void predict() override { ++predictions; }
    std::vector<CandidateInfo> getCandidateStrings(std::size_t tokenIndex) override
    {
        requests.push_back("index " + std::to_string(tokenIndex));
        auto it = byIndex.find(tokenIndex);
        return it == byIndex.end() ? std::vector<CandidateInfo>() : it->second;
    }
    std::vector<CandidateInfo> getCandidateStrings(const std::string& keys) override
    {
        requests.push_back("keys " + keys);
        auto it = byKeys.find(keys);
        return it == byKeys.end() ? std::vector<CandidateInfo>() : it->second;
    }
    bool setSelectedCandidate(std::size_t, std::size_t) override { return false; }
    bool rotateTopCandidates(std::size_t, std::size_t) override { return false; }
    void setCandidateVector(std::size_t) override {}
    void addCandidates(const std::string&, std::size_t, int) override {}

    std::map<std::size_t, std::vector<CandidateInfo>> byIndex;
    std::map<std::string, std::vector<CandidateInfo>> byKeys;
    std::vector<std::string> requests;
    int predictions = 0;
};

}  // namespace ChineseTest
