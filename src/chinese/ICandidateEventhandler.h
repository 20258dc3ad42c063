// The key handler of an open candidate window: the dispatch of one key to one operation.
#pragma once

#include <memory>

#include "util/AVUtf8.h"
#include "util/Function.h"

class OVInputCommand;

/// Every operation takes the key and answers whether it handled it; the interface's own
/// versions do nothing and answer false. A handler never changes the sentence: it moves its
/// page model and raises events to which the Chinese context subscribes.
class ICandidateEventhandler {
public:
    /// Receives the notice of a refused key (UTF-8).
    using ErrorSink = std::shared_ptr<Function<void, const avu8string&>>;

    /// The sink may be empty: refused keys are then consumed silently.
    explicit ICandidateEventhandler(ErrorSink errorSink);
    virtual ~ICandidateEventhandler();
    ICandidateEventhandler(const ICandidateEventhandler&) = delete;
    ICandidateEventhandler& operator=(const ICandidateEventhandler&) = delete;

    /// Calls the one operation the key names, by Shift, Alt, Control, a click, then the key code,
    /// and answers its result; false for any other key. The owner calls postFunctionHandler with
    /// the same key when this answers false.
    bool functionkeyHandler(OVInputCommand* cmd);
    /// Hands the message to the error sink, when there is one.
    void raiseError(const avu8string& message);

    virtual bool postFunctionHandler(OVInputCommand* cmd);
    virtual bool withShiftCommand(OVInputCommand* cmd);
    virtual bool withCtrlCommand(OVInputCommand* cmd);
    virtual bool withAltCommand(OVInputCommand* cmd);
    virtual bool mouseCommand(OVInputCommand* cmd);
    virtual bool returnCommand(OVInputCommand* cmd);
    virtual bool escapeCommand(OVInputCommand* cmd);
    virtual bool backspaceCommand(OVInputCommand* cmd);
    virtual bool deleteCommand(OVInputCommand* cmd);
    virtual bool pageUpCommand(OVInputCommand* cmd);
    virtual bool upCommand(OVInputCommand* cmd);
    virtual bool spaceCommand(OVInputCommand* cmd);
    virtual bool pageDownCommand(OVInputCommand* cmd);
    virtual bool downCommand(OVInputCommand* cmd);
    virtual bool rightCommand(OVInputCommand* cmd);
    virtual bool leftCommand(OVInputCommand* cmd);
    virtual bool tabCommand(OVInputCommand* cmd);

    /// The notice of a key that a one-dimensional list refuses.
    static const char* const WrongKeyNotice;

private:
    ErrorSink m_errorSink;
};
