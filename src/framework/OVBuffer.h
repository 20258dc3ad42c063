// The composing buffer an engine writes to: commits, plain positions or a buffer XML snapshot.
#pragma once

#include "framework/OVConstrainedBuffer.h"
#include "util/AVBufferModel.h"

#include <string>

class OVBuffer : public OVConstrainedBuffer {
public:
    /// Shows the display text with cursor, marks and words all 0 or empty.
    virtual OVBuffer* update() = 0;
    /// Shows the display text; positions count code points.
    virtual OVBuffer* update(int cursor, int markFrom, int markTo) = 0;
    /// Shows the display text; wordBoundaries holds one digit per word length (characters).
    virtual OVBuffer* update(const char* wordBoundaries, int cursor, int markFrom, int markTo) = 0;
    /// Shows the composing state of a "Buffer" document (wide text).
    virtual OVBuffer* updateWithSerializedData(const std::wstring& bufferXml) = 0;
    /// Shows the composing state of a model whose positions are clamped (clampPositions), as its
    /// "Buffer" document would; by default through that document.
    virtual OVBuffer* updateWithModel(const AVBufferModel& model)
    {
        AVBufferModel copy = model;
        return updateWithSerializedData(copy.toSerializeXML());
    }
};
