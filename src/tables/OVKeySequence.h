// The framework's pending keys of one syllable: a byte string with a dirty handler.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "framework/OVBase.h"
#include "framework/OVInputCommand.h"
#include "util/Function.h"

/// Keys typed for the syllable in progress, one byte per key; every change calls the dirty handler.
class OVKeySequence : public OVBase {
public:
    using DirtyHandler = std::shared_ptr<Function<void, bool>>;

    OVKeySequence() = default;
    ~OVKeySequence() override = default;

    /// Appends the key's code (Shift and Caps Lock applied) as one byte and calls the handler; true.
    virtual bool append(const OVInputCommand& key);
    /// Empties the keys and calls the handler.
    virtual void clear();
    /// True when no key is pending.
    virtual bool isEmpty() const;
    /// Number of keys (bytes).
    virtual std::size_t length() const;
    /// append(key).
    virtual bool appendValidKey(const OVInputCommand& key);
    /// Drops the last key and calls the handler; nothing when empty.
    virtual void removeTheLastKey();
    /// The keys.
    virtual std::string sequence() const;
    /// Empty here.
    virtual std::string specialModeRepresentation() const;
    /// Empty here.
    virtual std::string representation() const;

    /// Called with true on every change of the keys; may be empty. Its owner sets it directly.
    DirtyHandler dirtyHandler;

protected:
    /// Calls the dirty handler with true when one is set.
    void notifyDirty();

    std::string m_keystrokes;
};
