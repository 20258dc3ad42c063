// Argument of the Chinese context's candidate-selected event: what was chosen from which list, and when.
#pragma once

#include "util/AVDateTime.h"

#include <string>
#include <vector>

struct CandidateSelectedEventArgs {
    /// time: seconds since the epoch.
    CandidateSelectedEventArgs(const std::string& word_, int index_, const std::vector<std::string>& candidates_,
                               double time_)
        : word(word_), time(time_), candidates(candidates_), index(index_) {}

    std::string word;                     ///< UTF-8 word in the buffer.
    AVDateTime time;                      ///< When the candidate was chosen.
    std::vector<std::string> candidates;  ///< UTF-8 candidate texts of the list.
    int index;                            ///< Position of the chosen candidate.
};
