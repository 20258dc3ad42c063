// The characters that match typed keys holding the wildcards "*" or "?".
#pragma once

#include "chinese/OneDCandidateSource.h"

/// The predictor's candidate list of a key string.
class PartialHomophoneCandidateSource : public OneDCandidateSource {
public:
    /// Over the predictor (not owned).
    explicit PartialHomophoneCandidateSource(IPredictor* predictor);

    /// The predictor's list for the whole typed key string with its wildcards; the sentence is
    /// not used. Empty when nothing matches.
    std::vector<CandidateInfo> getCandidateData(const ZELTO::TokenVector& tokens, const std::string& key) override;
    /// Nothing: the context applies the choice through the predictor.
    void updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, const std::vector<std::string>& items,
                           int index) override;

private:
    IPredictor* m_predictor;
};
