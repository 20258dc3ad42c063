// The symbol grid: symbols by category from "Zt9symbol.tbl", and the recently used ones.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chinese/TwoDCandidateSource.h"
#include "util/IKeyValueStorage.h"

/// Reads the user's symbol file every time the grid opens. In replace mode a chosen symbol
/// replaces the caret token and the grid closes; otherwise it is inserted at the caret and the
/// grid stays open. The 8 symbols used last are kept in the key-value storage.
class SymbolCandidateData2D : public TwoDCandidateSource {
public:
    /// Takes the storage (owned) and reads the recently used symbols from it.
    explicit SymbolCandidateData2D(IKeyValueStorage* storage);

    /// The rows of the user's symbol file (copied from the installed one when missing or empty);
    /// when it cannot be read, the rows of the last read (none before the first), and one line on
    /// standard error until it reads again.
    AVTwoDCandidateData getCandidateData(const ZELTO::TokenVector& tokens) override;
    /// The replace mode.
    bool isCloseAfterSelection() override;
    /// The cell's symbol; "" for a heading, a cell outside the rows or the ideographic space.
    std::string getSelectedData(int row, int col) override;
    /// Replaces the caret token (replace mode) or inserts at the caret; nothing for a heading, a
    /// cell outside the rows or an empty cell.
    void updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, std::size_t row,
                           std::size_t col) override;

    /// Inserts a symbol token before the caret, even into an empty sentence.
    void insertSymbol(IPredictor& predictor, ZELTO::TokenVector& tokens, const avu8string& symbol);
    /// Makes the caret token the symbol; nothing for an empty sentence.
    void changeTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, const avu8string& symbol);
    /// Puts a new symbol first in the recently used list and stores the list; a symbol that an
    /// entry already holds changes nothing.
    void setRegularlyList(const std::string& symbol);
    /// Reads the recently used list from the storage (its first 50 bytes).
    void loadRecentlyUsedSymbols();
    /// The recently used symbols, most recent first.
    const std::vector<std::string>& recentlyUsedSymbols() const { return m_recentlyUsed; }

    /// Set by the context before it opens the grid.
    bool m_isReplaceMode = false;

private:
    std::vector<std::vector<std::string>> m_currentCandidateData2D;
    std::vector<std::string> m_recentlyUsed;
    std::unique_ptr<IKeyValueStorage> m_storage;
    bool m_reportedUnreadable = false;
};
