// The table a grid candidate source delivers: one titled row of items per category.
#include "util/AVTwoDCandidateData.h"

AVTwoDCandidateData::AVTwoDCandidateData(const std::vector<std::string>& titles_,
                                         const std::vector<std::vector<std::string>>& cells_)
    : titles(titles_), cells(cells_) {}

AVTwoDCandidateData::AVTwoDCandidateData(const std::vector<std::vector<std::string>>& rows) {
    for (const std::vector<std::string>& row : rows) {
        titles.push_back(row.empty() ? std::string() : row.front());
        cells.emplace_back(row.empty() ? row.end() : row.begin() + 1, row.end());
    }
}
