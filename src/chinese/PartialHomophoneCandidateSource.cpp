// The characters that match typed keys holding the wildcards "*" or "?".
#include "chinese/PartialHomophoneCandidateSource.h"

#include "chinese/IPredictor.h"

// Hands the typed keys to the predictor and returns its list as it comes, keeping no copy. The
// predictor is used without a null test, so it must be valid and outlive this source.
PartialHomophoneCandidateSource::PartialHomophoneCandidateSource(IPredictor* predictor)
    : OneDCandidateSource("PartialHomophoneCandidateSource"), m_predictor(predictor) {}

std::vector<CandidateInfo> PartialHomophoneCandidateSource::getCandidateData(const ZELTO::TokenVector&,
                                                                             const std::string& key) {
    return m_predictor->getCandidateStrings(key);
}

void PartialHomophoneCandidateSource::updateTokenVector(IPredictor&, ZELTO::TokenVector&,
                                                        const std::vector<std::string>&, int) {}
