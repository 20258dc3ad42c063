// The near-sound grid: syllables that sound like the caret token's, each with its characters.
#pragma once

#include <string>
#include <vector>

#include "chinese/TwoDCandidateSource.h"

class DAOIMTable;

/// Rows titled by a syllable, from the table's near sounds of the caret token; choosing a cell
/// gives the token that character and syllable, fixed and cut from its words.
class NearHomophoneSource : public TwoDCandidateSource {
public:
    /// Over the module's table (not owned).
    explicit NearHomophoneSource(DAOIMTable* table);

    /// The table's near sounds of the caret token, kept as the last query; a token without
    /// character strings shows the last query again; an empty sentence shows an empty grid.
    AVTwoDCandidateData getCandidateData(const ZELTO::TokenVector& tokens) override;
    /// Over the last query; nothing for an empty sentence or a cell outside it.
    void updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, std::size_t row,
                           std::size_t col) override;

private:
    std::vector<std::string> m_titles;
    std::vector<std::vector<std::string>> m_rows;
    DAOIMTable* m_table;
};
