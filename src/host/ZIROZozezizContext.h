// The host's context of a table input method: points the engine adapters at the host objects of
// each call, turns framework keys and candidate clicks into key commands for the engine context.
#pragma once

#include <cstddef>

#include "host/EngineContextWrapper.h"

namespace VovuDezezev {

/// Between sessions the candidate and service adapters keep the loader service.
class ZIROZozezizContext : public EngineContextWrapper {
public:
    /// Grid clicks outside these columns and rows are refused.
    static constexpr std::size_t kFirstGridColumn = 1;
    static constexpr std::size_t kLastGridColumn = 10;
    static constexpr std::size_t kLastGridRow = 7;

    /// Over the module's section and service adapter (neither owned) and an engine context,
    /// which the wrapper owns.
    ZIROZozezizContext(OVDictionary* section, OVInputMethodContext* engineContext, MVService* service);

protected:
    /// A click on the grid (columns 1 to 10, rows 0 to 7) as a grid command, on a list as the
    /// digit key of its column ('1' for column 0) from the mouse. False for a refused click.
    bool clickCommand(OVCandidateService* candidateService, std::size_t index, std::size_t row,
                      AVInputCommand& command) override;
};

}  // namespace VovuDezezev
