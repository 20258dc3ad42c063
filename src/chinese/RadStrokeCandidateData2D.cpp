// The radical and stroke grid: the characters sharing the caret character's radical, by strokes.
#include "chinese/RadStrokeCandidateData2D.h"

#include "chinese/IPredictor.h"
#include "chinese/TokenLinks.h"
#include "tables/DAOIMTable.h"

// Builds a grid of characters under the caret character's radical and writes the chosen one back
// into the sentence. getCandidateData finds the radical, has the candidate rows filled, and
// mirrors their words as strings for display. updateTokenVector then reads the candidate rows, so
// a grid must have been built before a choice has any effect. Both row sets share the same row and
// column numbers.
RadStrokeCandidateData2D::RadStrokeCandidateData2D(DAOIMTable* table)
    : TwoDCandidateSource("RadStroke", "部首筆畫表"), m_table(table) {}

AVTwoDCandidateData RadStrokeCandidateData2D::getCandidateData(const ZELTO::TokenVector& tokens) {
    std::string radical;
    const ZELTO::TokenPtr token = tokens.empty() ? nullptr : tokens._currentToken();
    if (token && !token->word.empty() && token->word != " ") m_table->getRadicalString(token->word, radical, false);
    if (radical.empty() || radical == " ") return AVTwoDCandidateData();
    const int index = tokens.currentTokenIndex();
    // The caret index is part of the cache key because the candidates carry it as their position;
    // the same radical at another caret needs new rows.
    if (radical == m_radical && index == m_tokenIndex && !m_stringRows.empty()) return AVTwoDCandidateData(m_stringRows);

    m_radical = radical;
    m_tokenIndex = index;
    // Every stroke value present gets its row: counting 0 to the number of values would miss the higher ones.
    setRadicalCandidateVector(radical, m_table->getRadStrokeValuesByComposedString(radical),
                              static_cast<std::size_t>(index));
    m_stringRows.clear();
    for (const std::vector<Candidate>& row : m_candidateRows) {
        std::vector<std::string> words;
        for (const Candidate& c : row) words.push_back(c.word);
        m_stringRows.push_back(words);
    }
    return AVTwoDCandidateData(m_stringRows);
}

void RadStrokeCandidateData2D::setRadicalCandidateVector(const std::string& radical, const std::vector<int>& strokes,
                                                         std::size_t tokenIndex) {
    m_candidateRows.clear();
    for (int s : strokes) {
        std::vector<Vocabulary> found;
        if (!m_table->getRadStrokeByComposedString(radical, found, std::to_string(s)) || found.empty()) continue;
        // The heading takes column 0, for example "木:4", so characters start at column 1 and
        // updateTokenVector refuses column 0.
        std::vector<Candidate> row{Candidate(avu8string(radical + ":" + std::to_string(s)))};
        for (const Vocabulary& v : found) row.emplace_back(v, tokenIndex);
        m_candidateRows.push_back(row);
    }
}

void RadStrokeCandidateData2D::updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, std::size_t row,
                                                 std::size_t col) {
    if (tokens.empty() || row >= m_candidateRows.size() || col == 0 || col >= m_candidateRows[row].size()) return;
    const Candidate chosen = m_candidateRows[row][col];
    const int current = tokens.currentTokenIndex();
    const std::size_t start = chosen.position;
    // The caret may have moved since the grid was built; a position after it would give a reversed
    // span.
    if (current < 0 || start > static_cast<std::size_t>(current)) return;
    const std::size_t last = static_cast<std::size_t>(current);

    // When the span already reads as the chosen word, fixing it is enough, and no new prediction
    // is run.
    if (tokens.composedString(static_cast<int>(start), current + 1) == chosen.word) {
        for (std::size_t k = start; k <= last; ++k) tokens[k]->isFixed = true;
        return;
    }
    for (std::size_t k = start; k <= last; ++k) {
        tokens[k]->isFixed = true;
        tokens[k]->isSelected = true;
    }
    // The links are cut before the word is written, and prediction runs last on the fixed tokens.
    TokenLinks::cutOut(tokens, start, last);
    tokens.setWordsToTokens(static_cast<int>(start), chosen.word);
    predictor.predict();
    TokenLinks::fixTokensBefore(tokens, last);
}
