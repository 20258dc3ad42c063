// The key handler of the custom-word list: the phrases before the caret to add or remove.
#pragma once

#include "chinese/ICandidateEventhandler.h"
#include "util/Event.h"

class AV1DPageModel;

/// Takes only the selection keys "2" to "7" (a click on column n counts as the key n + 1) and
/// Escape; every other key (the base declines them all) reaches postFunctionHandler, is refused
/// with a notice, and the list stays open.
class CustomWordCandidateEventHandler : public ICandidateEventhandler {
public:
    /// The page model is not owned.
    CustomWordCandidateEventHandler(AV1DPageModel* pageModel, ErrorSink errorSink);

    /// Raised with the index of the chosen word ("2" is 0), before closeEvent.
    Event<int> selectEvent;
    /// Raised with true when the list closes, by a choice or by Escape.
    Event<bool> closeEvent;

    /// Chooses with "2" to "7", or refuses the key; consumed either way.
    bool postFunctionHandler(OVInputCommand* cmd) override;
    /// Closes the list without a choice.
    bool escapeCommand(OVInputCommand* cmd) override;

private:
    AV1DPageModel* m_pageModel;
};
