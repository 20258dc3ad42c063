// The key handler of a special mode's candidate list (phrase templates, acronym, sub-sequence).
#pragma once

#include "chinese/ICandidateEventhandler.h"
#include "util/Event.h"

class AV1DPageModel;

/// Moves the highlight by one candidate with the arrows and chooses the highlighted one with
/// Return, Tab or Space. It refuses nothing: every key it declines goes to the special mode.
class SpecialModeCandidateEventHandler : public ICandidateEventhandler {
public:
    /// The page model is not owned.
    SpecialModeCandidateEventHandler(AV1DPageModel* pageModel, ErrorSink errorSink);

    /// Raised with the page row of the chosen candidate, before the list ends.
    Event<int> selectEvent;
    /// Raised with true on Escape, before the list ends.
    Event<bool> cancelEvent;

    /// Raises selectEvent with the page row, then ends the list.
    void candidateSelect(int position);

    bool mouseCommand(OVInputCommand* cmd) override;
    bool returnCommand(OVInputCommand* cmd) override;
    bool tabCommand(OVInputCommand* cmd) override;
    bool spaceCommand(OVInputCommand* cmd) override;
    bool escapeCommand(OVInputCommand* cmd) override;
    bool pageUpCommand(OVInputCommand* cmd) override;
    bool upCommand(OVInputCommand* cmd) override;
    bool pageDownCommand(OVInputCommand* cmd) override;
    bool downCommand(OVInputCommand* cmd) override;
    bool rightCommand(OVInputCommand* cmd) override;
    bool leftCommand(OVInputCommand* cmd) override;

private:
    bool chooseHighlighted();

    AV1DPageModel* m_pageModel;
};
