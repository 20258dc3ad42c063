// The table a grid candidate source delivers: one titled row of items per category.
#pragma once

#include <string>
#include <vector>

struct AVTwoDCandidateData {
    /// An empty table: no rows.
    AVTwoDCandidateData() = default;
    /// Copies both; cells[i] holds the items of titles[i].
    AVTwoDCandidateData(const std::vector<std::string>& titles, const std::vector<std::vector<std::string>>& cells);
    /// Each row's first entry is its title, the rest its items; an empty row gets an empty title.
    explicit AVTwoDCandidateData(const std::vector<std::vector<std::string>>& rows);

    std::vector<std::string> titles;               ///< UTF-8, one category name per row.
    std::vector<std::vector<std::string>> cells;   ///< UTF-8 items of each row.
};
