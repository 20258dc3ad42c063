// The idiom grid: the idioms the engine-facing service gives for the caret character.
#pragma once

#include <string>
#include <vector>

#include "chinese/TwoDCandidateSource.h"

class DAOIMTable;
class OVService;

/// Rows as the service returns them (a heading, then idioms); the host's service has none, so
/// the grid is empty there. Closing the grid commits the composition.
class IdiomCandidateData2D : public TwoDCandidateSource {
public:
    /// Over the module's table and the predictor (neither owned nor used by the operations).
    IdiomCandidateData2D(DAOIMTable* table, IPredictor* predictor);

    /// The service asked for rows; not owned, replaced by the context at every key.
    void setOVService(OVService* service);
    /// The service's rows for the caret character (the empty word without one); none without a service.
    AVTwoDCandidateData getCandidateData(const ZELTO::TokenVector& tokens) override;
    /// Commits the composition after the grid closes.
    bool isCommitBufAfterClose() override;
    /// With the caret at the start of a sentence, inserts the chosen idiom there as one token;
    /// otherwise nothing.
    void updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, std::size_t row,
                           std::size_t col) override;

private:
    std::vector<std::vector<std::string>> m_rows;
    std::string m_word;
    OVService* m_service = nullptr;
    DAOIMTable* m_table;
    IPredictor* m_predictor;
};
