// A source of one-dimensional candidate lists.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/TokenVector.h"
#include "util/CandidateInfo.h"

class IPredictor;

/// Gives the candidates of a list; the module owns its sources.
class OneDCandidateSource {
public:
    explicit OneDCandidateSource(std::string name) : m_name(std::move(name)) {}
    virtual ~OneDCandidateSource() = default;

    /// The candidates for the sentence and the typed keys (UTF-8); empty when there are none.
    virtual std::vector<CandidateInfo> getCandidateData(const ZELTO::TokenVector& tokens, const std::string& key) = 0;
    /// Applies a choice to the sentence.
    virtual void updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens,
                                   const std::vector<std::string>& items, int index) = 0;

    /// The source's name, fixed at construction.
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};
