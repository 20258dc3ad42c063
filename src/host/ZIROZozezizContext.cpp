// The host's context of a table input method: its clicks on the candidate grid.
#include "host/ZIROZozezizContext.h"

#include "framework/VovuDezezev/OVCandidatePanel.h"
#include "framework/VovuDezezev/OVCandidateService.h"
#include "util/AVInputCommand.h"

namespace VovuDezezev {

namespace {

// Turns a click on a two-dimensional candidate panel into a command that carries the clicked
// column and row, and leaves every other click to EngineContextWrapper. The command holds no key;
// its source type of 2 marks it as coming from the grid.
constexpr int kSourceGrid = 2;

}  // namespace

ZIROZozezizContext::ZIROZozezizContext(OVDictionary* section, OVInputMethodContext* engineContext, MVService* service)
    : EngineContextWrapper(section, engineContext, service, true)
{
}

bool ZIROZozezizContext::clickCommand(OVCandidateService* candidateService, std::size_t index, std::size_t row,
                                      AVInputCommand& command)
{
    // A missing service or panel is treated like a list panel, so the base class decides about the
    // click.
    OVCandidatePanel* panel = candidateService != nullptr ? candidateService->currentCandidatePanel() : nullptr;
    if (panel == nullptr || !panel->isTwoDimensionalPanel())
        return EngineContextWrapper::clickCommand(candidateService, index, row, command);
    // Columns start at 1, so index 0 is refused, while row 0 is valid. A refused click leaves the
    // caller's command unchanged.
    if (index < kFirstGridColumn || index > kLastGridColumn || row > kLastGridRow) return false;
    command = AVInputCommand(0, 0, AVInputCommand::NormalKey);
    command.m_sourceType = kSourceGrid;
    command.m_candi2DColIndex = static_cast<int>(index);
    command.m_candi2DRowIndex = static_cast<int>(row);
    return true;
}

}  // namespace VovuDezezev
