// The key handler of the candidate grid.
#pragma once

#include "chinese/ICandidateEventhandler.h"
#include "chinese/TwoDCandidateSelectArgs.h"
#include "util/Event.h"

class AV2DPageModel;

/// Moves over the grid's pages, rows and column pages (stopping at the ends), and reports the
/// chosen cell; the grid stays open after a choice, for the context to decide.
class TwoDCandidateEventHandler : public ICandidateEventhandler {
public:
    /// The grid page model is not owned.
    TwoDCandidateEventHandler(AV2DPageModel* pageModel, ErrorSink errorSink);

    /// Raised with the chosen cell; it may name an empty cell.
    Event<const TwoDCandidateSelectArgs&> selectEvent;
    /// Raised with true before the grid ends.
    Event<bool> closeEvent;
    /// Raised with true on Control+Up: the next grid source.
    Event<bool> switchSourceEvent;

    /// A selection key chooses the item of the highlighted row under it; other keys are refused.
    bool postFunctionHandler(OVInputCommand* cmd) override;
    /// Consumed, nothing done.
    bool withShiftCommand(OVInputCommand* cmd) override;
    /// Control+Up switches the source; every Control key is consumed.
    bool withCtrlCommand(OVInputCommand* cmd) override;
    /// A click: columns 1 and 10 scroll the clicked row, 2 to 9 choose a cell.
    bool mouseCommand(OVInputCommand* cmd) override;
    bool returnCommand(OVInputCommand* cmd) override;
    bool escapeCommand(OVInputCommand* cmd) override;
    bool backspaceCommand(OVInputCommand* cmd) override;
    bool pageUpCommand(OVInputCommand* cmd) override;
    bool upCommand(OVInputCommand* cmd) override;
    bool pageDownCommand(OVInputCommand* cmd) override;
    bool downCommand(OVInputCommand* cmd) override;
    bool rightCommand(OVInputCommand* cmd) override;
    bool leftCommand(OVInputCommand* cmd) override;

    /// The notice of a key the grid refuses (unlike the lists' notice).
    static const char* const WrongGridKeyNotice;

private:
    bool close();
    void select(std::size_t row, std::size_t col);

    AV2DPageModel* m_pageModel;
};
