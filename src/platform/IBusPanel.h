// What the input method's candidate, notice and tooltip windows show, as an IBus engine passes it on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ZeltoPlatform {

/// The candidates of one page (a grid: of its current row) and the texts around them.
struct IBusPanelState {
    std::vector<std::string> candidates;  ///< UTF-8, in order; empty when no candidate window is shown
    std::vector<std::string> labels;      ///< the selection key of each candidate ("" for none)
    int cursor = -1;                      ///< the highlighted candidate; -1 when none is
    bool vertical = true;                 ///< a list shown top to bottom
    std::string auxiliary;                ///< the page, a grid's title and row, notices, the tooltip; "" for none

    bool operator==(const IBusPanelState& other) const
    {
        return candidates == other.candidates && labels == other.labels && cursor == other.cursor &&
               vertical == other.vertical && auxiliary == other.auxiliary;
    }
    bool operator!=(const IBusPanelState& other) const { return !(*this == other); }
};

/// Reads the windows on screen for the focused client, and clicks in them.
class IBusPanelSource {
public:
    virtual ~IBusPanelSource() = default;
    /// What the windows show now.
    virtual IBusPanelState read() = 0;
    /// Clicks the candidate shown at index (from 0, in the order read gave them); false when
    /// there is none there.
    virtual bool clickCandidate(std::size_t index) = 0;
};

}  // namespace ZeltoPlatform
