// The cell chosen in the candidate grid.
#pragma once

#include <cstdint>

/// A grid selection: the row among the source's rows (not the row on the page) and the entry of
/// that row, 0 being its heading and the items counting from 1.
struct TwoDCandidateSelectArgs {
    std::int32_t row = 0;
    std::int32_t col = 0;
};
