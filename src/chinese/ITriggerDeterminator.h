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

protected:
    ITriggerDeterminator() = default;
    ~ITriggerDeterminator() = default;
    ITriggerDeterminator(const ITriggerDeterminator&) = default;
    ITriggerDeterminator& operator=(const ITriggerDeterminator&) = default;
};
