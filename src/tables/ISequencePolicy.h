// What a key sequence asks of the context that owns it.
#pragma once

/// Implemented by the Chinese input context for its key sequence.
class ISequencePolicy {
public:
    /// True while a special mode (phrase template, acronym, sub-sequence) is active.
    virtual bool isSpecialMode() = 0;
    virtual ~ISequencePolicy() = default;
};
