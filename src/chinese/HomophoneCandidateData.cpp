// The homophones of the character at the caret.
#include "chinese/HomophoneCandidateData.h"

#include "chinese/IPredictor.h"

HomophoneCandidateData::HomophoneCandidateData(IPredictor* predictor)
    : OneDCandidateSource("HomophoneCandidateSource"), m_predictor(predictor) {}

std::vector<CandidateInfo> HomophoneCandidateData::getCandidateData(const ZELTO::TokenVector& tokens,
                                                                    const std::string&) {
    // An empty sentence has no current token (-1), which must not reach the predictor as a size.
    const int index = tokens.currentTokenIndex();
    if (index < 0) return {};
    return m_predictor->getCandidateStrings(static_cast<std::size_t>(index));
}

void HomophoneCandidateData::updateTokenVector(IPredictor&, ZELTO::TokenVector&, const std::vector<std::string>&,
                                               int) {}
