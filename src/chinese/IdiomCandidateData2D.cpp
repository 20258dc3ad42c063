// The idiom grid: the idioms the engine-facing service gives for the caret character.
#include "chinese/IdiomCandidateData2D.h"

#include "framework/OVService.h"
#include "model/Token.h"

#include <memory>

// Asks the service for idiom rows on the word at the caret and keeps them, so that a later choice
// by row and column is resolved against the rows the grid showed. A choice therefore needs a query
// before it; until then there are no rows and it does nothing.
IdiomCandidateData2D::IdiomCandidateData2D(DAOIMTable* table, IPredictor* predictor)
    : TwoDCandidateSource("Idiom", "成語查詢"), m_table(table), m_predictor(predictor) {}

void IdiomCandidateData2D::setOVService(OVService* service) { m_service = service; }

AVTwoDCandidateData IdiomCandidateData2D::getCandidateData(const ZELTO::TokenVector& tokens) {
    m_word.clear();
    const ZELTO::TokenPtr token = tokens.empty() ? nullptr : tokens._currentToken();
    if (token && !token->word.empty() && token->word != " ") m_word = token->word;
    m_rows = m_service ? m_service->getIdiom2DCandidateData(U8ToU16(m_word)) : std::vector<std::vector<std::string>>();
    return AVTwoDCandidateData(m_rows);
}

bool IdiomCandidateData2D::isCommitBufAfterClose() { return true; }

void IdiomCandidateData2D::updateTokenVector(IPredictor&, ZELTO::TokenVector& tokens, std::size_t row,
                                             std::size_t col) {
    // Column 0 is the row's heading, so with three cells only columns 1 and 2 can be chosen.
    if (row >= m_rows.size() || col == 0 || col >= m_rows[row].size() || tokens.empty() || tokens.caret != 0) return;
    auto token = std::make_shared<ZELTO::Token>();
    token->setWordInUTF8(m_rows[row][col]);
    tokens.insertBeforeCaret(token);
}
