// What the key handlers of the one-dimensional candidate lists share.
#pragma once

#include "util/Event.h"

class AV1DPageModel;
class ICandidateEventhandler;
class OVInputCommand;

namespace OneDListKeys {

/// The row of the current page that the key's code chooses as a selection key; -1 when it
/// chooses none, and for a code outside ASCII (a key holds one byte).
int pageRowOfKey(const AV1DPageModel& model, const OVInputCommand& cmd);
/// Raises the selection with the page row, then ends the list: the subscriber still reads the
/// chosen candidate from the page model.
void selectAndEnd(Event<int>& selectEvent, AV1DPageModel& model, int pageRow);
/// Chooses the row the key names as a selection key, or refuses the key with the wrong-key
/// notice and leaves the list open; the key is consumed either way (true).
bool chooseByKeyOrRefuse(ICandidateEventhandler& handler, Event<int>& selectEvent, AV1DPageModel& model,
                         const OVInputCommand& cmd);

}  // namespace OneDListKeys
