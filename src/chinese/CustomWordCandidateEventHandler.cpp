// The key handler of the custom-word list.
#include "chinese/CustomWordCandidateEventHandler.h"

#include <utility>

#include "framework/OVInputCommand.h"
#include "util/AV1DPageModel.h"

namespace {

const char* const kWrongKey = "按鍵錯誤";
// A click arrives as the digit of its column counted from 1; the list's keys start at "2".
constexpr int kClickSource = 1;

}  // namespace

CustomWordCandidateEventHandler::CustomWordCandidateEventHandler(AV1DPageModel* pageModel, ErrorSink errorSink)
    : ICandidateEventhandler(std::move(errorSink)), m_pageModel(pageModel)
{
}

bool CustomWordCandidateEventHandler::postFunctionHandler(OVInputCommand* cmd)
{
    if (!cmd) return false;
    const int c = cmd->code() + (cmd->sourceType() == kClickSource ? 1 : 0);
    if (c >= '2' && c <= '7') {
        selectEvent.trigger(c - '2');
        closeEvent.trigger(true);
        m_pageModel->end();
    } else {
        raiseError(kWrongKey);
    }
    return true;
}

bool CustomWordCandidateEventHandler::escapeCommand(OVInputCommand*)
{
    closeEvent.trigger(true);
    m_pageModel->end();
    return true;
}
