// The radical and stroke grid: the characters sharing the caret character's radical, by strokes.
#pragma once

#include <string>
#include <vector>

#include "chinese/TwoDCandidateSource.h"
#include "model/Candidate.h"

class DAOIMTable;

/// One row per stroke value the radical's characters have, ascending, headed "<radical>:<strokes>";
/// choosing a character puts it at the caret, fixed, selected and cut from its words.
class RadStrokeCandidateData2D : public TwoDCandidateSource {
public:
    /// Over the module's table (not owned).
    explicit RadStrokeCandidateData2D(DAOIMTable* table);

    /// The rows of the caret character's radical, built again only for another radical or caret;
    /// empty without a caret character or without its radical.
    AVTwoDCandidateData getCandidateData(const ZELTO::TokenVector& tokens) override;
    /// Nothing for an empty sentence or a cell outside the rows.
    void updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, std::size_t row,
                           std::size_t col) override;

    /// Rebuilds the rows of the radical for the stroke values, each character at tokenIndex.
    void setRadicalCandidateVector(const std::string& radical, const std::vector<int>& strokes, std::size_t tokenIndex);

private:
    std::string m_radical;
    std::vector<std::vector<Candidate>> m_candidateRows;
    std::vector<std::vector<std::string>> m_stringRows;
    int m_tokenIndex = -1;
    DAOIMTable* m_table;
};
