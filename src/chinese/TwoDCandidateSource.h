// A source of the candidate grid: what fills it and what choosing a cell does.
#pragma once

#include <cstddef>
#include <string>

#include "model/TokenVector.h"
#include "util/AVTwoDCandidateData.h"
#include "util/AVUtf8.h"

class IPredictor;

/// The module owns one source of each kind and lends it to its contexts. Rows count from 0,
/// cells of a row from 1 (cell 0 is the row's title).
class TwoDCandidateSource {
public:
    /// identifier names the source in the grid page and the switching map; title is shown (UTF-8).
    TwoDCandidateSource(const std::string& identifier, const avu8string& title);
    virtual ~TwoDCandidateSource();

    /// The grid for the current composition; empty when there is nothing to show.
    virtual AVTwoDCandidateData getCandidateData(const ZELTO::TokenVector& tokens) = 0;
    /// Whether the grid closes after a cell is chosen; true.
    virtual bool isCloseAfterSelection();
    /// Whether closing the grid commits the composition; false.
    virtual bool isCommitBufAfterClose();
    /// Whether closing the grid empties the composition and the pending keys; false.
    virtual bool isCleanupBufAfterClose();
    /// The text of a cell; throws std::runtime_error here, as only the symbol source answers.
    virtual std::string getSelectedData(int row, int col);
    /// Applies the chosen cell; a cell outside the data changes nothing.
    virtual void updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, std::size_t row,
                                   std::size_t col) = 0;

    const std::string& identifier() const { return m_identifier; }
    const avu8string& title() const { return m_title; }

private:
    avu8string m_title;
    std::string m_identifier;
};
