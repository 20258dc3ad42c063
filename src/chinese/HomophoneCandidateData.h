// The homophones of the character at the caret.
#pragma once

#include "chinese/OneDCandidateSource.h"

/// The predictor's candidate list of the sentence's current token.
class HomophoneCandidateData : public OneDCandidateSource {
public:
    /// Over the predictor (not owned).
    explicit HomophoneCandidateData(IPredictor* predictor);

    /// The predictor's list for the current token of tokens; the key is not used. Empty for an
    /// empty sentence, without asking the predictor.
    std::vector<CandidateInfo> getCandidateData(const ZELTO::TokenVector& tokens, const std::string& key) override;
    /// Nothing: the context applies the choice through the predictor.
    void updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, const std::vector<std::string>& items,
                           int index) override;

private:
    IPredictor* m_predictor;
};
