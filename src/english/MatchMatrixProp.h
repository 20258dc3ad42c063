// One cell of the key-correction matrix: a banded edit distance with keyboard-neighbour costs.
#pragma once

#include <cstdint>

struct MatchMatrixProp {
    std::int32_t score = 9999;
    std::int32_t wordSkips = 0;      ///< Word letters with no typed letter.
    std::int32_t typedSkips = 0;     ///< Typed letters with no word letter.
    std::int32_t substitutions = 0;

    /// The score with extra cost for repeated edits of one kind; above 100 it becomes 99.
    int getPriorityScore() const {
        int s = score;
        if (wordSkips > 1) s += 20 * (wordSkips - 1);
        if (typedSkips > 1) s += 20 * (typedSkips - 1);
        if (substitutions > 1) s += 30 * (substitutions - 1);
        return s > 100 ? 99 : s;
    }
};
