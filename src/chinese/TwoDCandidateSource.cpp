// A source of the candidate grid: what fills it and what choosing a cell does.
#include "chinese/TwoDCandidateSource.h"

#include <stdexcept>

TwoDCandidateSource::TwoDCandidateSource(const std::string& identifier, const avu8string& title)
    : m_title(title), m_identifier(identifier) {}

TwoDCandidateSource::~TwoDCandidateSource() = default;

bool TwoDCandidateSource::isCloseAfterSelection() { return true; }
bool TwoDCandidateSource::isCommitBufAfterClose() { return false; }
bool TwoDCandidateSource::isCleanupBufAfterClose() { return false; }

std::string TwoDCandidateSource::getSelectedData(int, int) {
    throw std::runtime_error("getSelectedData is not supported by this data source");
}
