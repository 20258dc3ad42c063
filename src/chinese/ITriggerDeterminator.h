// The interface of the special-mode triggers: each watches every key and says when its pattern is complete.
#pragma once

class OVInputCommand;

namespace ZELTO {
class TokenVector;
}

/// The context owns its triggers as members and never deletes one through this interface.
class ITriggerDeterminator {
public:
    /// Feeds one key; true when the pattern is complete.
    virtual bool isTrigger(OVInputCommand* command) = 0;
    /// Forgets a half-typed pattern.
    virtual void reset() = 0;
    /// Takes back what the pattern's earlier keys left in the sentence, just before the mode
    /// opens; this version leaves the sentence as it is.
    virtual void clearUpBeforeTriggering(ZELTO::TokenVector* tokens);
    /// Called with the sentence as it stands before the context handles a key this trigger did
    /// not fire on; this version keeps nothing.
    virtual void keyPassedOn(const ZELTO::TokenVector& tokens);

protected:
    ITriggerDeterminator() = default;
    ~ITriggerDeterminator() = default;
    ITriggerDeterminator(const ITriggerDeterminator&) = default;
    ITriggerDeterminator& operator=(const ITriggerDeterminator&) = default;
};
