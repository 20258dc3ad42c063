// What the candidate-list handler tests share: a handler that records the operations called,
// a recorder of events and notices, and the run of one key as the Chinese context runs it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chinese/ICandidateEventhandler.h"
#include "chinese/TwoDCandidateSelectArgs.h"
#include "framework/OVInputCommand.h"
#include "util/AV1DPageModel.h"
#include "util/AVInputCommand.h"
#include "util/Event.h"

namespace ChineseTest {

/// Events, notices and operations in the order they happened.
class HandlerLog {
public:
    /// isOpen tells whether the window's page model still holds its candidates.
    explicit HandlerLog(std::function<bool()> isOpen) : m_isOpen(std::move(isOpen)) {}
    explicit HandlerLog(const AV1DPageModel* model) : m_isOpen([model] { return model->isStarted(); }) {}

    void add(const std::string& entry) { entries.push_back(entry); }
    /// An event as "name arg (open)" or "name arg (ended)": whether the list was still there.
    void event(const std::string& name, const std::string& argument)
    {
        add(name + " " + argument + (m_isOpen() ? " (open)" : " (ended)"));
    }
    void onSelect(int row) { event("select", std::to_string(row)); }
    void onSwitch(bool flag) { event("switch", flag ? "true" : "false"); }
    void onCancel(bool flag) { event("cancel", flag ? "true" : "false"); }
    void onError(const avu8string& text) { add("error " + text); }
    void onCell(const TwoDCandidateSelectArgs& cell)
    {
        event("cell", std::to_string(cell.row) + "," + std::to_string(cell.col));
    }
    void onClose(bool flag) { event("close", flag ? "true" : "false"); }

    void listen(Event<int>& e) { e.addHandler(createMemberFun(this, &HandlerLog::onSelect)); }
    void listenSwitch(Event<bool>& e) { e.addHandler(createMemberFun(this, &HandlerLog::onSwitch)); }
    void listenCancel(Event<bool>& e) { e.addHandler(createMemberFun(this, &HandlerLog::onCancel)); }
    void listenCells(Event<const TwoDCandidateSelectArgs&>& e) { e.addHandler(createMemberFun(this, &HandlerLog::onCell)); }
    void listenClose(Event<bool>& e) { e.addHandler(createMemberFun(this, &HandlerLog::onClose)); }
    ICandidateEventhandler::ErrorSink sink() { return createMemberFun(this, &HandlerLog::onError); }

    std::vector<std::string> entries;

private:
    std::function<bool()> m_isOpen;
};

/// A handler that logs the name of every operation before running it.
template <typename Handler>
class RecordingHandler : public Handler {
public:
    template <typename... Args>
    explicit RecordingHandler(HandlerLog& log, Args&&... args) : Handler(std::forward<Args>(args)...), m_log(log)
    {
    }

#define ZELTO_RECORDED(op)                                 \
    bool op(OVInputCommand* cmd) override                  \
    {                                                      \
        m_log.add(#op);                                    \
        return Handler::op(cmd);                           \
    }
    ZELTO_RECORDED(postFunctionHandler)
    ZELTO_RECORDED(withShiftCommand)
    ZELTO_RECORDED(withCtrlCommand)
    ZELTO_RECORDED(withAltCommand)
    ZELTO_RECORDED(mouseCommand)
    ZELTO_RECORDED(returnCommand)
    ZELTO_RECORDED(escapeCommand)
    ZELTO_RECORDED(backspaceCommand)
    ZELTO_RECORDED(deleteCommand)
    ZELTO_RECORDED(pageUpCommand)
    ZELTO_RECORDED(upCommand)
    ZELTO_RECORDED(spaceCommand)
    ZELTO_RECORDED(pageDownCommand)
    ZELTO_RECORDED(downCommand)
    ZELTO_RECORDED(rightCommand)
    ZELTO_RECORDED(leftCommand)
    ZELTO_RECORDED(tabCommand)
#undef ZELTO_RECORDED

private:
    HandlerLog& m_log;
};

/// Framework key codes the handlers test.
enum Key : unsigned {
    Backspace = 8, Tab = 9, PageUp = 11, PageDown = 12, Return = 13, Escape = 27,
    Left = 28, Right = 29, Up = 30, Down = 31, Space = 32, Delete = 127,
};

/// A key as the host delivers it; source 1 is a click on the list.
inline AVInputCommand keyCommand(unsigned code, AVKeyModifiers modifiers = 0, int source = 0)
{
    AVInputCommand cmd(code, modifiers, AVInputCommand::NormalKey);
    cmd.m_sourceType = source;
    return cmd;
}

/// A click on the grid's cell at a row of the page (0 to 7) and a column (1 to 10).
inline AVInputCommand gridClick(int pageRow, int column)
{
    AVInputCommand cmd = keyCommand(0, 0, 2);
    cmd.m_candi2DRowIndex = pageRow;
    cmd.m_candi2DColIndex = column;
    return cmd;
}

/// What the context makes of one key: "handled" when functionkeyHandler takes it, "post" when
/// postFunctionHandler does, "declined" when both decline it.
inline std::string runKey(ICandidateEventhandler& handler, AVInputCommand cmd)
{
    if (handler.functionkeyHandler(&cmd)) return "handled";
    return handler.postFunctionHandler(&cmd) ? "post" : "declined";
}

/// Where a list stands before a key: page and row on it; a negative page is a list already ended.
struct ListPosition {
    int page;
    int pageRow;
};

/// The list of count candidates "c0", "c1", ..., nine a page, with the key sets given.
inline void startList(AV1DPageModel& model, int count, const std::vector<std::string>& keySets, ListPosition at)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back("c" + std::to_string(i));
    model.setSelectionKeySets(keySets);
    model.setNormalPageSize(9);
    model.setCandidatesAndStart(texts);
    if (at.page < 0) {
        model.end();
        return;
    }
    for (int p = 0; p < at.page; ++p) model.nextPage();
    model.setCurrentPageRow(at.pageRow);
}

}  // namespace ChineseTest
