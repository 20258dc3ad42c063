// What the key handlers of the one-dimensional candidate lists share.
#include "chinese/OneDListKeys.h"

#include "chinese/ICandidateEventhandler.h"
#include "framework/OVInputCommand.h"
#include "util/AV1DPageModel.h"

namespace OneDListKeys {

// Maps a key to a row of the current page and turns that row into a selection followed by the end
// of the list, or into a wrong-key notice with the list left open.
int pageRowOfKey(const AV1DPageModel& model, const OVInputCommand& cmd) {
    const int code = cmd.code();
    // Checked before the cast to char, which could otherwise fold a large code onto a selection
    // key: 321 would typically become 65, "A".
    if (code <= 0 || code > 127) return -1;
    return model.keyToPageRowIndex(static_cast<char>(code));
}

void selectAndEnd(Event<int>& selectEvent, AV1DPageModel& model, int pageRow) {
    selectEvent.trigger(pageRow);
    model.end();
}

bool chooseByKeyOrRefuse(ICandidateEventhandler& handler, Event<int>& selectEvent, AV1DPageModel& model,
                         const OVInputCommand& cmd) {
    const int row = pageRowOfKey(model, cmd);
    if (row < 0) {
        handler.raiseError(ICandidateEventhandler::WrongKeyNotice);
    } else {
        selectAndEnd(selectEvent, model, row);
    }
    return true;
}

}  // namespace OneDListKeys
