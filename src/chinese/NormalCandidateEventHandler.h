// The key handler of the ordinary candidate list: the homophones of the current character.
#pragma once

#include "chinese/ICandidateEventhandler.h"
#include "util/Event.h"

class AV1DPageModel;
class OVDictionary;

/// Pages and moves the list, chooses by selection key, Space or Return, and hands over to the
/// near-sound grid when the user leaves the list upwards. "*CandidateUpdownByLine" and
/// "*CandidateUseVerticalMode" are read at every key, so a changed setting applies at once.
class NormalCandidateEventHandler : public ICandidateEventhandler {
public:
    /// The page model and the settings section are not owned; a null section reads the defaults.
    NormalCandidateEventHandler(AV1DPageModel* pageModel, OVDictionary* settings, ErrorSink errorSink);

    /// Raised with the page row of the chosen candidate, before the list ends.
    Event<int> selectEvent;
    /// Raised with true after the list ended upwards from its first candidate.
    Event<bool> switchTo2DEvent;
    /// Raised with true on Escape, before the list ends.
    Event<bool> cancelEvent;

    /// Raises selectEvent with the page row, then ends the list.
    void candidateSelect(int position);

    bool postFunctionHandler(OVInputCommand* cmd) override;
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
    bool rightCommand(OVInputCommand* cmd) override;
    bool leftCommand(OVInputCommand* cmd) override;

private:
    bool onFirstCandidate() const;
    bool leaveUpwards();
    bool byLine() const;
    bool vertical() const;

    AV1DPageModel* m_pageModel;
    OVDictionary* m_settings;
};
