// The key handler of the wildcard list: the characters that match keys holding "*" or "?".
#pragma once

#include "chinese/ICandidateEventhandler.h"
#include "util/Event.h"

class AV1DPageModel;

/// The list has no highlight of its own: every move is by page, Return and Shift choose the
/// first candidate of the page, and Left and Right are refused.
class PartialMatchCandidateEventhandler : public ICandidateEventhandler {
public:
    /// The page model is not owned.
    PartialMatchCandidateEventhandler(AV1DPageModel* pageModel, ErrorSink errorSink);

    /// Raised with the page row of the chosen candidate, before the list ends.
    Event<int> selectEvent;

    /// Raises selectEvent with the page row, then ends the list.
    void candidateSelect(int position);

    bool postFunctionHandler(OVInputCommand* cmd) override;
    /// Chooses the first candidate of the page and consumes the key; declines with no list.
    bool withShiftCommand(OVInputCommand* cmd) override;
    bool mouseCommand(OVInputCommand* cmd) override;
    bool returnCommand(OVInputCommand* cmd) override;
    bool escapeCommand(OVInputCommand* cmd) override;
    bool backspaceCommand(OVInputCommand* cmd) override;
    bool deleteCommand(OVInputCommand* cmd) override;
    bool pageUpCommand(OVInputCommand* cmd) override;
    bool upCommand(OVInputCommand* cmd) override;
    bool spaceCommand(OVInputCommand* cmd) override;
    bool pageDownCommand(OVInputCommand* cmd) override;
    bool downCommand(OVInputCommand* cmd) override;

private:
    bool chooseFirstOfPage();

    AV1DPageModel* m_pageModel;
};
