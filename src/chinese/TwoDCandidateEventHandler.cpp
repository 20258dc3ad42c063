// The key handler of the candidate grid.
#include "chinese/TwoDCandidateEventHandler.h"

#include "framework/OVInputCommand.h"
#include "util/AV2DPageModel.h"

#include <utility>

// Turns keys and clicks on the candidate grid into moves of a borrowed page model or into events
// for whoever subscribed. Choices by key and by mouse meet in select, which only reports the cell;
// return, escape and backspace meet in close. Every handler returns true, even for a key it
// refuses, so no key handled here is offered onward as unhandled.
const char* const TwoDCandidateEventHandler::WrongGridKeyNotice = "按鍵錯誤";

namespace {
const int kUpKey = 30;
const int kPageRows = 8;
const int kLeftArrowColumn = 1;
const int kRightArrowColumn = 10;
}  // namespace

TwoDCandidateEventHandler::TwoDCandidateEventHandler(AV2DPageModel* pageModel, ErrorSink errorSink)
    : ICandidateEventhandler(std::move(errorSink)), m_pageModel(pageModel) {}

bool TwoDCandidateEventHandler::postFunctionHandler(OVInputCommand* cmd) {
    const int code = cmd->code();
    // The range is checked before the cast because narrowing could turn a large code into a valid
    // key: 304 would become 48, the character 0. Codes outside 1 to 127 get -1 and are refused
    // like unknown keys.
    const int index = (code > 0 && code <= 127) ? m_pageModel->keyToIndex(static_cast<char>(code)) : -1;
    if (index < 0) {
        raiseError(WrongGridKeyNotice);
        return true;
    }
    // keyToIndex counts from 0, but entry 0 of a row is its heading, so 1 is added: the third key
    // gives index 2 and asks for position 3.
    select(m_pageModel->CurrentRowIndex(), m_pageModel->CurrentColIndex(static_cast<std::size_t>(index) + 1));
    return true;
}

bool TwoDCandidateEventHandler::withShiftCommand(OVInputCommand*) { return true; }

bool TwoDCandidateEventHandler::withCtrlCommand(OVInputCommand* cmd) {
    if (cmd->code() == kUpKey) switchSourceEvent.trigger(true);
    return true;
}

// The column of the first item a row shows is 1 + 8 × its column page, by keyboard and by mouse.
bool TwoDCandidateEventHandler::mouseCommand(OVInputCommand* cmd) {
    const int pageRow = cmd->candi2DRowIndex();
    const int column = cmd->candi2DColIndex();
    // Tested while still signed, since a negative row cast to size_t would become a huge index.
    if (pageRow < 0 || pageRow >= kPageRows) return true;
    const std::size_t row = static_cast<std::size_t>(pageRow);
    if (column == kLeftArrowColumn) {
        // Scrolling takes the row on the page, unlike select, which needs the row among all rows
        // of the source.
        m_pageModel->previousColPageWithRowIndex(row);
    } else if (column == kRightArrowColumn) {
        m_pageModel->nextColPageWithRowIndex(row);
    } else if (column > kLeftArrowColumn && column < kRightArrowColumn) {
        // With CurrentPage() at 2, a click on page row 3 and column 5 reports row 3 + 8 × 2 = 19.
        // Column 1 is the arrow, so the clicked column less 1 is the item's position, here 4, to
        // which the row's own scroll offset is added.
        select(row + kPageRows * m_pageModel->CurrentPage(),
               static_cast<std::size_t>(column - 1) + m_pageModel->CurrentColIndexWithRowIndex(row));
    }
    return true;
}

bool TwoDCandidateEventHandler::returnCommand(OVInputCommand*) { return close(); }
bool TwoDCandidateEventHandler::escapeCommand(OVInputCommand*) { return close(); }
bool TwoDCandidateEventHandler::backspaceCommand(OVInputCommand*) { return close(); }

bool TwoDCandidateEventHandler::pageUpCommand(OVInputCommand*) {
    m_pageModel->previousPage();
    return true;
}

bool TwoDCandidateEventHandler::upCommand(OVInputCommand*) {
    m_pageModel->previousLine();
    return true;
}

bool TwoDCandidateEventHandler::pageDownCommand(OVInputCommand*) {
    m_pageModel->nextPage();
    return true;
}

bool TwoDCandidateEventHandler::downCommand(OVInputCommand*) {
    m_pageModel->nextLine();
    return true;
}

bool TwoDCandidateEventHandler::rightCommand(OVInputCommand*) {
    m_pageModel->nextColPage();
    return true;
}

bool TwoDCandidateEventHandler::leftCommand(OVInputCommand*) {
    m_pageModel->previousColPage();
    return true;
}

bool TwoDCandidateEventHandler::close() {
    // Listeners run before end(), so they can still read the page model as the user left it.
    closeEvent.trigger(true);
    m_pageModel->end();
    return true;
}

void TwoDCandidateEventHandler::select(std::size_t row, std::size_t col) {
    TwoDCandidateSelectArgs args;
    args.row = static_cast<std::int32_t>(row);
    args.col = static_cast<std::int32_t>(col);
    selectEvent.trigger(args);
}
