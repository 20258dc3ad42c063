// The IBus engine's view of the host's windows: the candidate window's page, notices and the tooltip.
#pragma once

#include "platform/IBusPanel.h"

namespace ZeltoIBus {

/// Reads the candidate, notice and tooltip windows on screen as the terminal client records them;
/// a grid is given row by row (its current row), with its title and the row's caption as
/// auxiliary text before the page and the notices.
class IBusWindowsPanel : public ZeltoPlatform::IBusPanelSource {
public:
    ZeltoPlatform::IBusPanelState read() override;
    /// A click at the candidate's centre in the top-most candidate window.
    bool clickCandidate(std::size_t index) override;
};

}  // namespace ZeltoIBus
