// The key handler of an open candidate window: the dispatch of one key to one operation.
#include "chinese/ICandidateEventhandler.h"

#include "framework/OVInputCommand.h"

#include <utility>

// Routes a key from functionkeyHandler to one virtual operation, chosen first by modifier, then by
// source type, then by the code table. Derived handlers override just the operations they support;
// the defaults here decline, which lets the owner offer the key to postFunctionHandler. Refusals
// are reported separately through raiseError, so a handler can consume a key and still show a
// notice.
const char* const ICandidateEventhandler::WrongKeyNotice = "按鍵有誤";

namespace {

using Operation = bool (ICandidateEventhandler::*)(OVInputCommand*);

// Pairs a key code with a pointer to a virtual member, so a call through it runs the derived
// handler's override and the table needs no entry per handler.
struct KeyOperation {
    int code;
    Operation operation;
};

// The key codes of the framework and the operation each names, in the order they are tested.
const KeyOperation kKeyOperations[] = {
    {13, &ICandidateEventhandler::returnCommand},    {27, &ICandidateEventhandler::escapeCommand},
    {8, &ICandidateEventhandler::backspaceCommand},  {127, &ICandidateEventhandler::deleteCommand},
    {11, &ICandidateEventhandler::pageUpCommand},    {30, &ICandidateEventhandler::upCommand},
    {32, &ICandidateEventhandler::spaceCommand},     {12, &ICandidateEventhandler::pageDownCommand},
    {31, &ICandidateEventhandler::downCommand},      {29, &ICandidateEventhandler::rightCommand},
    {28, &ICandidateEventhandler::leftCommand},      {9, &ICandidateEventhandler::tabCommand},
};

}  // namespace

ICandidateEventhandler::ICandidateEventhandler(ErrorSink errorSink) : m_errorSink(std::move(errorSink)) {}

ICandidateEventhandler::~ICandidateEventhandler() = default;

bool ICandidateEventhandler::functionkeyHandler(OVInputCommand* cmd) {
    // A modifier wins over the key: Shift+Return is a shifted key, not Return.
    if (cmd->withShift()) return withShiftCommand(cmd);
    // Alt is tested before Control, so a key with both goes to withAltCommand alone. A false
    // answer is final: the key code is not looked up afterwards.
    if (cmd->withAlt()) return withAltCommand(cmd);
    if (cmd->withCtrl()) return withCtrlCommand(cmd);
    // Must come before the code lookup, since a click also carries a code; one whose code is 13
    // goes to mouseCommand and not to returnCommand.
    if (cmd->sourceType() == 1 || cmd->sourceType() == 2) return mouseCommand(cmd);
    const int code = cmd->code();
    for (const KeyOperation& k : kKeyOperations) {
        // Each code occurs once in the table, so at most one operation runs, and its answer is
        // returned even when it is false.
        if (k.code == code) return (this->*k.operation)(cmd);
    }
    return false;
}

void ICandidateEventhandler::raiseError(const avu8string& message) {
    // The sink is a shared pointer to the function object, hence the dereference before the call.
    if (m_errorSink) (*m_errorSink)(message);
}

bool ICandidateEventhandler::postFunctionHandler(OVInputCommand*) { return false; }
bool ICandidateEventhandler::withShiftCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::withCtrlCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::withAltCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::mouseCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::returnCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::escapeCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::backspaceCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::deleteCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::pageUpCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::upCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::spaceCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::pageDownCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::downCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::rightCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::leftCommand(OVInputCommand*) { return false; }
bool ICandidateEventhandler::tabCommand(OVInputCommand*) { return false; }
