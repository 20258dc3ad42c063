// A runnable Escape of alphanumeric mode: the English text first, then the composition.
#pragma once

#include "util/AVRunnable.h"

class InputBuffer;
class ZIROZozezizContext;

/// Over a context and its English typing buffer, neither owned.
class KeyEsc_AlphaN : public AVRunnable {
public:
    KeyEsc_AlphaN(ZIROZozezizContext* context, InputBuffer* buffer);
    /// Clears the English text when there is some, otherwise Escape on the context.
    void run();
    void runInLoop() override { run(); }

private:
    ZIROZozezizContext* m_context;
    InputBuffer* m_buffer;
};
