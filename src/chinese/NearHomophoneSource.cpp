// The near-sound grid: syllables that sound like the caret token's, each with its characters.
#include "chinese/NearHomophoneSource.h"

#include "chinese/IPredictor.h"
#include "chinese/TokenLinks.h"
#include "tables/DAOIMTable.h"

namespace {

// Keeps the titles and rows of the last query so that a chosen cell can be traced back to its
// character and its syllable. A choice rewrites the caret token, cuts it from its words, predicts
// again and then fixes the tokens before it.
std::string firstCharacter(const avu8string& text) {
    if (text.empty()) return std::string();
    auto next = text.u8begin();
    ++next;
    return std::string(text.u8begin().base(), next.base());
}

}  // namespace

NearHomophoneSource::NearHomophoneSource(DAOIMTable* table)
    : TwoDCandidateSource("NearHomophone", "近音表"), m_table(table) {}

AVTwoDCandidateData NearHomophoneSource::getCandidateData(const ZELTO::TokenVector& tokens) {
    // Without a caret token the last query's rows would be chosen into a token that is not there.
    if (tokens.empty()) return AVTwoDCandidateData();
    const ZELTO::TokenPtr token = tokens._currentToken();
    if (token && !token->charStrVec.empty()) {
        const AVTwoDCandidateData data =
            m_table->getSimilarCandidates(token->charStrVec, static_cast<std::size_t>(tokens.currentTokenIndex()));
        m_titles = data.titles;
        m_rows = data.cells;
    }
    return AVTwoDCandidateData(m_titles, m_rows);
}

void NearHomophoneSource::updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, std::size_t row,
                                            std::size_t col) {
    // Cells are counted from 1 here, so a row of three accepts columns 1 to 3 and reads indexes 0
    // to 2.
    if (tokens.empty() || col < 1 || row >= m_titles.size() || row >= m_rows.size() || m_rows[row].size() < col) return;
    const std::string cell = m_rows[row][col - 1];
    const std::size_t i = static_cast<std::size_t>(tokens.currentTokenIndex());
    ZELTO::Token& t = *tokens[i];
    // Choosing the word already there only pins it: its syllable and links stay and no new
    // prediction runs.
    if (t.word == cell) {
        t.isFixed = true;
        return;
    }
    t.charStrVec = {m_titles[row]};
    t.isFixed = true;
    t.isSelected = true;
    TokenLinks::cutOut(tokens, i, i);
    // Just the first character of the cell goes into the token, taken as a whole UTF-8 character
    // and not as one byte.
    t.setWordInUTF8(firstCharacter(cell));
    predictor.predict();
    TokenLinks::fixTokensBefore(tokens, i);
}
