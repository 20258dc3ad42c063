// The composing buffer an engine writes to, as far as clearing and committing go.
#pragma once

#include "framework/OVBase.h"

#include <cstddef>
#include <string>

class OVConstrainedBuffer : public OVBase {
public:
    /// Empties the output and display texts; returns the buffer itself.
    virtual OVConstrainedBuffer* clear() = 0;
    virtual OVConstrainedBuffer* clearOutputBuffer() = 0;
    virtual OVConstrainedBuffer* clearDisplayBuffer() = 0;
    /// Appends UTF-8 text to the composing text shown by the position forms of update.
    virtual OVConstrainedBuffer* appendDisplayBuffer(const std::string& text) = 0;
    /// Appends UTF-8 text to the text that send() commits.
    virtual OVConstrainedBuffer* appendOutputBuffer(const std::string& text) = 0;
    /// Whether there is no display text.
    virtual bool isEmpty() = 0;
    /// Commits the output text to the client.
    virtual OVConstrainedBuffer* send() = 0;
    /// The most tokens the composing text may show.
    virtual std::size_t maxLength() = 0;
    virtual OVConstrainedBuffer* setMaxLength(std::size_t length) = 0;
    virtual bool isDirty() = 0;
};
